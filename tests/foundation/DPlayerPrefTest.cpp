/*
 * Checks the typed settings of DPlayerPref against the key-value store beneath them. Called
 * without an argument a setting is read, with one it is written; each maps to a string key and
 * falls back to a default when nothing is stored. The tests go through DPlayerPref on one side and
 * through Store() on the other, which shows the key used and whether a cache answered. Language
 * and last colour are cached in the process, so changing the store directly may not show until
 * ForgetCaches.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDataFolder.h"
#include "foundation/DPlayerPref.h"
#include "platform/SettingsStore.h"

namespace {

using Lang = DPlayerPref::Language;

class DPlayerPrefTest : public TempDataFolderTest {
protected:
    platform::SettingsStore& Store() { return platform::SettingsStore::Instance(); }
};

TEST_F(DPlayerPrefTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::ENG);
    EXPECT_EQ(DPlayerPref::LumoraSaveImageFormat(), 1);
    EXPECT_TRUE(DPlayerPref::LumoraIsSoundOn());
    EXPECT_TRUE(DPlayerPref::LumoraIsShutterSoundOn());
    EXPECT_TRUE(DPlayerPref::LumoraShowDesignToolbarTipsAtBegin());
    EXPECT_FALSE(DPlayerPref::LumoraCacheGif());
    EXPECT_EQ(DPlayerPref::Lumora_CurrentScene(), -1);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 5);
    EXPECT_EQ(DPlayerPref::Lumora_Version(), 1.0f);
    EXPECT_EQ(DPlayerPref::LumoraLastChromaStrength(), 0.1f);
    EXPECT_EQ(DPlayerPref::LumoraGifInterval_Pic2Gif(), 3.0f);
    EXPECT_EQ(DPlayerPref::LumoraFavoriteGifSlotNum(), 100);
    EXPECT_EQ(DPlayerPref::LumoraGiphyGifTotalCountMax(), 999);
    EXPECT_EQ(DPlayerPref::LumoraAskRatingCD(), -1);
    EXPECT_EQ(DPlayerPref::LumoraGifFPS_Recorder(), 15);
    EXPECT_EQ(DPlayerPref::USER_GUID(), "");
    EXPECT_FALSE(Store().HasKey("UserLanguage")) << "a read writes nothing";
    EXPECT_FALSE(Store().HasKey("GifDisplayColumn_GifLibrary"));
}

// The keys are what existing installations have stored. Changing one to match its property name
// would make the saved value unreachable and bring back the default.
TEST_F(DPlayerPrefTest, PropertiesUseTheirStoredKeysEvenWhereTheNameDiffers) {
    struct Case {
        void (*write)();
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {[] { DPlayerPref::LumoraFavoriteGifSlotNum(1000); }, "LumoraMyFavoriteGifSlotNum", 1000},
        {[] { DPlayerPref::LumoraGifDuration_Recorder(8); }, "LumoraGIFDuration", 8},
        {[] { DPlayerPref::LumoraGifFPS_Recorder(24); }, "LumoraGIFFPS", 24},
        {[] { DPlayerPref::LumoraQualitySetting(2); }, "LumoraQualitySetting", 2},
        {[] { DPlayerPref::LumoraFlipVertical_FrontCam(true); }, "LumoraFlipVertical_FrontCam", 1},
        {[] { DPlayerPref::LumoraIsSoundOn(false); }, "LumoraIsSoundOn", 0},
        {[] { DPlayerPref::TavroGifOrientation_Recorder(3); }, "TavroGifOrientation_Recorder", 3},
        {[] { DPlayerPref::LabelDataVersion(7); }, "LabelDataVersion", 7},
    };
    for (const Case& c : cases) {
        c.write();
        // The fallback -99 equals none of the expected values, so a write under a different key
        // cannot pass unnoticed.
        EXPECT_EQ(Store().GetInt(c.key, -99), c.expected) << c.key;
    }
    DPlayerPref::LumoraGifInterval_Pic2Gif(1.5f);
    EXPECT_EQ(Store().GetFloat("LumoraGifInterval_Recorder", -1), 1.5f);
    DPlayerPref::USER_GUID("u-1");
    EXPECT_EQ(Store().GetString("USER_GUID"), "u-1");
}

TEST_F(DPlayerPrefTest, FlagsAreTrueOnlyForExactlyOne) {
    for (int stored : {1, 2, -1, 0}) {
        Store().SetInt("LumoraCacheGif", stored);
        // This setting defaults to on, yet a stored 2 or -1 still reads as off: the default
        // applies only when the key is absent.
        Store().SetInt("LumoraIsSoundOn", stored);
        EXPECT_EQ(DPlayerPref::LumoraCacheGif(), stored == 1) << stored;
        EXPECT_EQ(DPlayerPref::LumoraIsSoundOn(), stored == 1) << stored;
    }
}

TEST_F(DPlayerPrefTest, AnInvalidStoredLanguageReadsAsNoneOnEveryCall) {
    for (int stored : {0, 4, -1}) {
        // Each round ends with CN cached, which would hide the next invalid value. NONE itself is
        // not kept, so the valid 3 stored below is picked up without forgetting anything.
        ForgetCaches();
        Store().SetInt("UserLanguage", stored);
        EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::NONE) << stored;
        EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::NONE) << stored;
        Store().SetInt("UserLanguage", 3);
        EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::CN) << "read again while still NONE";
    }
}

TEST_F(DPlayerPrefTest, TheLanguageIsCachedOnceSet) {
    DPlayerPref::UserLanguage(Lang::ZH);
    Store().SetInt("UserLanguage", 1);  // behind the cache's back
    EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::ZH);
    DPlayerPref::UserLanguage(static_cast<Lang>(9));
    EXPECT_EQ(Store().GetInt("UserLanguage"), 9) << "written unchanged";
}

TEST_F(DPlayerPrefTest, GifColumnsHaveOneKeyPerScreen) {
    // The current scene picks both the key and the default, so it must be set before the column
    // count is read or written. Scene 1 starts at 6 and scene 2 at 5; storing 3 in scene 2 leaves
    // the 4 of scene 1 alone.
    DPlayerPref::Lumora_CurrentScene(1);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 6);
    DPlayerPref::LumoraGifDisplayColumn(4);
    EXPECT_EQ(Store().GetInt("GifDisplayColumn_Lumora"), 4);
    EXPECT_FALSE(Store().HasKey("GifDisplayColumn_GifLibrary"));
    DPlayerPref::Lumora_CurrentScene(2);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 5);
    DPlayerPref::LumoraGifDisplayColumn(3);
    DPlayerPref::Lumora_CurrentScene(1);
    EXPECT_EQ(DPlayerPref::LumoraGifDisplayColumn(), 4);
}

TEST_F(DPlayerPrefTest, PerEffectTimeStampsReadOrStoreUnderTheirOwnKey) {
    // The second argument decides: a positive value is stored and returned, zero or a negative one
    // only reads, so -5 returns the 1234 stored before. The id is part of the key, which keeps 7
    // and 17 apart.
    EXPECT_EQ(DPlayerPref::VantageAdvertisementTimeStamp_FilterEffect(7, 0), 0);
    EXPECT_FALSE(Store().HasKey("VantageAdvertisementTimeStamp_FilterEffect_7")) << "a pure read";
    EXPECT_EQ(DPlayerPref::VantageAdvertisementTimeStamp_FilterEffect(7, 1234), 1234);
    EXPECT_EQ(DPlayerPref::VantageAdvertisementTimeStamp_FilterEffect(7, -5), 1234);
    EXPECT_EQ(DPlayerPref::VantageAdvertisementTimeStamp_FilterEffect(17, 0), 0);
    EXPECT_EQ(Store().GetInt("VantageAdvertisementTimeStamp_FilterEffect_7"), 1234);
}

TEST_F(DPlayerPrefTest, LastColourCanBeSetAndCleared) {
    Store().SetString("LumoraLastColorHex", "#ff0000");
    EXPECT_EQ(DPlayerPref::LumoraLastColorHex(), "#ff0000");
    DPlayerPref::LumoraLastColorHex("#ff0000");
    // The cache stays empty after both calls: the read does not fill it, and the write stops early
    // because the store already holds this text.
    EXPECT_TRUE(DPlayerPref::cache_LumoraLastColorHex.empty()) << "setting the stored text writes nothing";

    DPlayerPref::LumoraLastColorHex("");
    EXPECT_EQ(DPlayerPref::LumoraLastColorHex(), "");
    // The fallback "?" tells a stored empty text from a missing key: clearing writes "" and does
    // not remove the entry.
    EXPECT_EQ(Store().GetString("LumoraLastColorHex", "?"), "");

    DPlayerPref::LumoraLastColorHex("#00ff00");
    Store().SetString("LumoraLastColorHex", "#0000ff");
    EXPECT_EQ(DPlayerPref::LumoraLastColorHex(), "#00ff00") << "served from the cache";
}

// Setting the ids raises the flag and the next read lowers it, so it marks a list that has been
// set but not yet read.
TEST_F(DPlayerPrefTest, EditorSelectionFlagFollowsSetAndGet) {
    std::string ids = DPlayerPref::LumoraGiphyEditorSelectionIds();
    EXPECT_EQ(ids.rfind("UYgkFrfCaPJEk|DvyxIpxw9cCuQ|", 0), 0u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), '|'), 27) << "28 ids";
    EXPECT_FALSE(DPlayerPref::HasSetData_EditorSelection);
    DPlayerPref::LumoraGiphyEditorSelectionIds("a|b");
    EXPECT_TRUE(DPlayerPref::HasSetData_EditorSelection);
    EXPECT_EQ(DPlayerPref::LumoraGiphyEditorSelectionIds(), "a|b");
    EXPECT_FALSE(DPlayerPref::HasSetData_EditorSelection);
}

TEST_F(DPlayerPrefTest, SettingsSurviveARestartOfTheProcess) {
    // The child must open its own connection: one must never be used on both sides of a fork.
    engine::Application::OverridePersistentDataPath(m_Folder / "parent");
    // Opens the store while the path points at another folder. Once the path is switched back, the
    // child does not inherit an open connection to the folder it writes to.
    Store();
    engine::Application::OverridePersistentDataPath(m_Folder);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Leaving through _exit keeps the child from running the rest of the test as a second copy and
    // skips destructors and exit handlers. So the parent finds only what each setter had already
    // handed over.
    if (child == 0) {
        DPlayerPref::LumoraQualitySetting(0);
        DPlayerPref::UserLanguage(Lang::CN);
        DPlayerPref::LumoraLastChromaStrength(0.75f);
        DPlayerPref::USER_GUID("guid-from-the-first-run");
        ::_exit(0);  // killed: no close, no flush
    }
    int status = 0;
    // Waiting comes before reading, or the parent could look before the child has written. The
    // exit status also catches a child that crashed halfway.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ForgetCaches();
    EXPECT_EQ(DPlayerPref::LumoraQualitySetting(), 0);
    EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::CN);
    EXPECT_EQ(DPlayerPref::LumoraLastChromaStrength(), 0.75f);
    EXPECT_EQ(DPlayerPref::USER_GUID(), "guid-from-the-first-run");
}

}  // namespace

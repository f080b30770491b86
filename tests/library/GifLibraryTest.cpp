/*
 * Runs the GIF library screen against a fake GIF service and checks both what the screen holds and
 * which requests reached the service. Open builds the canvas once and puts a library in it; a test
 * then acts on the library, runs frames until a condition holds and reads the request log, often
 * cleared beforehand so that only new requests count. Stored preferences and the data folder carry
 * favourites and cached files from one library to the next within a test. Separate tests cover the
 * splitting of search text and the cache folder without a screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LibraryTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "gif/Lkp.h"
#include "library/screen/GifCacheFolder.h"
#include "library/screen/GifLibrary.h"
#include "library/screen/GifLibraryTemplate.h"
#include "library/share/SocialShareBarTemplate.h"
#include "platform/SettingsStore.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;
using librarytest::RunUntil;
using Api = GifLibrary::ApiType;

// The full-screen library in a 1080 x 1920 canvas, over the fake service.
class GifLibraryTest : public librarytest::FakeServiceFixture {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        UIToolkit::Initialize();
        GifLibraryTemplate::Register();
        SocialShareBarTemplate::Register();
        // Some tests compare label texts such as "Fav. : 2/", so the language is fixed, and this
        // is done before the labels are loaded.
        DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
        CSVManager::Instance()->LoadLocalLabels();
    }

    // The first call builds the manager, the canvas and the event system; later calls in the same
    // test reuse them and only add a library. That lets a test destroy one library and open
    // another, as after a restart. Setup also starts the wait for the trending page, so a test
    // that wants another page calls its mode straight after Open.
    GifLibrary* Open(int minColumns = 5) {
        if (!canvas) {
            engine::New<engine::GameObject>("[GiphyManager]")->AddComponent<GiphyManager>();
            auto go = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
            go->AddComponent<engine::Canvas>();
            auto* scaler = go->AddComponent<engine::CanvasScaler>();
            scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            // The reference equals the screen resolution set in SetUp, so the canvas scale is 1
            // and the layout numbers in the tests are plain screen units.
            scaler->referenceResolution({1080, 1920});
            go->AddComponent<engine::GraphicRaycaster>();
            go->AddComponent<DTopCanvas>();
            engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
            canvas = go->transform();
            host.RunFrames(1);
        }
        GifLibrary* library = GifLibrary::Create(canvas, false);
        // Decoding on threads keeps the sanitised frames short.
        library->decoderMethod = LoopkitPlayerComponent::Decoder::Loopkit_MultiThreaded;
        host.RunFrames(1);
        library->Setup(0, 0, minColumns, {});
        return library;
    }

    // The library after its first page (trending) has been shown.
    GifLibrary* OpenOnTrending() {
        GifLibrary* library = Open();
        // The trending request goes out two seconds after Setup, and 2.1 goes just past that. The
        // card checked next appears only once the reply has been handled.
        host.RunFor(2.1f);
        // An ASSERT macro cannot be used in a function that returns a value, so a failure here is
        // recorded and the test goes on.
        EXPECT_TRUE(RunUntil(host, [&] { return library->lastSearchCard() != nullptr; }));
        return library;
    }

    std::vector<testservers::FakeGifService::Request> Requests(const std::string& prefix) {
        return service.RequestsTo(prefix);
    }

    static std::string Param(const testservers::FakeGifService::Request& request, const std::string& name) {
        auto found = request.params.find(name);
        return found == request.params.end() ? std::string() : found->second;
    }
    // The client leaves a zero offset out.
    static std::string Offset(const testservers::FakeGifService::Request& request) {
        const std::string offset = Param(request, "offset");
        return offset.empty() ? "0" : offset;
    }

    static bool AllShown(GifLibrary* library, int count) {
        for (int i = 0; i < count; ++i) {
            const auto& cell = library->_rawImages[i];
            // A missing or hidden cell counts as not shown. A cell still in its placeholder colour
            // fails too, since only the loaded picture is drawn in white.
            if (!cell || !cell->gameObject()->activeSelf() || cell->color().b != 1 || cell->color().r != 1) return false;
        }
        return true;
    }

    void DrainDialogs() {
        // Dialogs are managed statically and could outlive this test, so they are destroyed and
        // two frames are run to let them go.
        DDialogManager::DestroyAllDialogsGO();
        host.RunFrames(2);
    }

    // Null until the first Open; every library of the test is placed under it.
    engine::Transform* canvas = nullptr;
};

TEST_F(GifLibraryTest, ShowsTrendingTwoSecondsAfterItsSetUpAndFillsEveryCell) {
    GifLibrary* library = Open();
    // Five columns of 210 in the 1340-unit panel: six rows.
    ASSERT_EQ(library->m_DisplayCount, 30);
    // The request asks for two rows more than the grid shows: 30 + 2 * 5 = 40.
    EXPECT_EQ(library->CurrentApiResultLimit(), 40);
    host.RunFor(1.5f);
    EXPECT_TRUE(Requests("/v1/gifs/trending").empty());
    // 1.5 + 0.6 = 2.1 seconds, so the two-second mark falls between the two checks.
    host.RunFor(0.6f);
    ASSERT_TRUE(RunUntil(host, [&] { return library->lastSearchCard() != nullptr; }));
    EXPECT_EQ(library->apiType(), Api::Trending);
    const auto trending = Requests("/v1/gifs/trending");
    // One reply of 40 already covers the 30 cells, so no continuation may follow.
    ASSERT_EQ(trending.size(), 1u);
    EXPECT_EQ(Param(trending[0], "limit"), "40");
    EXPECT_EQ(library->m_GifItemDataList.size(), 40u);
    // Every cell shows its GIF's first frame (the placeholder colour turns white).
    EXPECT_TRUE(RunUntil(host, [&] { return AllShown(library, 30); }));
    EXPECT_EQ(library->_rawImages[0]->gameObject()->GetComponent<GifDisplayItem>()->m_GifId,
              library->m_GifItemDataList[0].m_GifId);
    EXPECT_TRUE(GifLibrary::IsShowing);
}

TEST_F(GifLibraryTest, AShortSearchReplyIsToppedUpAndPagesByArrowsAndOffsetBar) {
    GifLibrary* library = OpenOnTrending();
    service.ClearRequests();
    // A reply of 12 for 30 cells sends continuations from cells 12 and 24.
    library->CurrentApiResultLimit(12);
    library->m_InputField->text("cat");
    library->SearchEnter(true);
    // Two replies of 12 leave 6 of the 30 cells empty and a third fills them. The record count is
    // part of the condition because a request is logged before its reply has been added.
    ASSERT_TRUE(RunUntil(host, [&] { return Requests("/v1/gifs/search").size() == 3 && library->m_GifItemDataList.size() >= 30; }));
    auto searches = Requests("/v1/gifs/search");
    EXPECT_EQ(Offset(searches[0]), "0");
    EXPECT_EQ(Offset(searches[1]), "12");
    EXPECT_EQ(Offset(searches[2]), "24");
    EXPECT_EQ(Param(searches[0], "q"), "cat");
    EXPECT_EQ(library->apiType(), Api::Search);
    // The continuations fill up the same page, so the page's own offset does not move with them.
    EXPECT_EQ(library->CurrentApiResultOffset(), 0);

    // The same text again is answered by the page on screen.
    service.ClearRequests();
    library->SearchEnter(true);
    // An absent request proves something only after frames have run in which it could have gone
    // out.
    librarytest::Settle(host);
    EXPECT_TRUE(Requests("/v1/gifs/search").empty());

    // Next page: offset 30, after the arrows' cooldown.
    host.RunFor(2.2f);
    ASSERT_FALSE(library->isEndOfResult());
    // A page step is the number of cells, 30, and not the request limit of 12.
    library->NextPage();
    ASSERT_TRUE(RunUntil(host, [&] { return !Requests("/v1/gifs/search").empty(); }));
    EXPECT_EQ(Offset(Requests("/v1/gifs/search")[0]), "30");
    // Waiting for the card, and not only for the request, makes sure the page has really moved
    // before PreviousPage goes back from it.
    ASSERT_TRUE(RunUntil(host, [&] { return library->lastSearchCard()->m_ResultOffset == 30; }));

    // Back to the first page.
    host.RunFor(2.2f);
    service.ClearRequests();
    library->PreviousPage();
    ASSERT_TRUE(RunUntil(host, [&] { return !Requests("/v1/gifs/search").empty(); }));
    EXPECT_EQ(Offset(Requests("/v1/gifs/search")[0]), "0");
    librarytest::Settle(host);

    // The offset bar: moving it asks for that offset half a second later.
    service.ClearRequests();
    // The label follows at once, 90 to 90 + 30 = 120, while the request is held back. Moving the
    // bar on within that half second can therefore avoid a request for each position passed.
    library->OnResultOffsetSlider(90);
    EXPECT_EQ(library->m_ResultOffsetSearchBar->m_Min->text(), "90-120");
    host.RunFor(0.3f);
    EXPECT_TRUE(Requests("/v1/gifs/search").empty());
    ASSERT_TRUE(RunUntil(host, [&] { return !Requests("/v1/gifs/search").empty(); }));
    EXPECT_EQ(Offset(Requests("/v1/gifs/search")[0]), "90");

    // Another text starts again from the first result.
    ASSERT_TRUE(RunUntil(host, [&] { return library->lastSearchCard()->m_ResultOffset == 90; }));
    librarytest::Settle(host);
    service.ClearRequests();
    // The page stands at offset 90 now, so an offset of 0 in the next request can only come from
    // the new text.
    library->m_InputField->text("dog");
    library->SearchEnter(true);
    ASSERT_TRUE(RunUntil(host, [&] { return !Requests("/v1/gifs/search").empty(); }));
    EXPECT_EQ(Offset(Requests("/v1/gifs/search")[0]), "0");
}

TEST_F(GifLibraryTest, EmojiSearchesStickersWithTheChosenKeyword) {
    GifLibrary* library = OpenOnTrending();
    service.ClearRequests();
    library->SearchEmoji("happy");
    // The trending card is already there, so the wait is for a card of the Emoji type and not just
    // for any card.
    ASSERT_TRUE(RunUntil(host, [&] { return library->lastSearchCard()->m_ApiType == Api::Emoji; }));
    const auto stickers = Requests("/v1/stickers/search");
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_EQ(Param(stickers[0], "q"), "happy");
    EXPECT_TRUE(Requests("/v1/gifs/search").empty());
    EXPECT_TRUE(library->lastSearchCard()->m_IsSticker);
    EXPECT_EQ(*library->lastSearchCard()->m_Keyword, "happy");
}

TEST_F(GifLibraryTest, FavouritesAreStoredNewestFirstAndSurviveARestart) {
    // The list is stored as one text, with a bar after each id, the last one included.
    platform::SettingsStore::Instance().SetString(GifLibrary::kFavoritesKey, "Gf0001|Gf0002|");
    {
        GifLibrary* library = Open();
        EXPECT_EQ(library->GetMyFavoriteGifs(), (std::vector<std::string>{"Gf0001", "Gf0002"}));
        // A new id goes to the front of the list.
        library->SetMyFavoriteGifs("Gf0003");
        EXPECT_EQ(platform::SettingsStore::Instance().GetString(GifLibrary::kFavoritesKey), "Gf0003|Gf0001|Gf0002|");
        // Setting an id that is already in the list takes it out, so the same call adds and
        // removes.
        library->SetMyFavoriteGifs("Gf0001");
        EXPECT_EQ(platform::SettingsStore::Instance().GetString(GifLibrary::kFavoritesKey), "Gf0003|Gf0002|");
        engine::Object::Destroy(library->gameObject());
        host.RunFrames(2);
    }
    platform::SettingsStore::Instance().Flush();
    // A new library has to take the list from the settings store, since nothing of the destroyed
    // one is left.
    GifLibrary* library = Open();
    ASSERT_EQ(library->GetMyFavoriteGifs(), (std::vector<std::string>{"Gf0003", "Gf0002"}));
    library->MyFavorites();
    ASSERT_TRUE(RunUntil(host, [&] { return library->lastSearchCard() && library->m_GifItemDataList.size() == 2; }));
    EXPECT_EQ(library->apiType(), Api::MyFavorites);
    // Results keep the order of the stored list, newest first, whatever the order of the ids
    // themselves.
    EXPECT_EQ(library->m_GifItemDataList[0].m_GifId, "Gf0003");
    EXPECT_EQ(library->m_GifItemDataList[1].m_GifId, "Gf0002");
    EXPECT_EQ(library->m_LabelTopBarInfo->GetText(true), "");  // shown once the cooldown ends
    host.RunFor(2.2f);
    EXPECT_EQ(library->m_LabelTopBarInfo->GetText(true),
              "Fav. : 2/" + std::to_string(DPlayerPref::LumoraFavoriteGifSlotNum()));
    // Past the list's end the page moves back to its start.
    DrainDialogs();
}

TEST_F(GifLibraryTest, FavouritesPastTheListsEndMoveBackAndAnEmptyListExplains) {
    platform::SettingsStore::Instance().SetString(GifLibrary::kFavoritesKey, "Gf0001|Gf0002|Gf0003|");
    GifLibrary* library = Open();
    // 48 lies past the end of a list of three, so MyFavorites has to go back to 0 before it asks;
    // the offset is checked without running a frame in between.
    library->CurrentApiResultOffset(48);
    library->MyFavorites();
    EXPECT_EQ(library->CurrentApiResultOffset(), 0);
    ASSERT_TRUE(RunUntil(host, [&] { return library->m_GifItemDataList.size() == 3; }));
    // The ids are stored with bars between them but sent to the service with commas.
    EXPECT_EQ(Param(Requests("/v1/gifs")[0], "ids"), "Gf0001,Gf0002,Gf0003");

    platform::SettingsStore::Instance().SetString(GifLibrary::kFavoritesKey, "");
    DPlayerPref::LumoraGiphyEditorSelectionIds("Gf0001");
    GifLibrary* empty = Open();
    empty->EditorSelections();  // another mode first, so that the favourites card is new
    ASSERT_TRUE(RunUntil(host, [&] { return empty->lastSearchCard() != nullptr; }));
    // Only the difference is compared, so dialogs already open do not upset the count. The new one
    // appears within the call, before another frame runs.
    const int dialogs = DDialogManager::TotalDDialog();
    empty->MyFavorites();
    EXPECT_EQ(DDialogManager::TotalDDialog(), dialogs + 1);
    EXPECT_EQ(empty->apiType(), Api::EditorSelections);  // back to the mode it was in
    DrainDialogs();
}

TEST_F(GifLibraryTest, EditorSelectionsFetchTheConfiguredIdsAndListMissingOnesFromTheMediaHost) {
    // The first two ids are known to the fake service and the third is not.
    DPlayerPref::LumoraGiphyEditorSelectionIds("Gf0010|Gf0011|Zz9999|");
    GifLibrary* library = Open();
    library->EditorSelections();
    ASSERT_TRUE(RunUntil(host, [&] { return library->lastSearchCard() != nullptr; }));
    ASSERT_EQ(library->m_GifItemDataList.size(), 3u);
    EXPECT_EQ(library->m_GifItemDataList[0].m_GifId, "Gf0010");
    EXPECT_EQ(library->m_GifItemDataList[1].m_GifId, "Gf0011");
    // The service does not know the third id: it is listed from the media host after the results.
    EXPECT_EQ(library->m_GifItemDataList[2].m_GifId, "Zz9999");
    // Both addresses are built from the id alone, the small rendition for the cell and the
    // full-size one for the viewer, so an id the service did not return still has something to
    // load.
    EXPECT_EQ(library->m_GifItemDataList[2].m_PreviewPath, service.BaseUrl() + "/media/Zz9999/100w.gif");
    EXPECT_EQ(library->m_GifItemDataList[2].m_FullsizePath, service.BaseUrl() + "/media/Zz9999/giphy.gif");

    // A new setting is read again.
    DPlayerPref::LumoraGiphyEditorSelectionIds("Gf0020");
    EXPECT_EQ(library->GetEditorSelectionGifs(), std::vector<std::string>{"Gf0020"});
}

TEST_F(GifLibraryTest, ACachedFavouritePlaysWhenTheServiceIsDown) {
    DPlayerPref::LumoraCacheGif(true);
    platform::SettingsStore::Instance().SetString(GifLibrary::kFavoritesKey, "Gf0042|");
    // Each mode has its own cache folder below the data path, and a file is named by its GIF's id.
    const fs::path cached = data.Path() / "Cached_Gifs_MyFavorites" / "Gf0042.gif";
    {
        GifLibrary* library = Open();
        library->MyFavorites();
        ASSERT_TRUE(RunUntil(host, [&] { return fs::exists(cached); }));
        // The file is written under the .part name first. Once the final name exists the temporary
        // one must be gone, or it would stay in the folder.
        EXPECT_FALSE(fs::exists(fs::path(cached).concat(".part")));
        // The first library is destroyed so that the second cannot play from a player still in
        // memory and has to find the file.
        engine::Object::Destroy(library->gameObject());
        host.RunFrames(2);
    }
    // Down: every API request fails and the media host is gone.
    service.Misbehave(testservers::FakeGifService::Failure::Status500, 10);
    // Nothing is expected to listen on this local port, so a download from the media host fails at
    // once and only the cached file can supply the picture.
    environment.Set(GiphyManager::MediaUrlSetting, "http://127.0.0.1:1");
    GifLibrary* library = Open();
    library->MyFavorites();
    // The API fails, so the record has to come from the stored id.
    ASSERT_TRUE(RunUntil(host, [&] { return library->m_GifItemDataList.size() == 1; }));
    EXPECT_TRUE(RunUntil(host, [&] { return AllShown(library, 1); }));
    // Players of the grid are named by cell index, so this is the one in the first cell.
    std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer("Display-0");
    ASSERT_NE(player, nullptr);
    // The load path is the local file, which proves that the picture came from the cache and not
    // from the network.
    EXPECT_EQ(player->loadPath(), cached.string());
}

TEST_F(GifLibraryTest, TrendingPreviewsAreNeverCachedButTheViewersGifIs) {
    DPlayerPref::LumoraCacheGif(true);
    GifLibrary* library = OpenOnTrending();
    ASSERT_TRUE(RunUntil(host, [&] { return AllShown(library, 30); }));
    EXPECT_FALSE(fs::exists(data.Path() / "Cached_Gifs_Trending"));

    // The viewer: the cell shows large at once, then the full-size GIF, which is cached.
    library->m_DTogglePause->SetToggle(false);
    GifDisplayItem* item = library->_rawImages[3]->gameObject()->GetComponent<GifDisplayItem>();
    // Everything up to the cache path below is checked without running a frame: the viewer opens
    // within this call and shows the preview while the full-size GIF is still loading.
    library->ShowGif(item, "");
    EXPECT_TRUE(library->isInFullsizeViewer());
    EXPECT_NE(library->previewGifImage(), nullptr);
    EXPECT_EQ(library->viewerRecord().m_GifId, item->m_GifId);
    const fs::path cached = data.Path() / "Cached_Gifs_FullSize" / (item->m_GifId + ".gif");
    // Full-size GIFs are cached although the same GIF's trending preview is not; the mode decides
    // for the grid, and the viewer has a folder of its own.
    ASSERT_TRUE(RunUntil(host, [&] { return fs::exists(cached); }));
    EXPECT_NE(library->fullSizeGifImage(), nullptr);
    EXPECT_NE(Lkp::iGetPlayer(GifLibrary::kFullsizePlayerName), nullptr);

    // Closed with the pause toggle off, the tapped cell is still again.
    library->CloseGif();
    host.RunFrames(2);
    EXPECT_FALSE(library->isInFullsizeViewer());
    EXPECT_EQ(library->fullSizeGifImage(), nullptr);
    // Cell 3 was the one opened, so its player is Display-3.
    EXPECT_EQ(Lkp::iGetPlayer("Display-3")->State(), LoopkitPlayerComponent::PlayerState::Pause);
}

TEST_F(GifLibraryTest, WithTheCacheOffNothingIsWritten) {
    DPlayerPref::LumoraCacheGif(false);
    platform::SettingsStore::Instance().SetString(GifLibrary::kFavoritesKey, "Gf0042|");
    GifLibrary* library = Open();
    library->MyFavorites();
    // The folder is looked for only after the GIF is on screen; before that, nothing would have
    // been written in either case.
    ASSERT_TRUE(RunUntil(host, [&] { return library->m_GifItemDataList.size() == 1 && AllShown(library, 1); }));
    EXPECT_FALSE(fs::exists(data.Path() / "Cached_Gifs_MyFavorites"));
}

TEST_F(GifLibraryTest, WithoutTheServiceSettingsItSaysSoAndAsksNothing) {
    environment.Set(GiphyManager::ApiKeySetting, "");
    GifLibrary* library = Open();
    EXPECT_TRUE(library->m_NotSetUpNoticeGO->activeSelf());
    // 2.5 seconds goes past the two-second mark at which the trending request would otherwise be
    // sent.
    host.RunFor(2.5f);
    librarytest::Settle(host);
    // The prefix matches every API path the tests use, so no kind of request may have been made.
    EXPECT_TRUE(Requests("/v1/").empty());
    EXPECT_FALSE(library->apiCalled());
}

TEST_F(GifLibraryTest, TheGridFollowsThePanelAndTheOffsetBarTheTotal) {
    GifLibrary* library = Open();
    struct Case {
        float width, height;
        int columns;
        int cells;
        float panelHeight;
    };
    // 720 x 1000 with a top room of 100: the ninth row's centre (1015.42) lies above 940.
    for (const Case& c : {Case{720, 1000, 6, 48, 958.33f}, Case{720, 100, 6, 0, 5}, Case{1080, 4000, 6, 60, 1796.67f}}) {
        // With both anchors at the same point sizeDelta is the panel's size itself, so each case
        // gets exactly its width and height.
        library->m_MainPanelT->anchorMin({0.5f, 0.5f});
        library->m_MainPanelT->anchorMax({0.5f, 0.5f});
        library->m_MainPanelT->sizeDelta({c.width, c.height});
        library->m_MinTopSpace = 100;
        library->m_ColCount = c.columns;
        library->_rawImages.clear();
        library->PlayGifs({}, 0);  // rebuilds the grid, since it has no cells
        // The panel 100 high has no room under the top space and must give an empty grid without
        // failing. The one 4000 high has room for more than ten rows, so 60 is an upper limit on
        // cells there and not a matter of fit.
        EXPECT_EQ(library->m_DisplayCount, c.cells) << c.width << "x" << c.height;
        // The panel is cut to its rows. The heights fit gaps of 5: six cells and seven gaps in 720
        // make a cell 114.17 wide, and eight rows take 8 * 119.17 + 5 = 958.33. Without rows only
        // one gap of 5 remains. In 1080 a cell is 174.17, and ten rows take 1796.67.
        EXPECT_NEAR(library->m_MainPanelT->rect().height, c.panelHeight, 0.01f) << c.width << "x" << c.height;
        EXPECT_EQ(library->CurrentApiResultLimit(), c.cells + 2 * c.columns);
    }

    // The last case left 60 cells, so the count is set by hand for the ranges below.
    library->m_DisplayCount = 48;
    struct Bar {
        int total, offset;
        float sliderMax;
        std::string max, range;
    };
    // Totals are capped at 999, and the slider ends where a full page still fits: 999 - 48 = 951.
    // A total of 20 or 48 fits on one page, so the slider has nowhere to go, and with 20 results
    // the range ends at 20.
    for (const Bar& b : {Bar{5000, 0, 951, "999", "0-48"}, Bar{20, 0, 0, "20", "0-20"}, Bar{48, 0, 0, "48", "0-48"}}) {
        library->SetResultOffsetSliderBar(b.total, b.offset);
        EXPECT_EQ(library->m_ResultOffsetSearchBar->m_Slider->maxValue(), b.sliderMax) << b.total;
        EXPECT_EQ(library->m_ResultOffsetSearchBar->m_Max->text(), b.max) << b.total;
        EXPECT_EQ(library->m_ResultOffsetSearchBar->m_Min->text(), b.range) << b.total;
    }
    // The last case left a total of 48, so the large one is set again before the slider moves.
    library->SetResultOffsetSliderBar(5000, 0);
    library->OnResultOffsetSlider(960);
    // 960 + 48 would be 1008; the end of the range stops at the cap.
    EXPECT_EQ(library->m_ResultOffsetSearchBar->m_Min->text(), "960-999");
}

TEST(GifLibrarySearchText, SeparatorsBecomeKeywords) {
    struct Case {
        std::string typed;
        std::vector<std::string> keywords;
    };
    // A single blank does not split, and blanks beside a separator stay with their keyword, though
    // the two before the commas come out as one. Runs of separators leave no empty keywords, and a
    // text of nothing but separators is kept as typed. One literal is broken in two because the b
    // after it is a hex digit and would be read as part of the escape.
    for (const Case& c : std::vector<Case>{
             {"funny-cat", {"funny", "cat"}},
             {"funny cat", {"funny cat"}},
             {"funny, cat", {"funny", " cat"}},
             {",", {","}},
             {"word  ,,, word", {"word ", " word"}},
             {"a\xEF\xBC\x8C" "b", {"a", "b"}},
             {"what?!(yes)", {"what", "yes"}},
         })
        EXPECT_EQ(GifLibrary::SearchKeywords(c.typed), c.keywords) << c.typed;
}

// Works on the cache folder directly, with files of chosen content and age, so no library or
// canvas is needed.
class GifCacheFolderTest : public ::testing::Test {
protected:
    librarytest::TemporaryDataFolder data;
    // Built from data, which has to be declared above it because members are initialised in the
    // order of declaration.
    fs::path folder = data.Path() / "Cached_Gifs_MyFavorites";

    void Put(const std::string& name, const std::string& bytes, int ageSeconds) {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
        // Files written one after another have nearly the same time, so the age is set by hand to
        // give them a clear order.
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    // A real GIF of Lumora's writer, as the service serves it.
    std::string SmallGif() { return service.Media("Gf0001", "100w.gif"); }
    testservers::FakeGifService service;
};

TEST_F(GifCacheFolderTest, OnlyPlainIdsNameAFile) {
    for (const std::string& id : std::vector<std::string>{"Gf0001", "a_b-C9", std::string(64, 'x')}) EXPECT_TRUE(GifCacheFolder::IsCacheableId(id)) << id;
    // An id becomes a file name, so dots, slashes, blanks and percent signs are refused and an id
    // cannot point outside the folder. The length limit lies between 64, accepted above, and 65.
    for (const std::string& id : std::vector<std::string>{"", "../x", "a/b", "a b", "a.gif", std::string(65, 'x'), "%2e%2e"})
        EXPECT_FALSE(GifCacheFolder::IsCacheableId(id)) << id;
}

TEST_F(GifCacheFolderTest, TheOldestGoBeyondTheCapButTheGifsOwnFileIsRewritten) {
    // Prepare deletes a file that does not decode, so the files need the bytes of a real GIF to
    // stay.
    const std::string gif = SmallGif();
    ASSERT_FALSE(gif.empty());
    Put("new.gif", gif, 10);
    Put("mid.gif", gif, 20);
    Put("old.gif", gif, 30);
    Put("own.gif", gif, 40);
    // With a cap of 2, new and mid fill the places and old is deleted. own is older still, but it
    // is the GIF being asked for, so it stays and counts as a hit.
    const GifCacheFolder::Entry entry = GifCacheFolder(folder, 2).Prepare("own");
    EXPECT_TRUE(entry.hit);
    // The GIF's own file lies beyond the cap, and this flag tells the caller to store it again.
    EXPECT_TRUE(entry.rewrite);
    EXPECT_TRUE(fs::exists(folder / "own.gif"));
    EXPECT_TRUE(fs::exists(folder / "new.gif"));
    EXPECT_TRUE(fs::exists(folder / "mid.gif"));
    EXPECT_FALSE(fs::exists(folder / "old.gif"));
}

TEST_F(GifCacheFolderTest, AFileThatDoesNotDecodeIsDeletedAndIsNoHit) {
    // This is what a web page saved under a GIF's name looks like. Deleting it makes room for a
    // proper download; left in place it would be found again each time.
    Put("Gf0003.gif", "<html>not a gif</html>", 5);
    const GifCacheFolder::Entry entry = GifCacheFolder(folder, 50).Prepare("Gf0003");
    EXPECT_FALSE(entry.hit);
    EXPECT_FALSE(fs::exists(folder / "Gf0003.gif"));
}

TEST_F(GifCacheFolderTest, WritingGoesByATemporaryName) {
    const GifCacheFolder::Entry entry = GifCacheFolder(folder, 50).Prepare("Gf0004");
    // Prepare creates the folder even when there is no hit, so that Write has somewhere to put the
    // file.
    EXPECT_TRUE(fs::is_directory(folder));
    const std::string gif = SmallGif();
    ASSERT_TRUE(GifCacheFolder::Write(entry.file, {reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size()}));
    EXPECT_EQ(fs::file_size(entry.file), gif.size());
    // Since the bytes go to the .part name first, a write that is cut short does not leave half a
    // GIF under the final name.
    EXPECT_FALSE(fs::exists(fs::path(entry.file).concat(".part")));
    // The written file has to pass the decode check of a new folder object, so the whole path from
    // writing to finding is covered.
    EXPECT_TRUE(GifCacheFolder(folder, 50).Prepare("Gf0004").hit);
}

}  // namespace

namespace {

// Pictures of the library and its viewer, kept when LUMORA_SCREENSHOT_DIR names a folder.
TEST_F(GifLibraryTest, ScreenshotsOfTheGridAndTheViewer) {
    GifLibrary* library = OpenOnTrending();
    ASSERT_TRUE(RunUntil(host, [&] { return AllShown(library, 30); }));
    auto keep = [&](const std::string& fileName) {
        host.RunFrames(2);
        const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
        // This leaves only the lambda. Without the variable no pictures are saved, but the checks
        // on the viewer and the share bar still run.
        if (!folder) return;
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        ASSERT_NE(screen, nullptr);
        auto pixels = screen->Pixels();
        EXPECT_TRUE(engine::SaveScreenshot({pixels.begin(), pixels.end()}, screen->width(), screen->height(),
                                           (fs::path(folder) / fileName).string(), "GifLibrary"));
    };
    keep("gif-library.png");
    library->ShowGif(library->_rawImages[7]->gameObject()->GetComponent<GifDisplayItem>(), "");
    ASSERT_TRUE(RunUntil(host, [&] { return library->fullSizeGifImage() != nullptr; }, 600));
    // Gives the share bar time to finish sliding in; its position is compared exactly below, which
    // would fail while it is still moving.
    host.RunFor(0.5f);
    keep("gif-library-viewer.png");
    ASSERT_TRUE(library->m_SocialShareBar && library->m_SocialShareBar->gameObject()->activeSelf());
    // The bar slides in to where its template put it, not to the bottom edge.
    const engine::RectTransform* bar = library->m_SocialShareBar->m_ContainerRT.Get();
    EXPECT_GT(bar->anchoredPosition().y, bar->rect().height / 2);
    EXPECT_EQ(library->m_SocialShareBar->containerShowPos().y, bar->anchoredPosition().y);
}

}  // namespace

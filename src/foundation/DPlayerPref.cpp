/*
 * Turns typed property calls into reads and writes of string keys in platform::SettingsStore. Two
 * macros generate the getter and setter of each plain setting from the small typed helpers at the
 * top; settings with a cache, a change mark or a computed key are written out by hand below. Plain
 * getters ask the store at each call, while the language and the last colour also keep a copy in
 * static members, which their setters must update together with the store. The GIF column count
 * depends on another setting, the current scene.
 */
#include "foundation/DPlayerPref.h"

#include "platform/SettingsStore.h"

namespace {

platform::SettingsStore& Store() { return platform::SettingsStore::Instance(); }

int GetInt(const char* key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void SetInt(const char* key, int value) { Store().SetInt(key, value); }
float GetFloat(const char* key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void SetFloat(const char* key, float value) { Store().SetFloat(key, value); }
std::string GetString(const char* key, const char* defaultValue) { return Store().GetString(key, defaultValue); }
void SetString(const char* key, const std::string& value) { Store().SetString(key, value); }
// The default travels as 1 or 0 because flags share the store's integer values; a stored 2 or -1
// reads as false whatever the default is.
bool GetFlag(const char* key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }
void SetFlag(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }

}  // namespace

// One line per setting: property name, stored key, kind and default.
#define LUMORA_SETTING(Type, Kind, Name, Key, Default)                         \
    Type DPlayerPref::Name() { return Get##Kind(Key, Default); }               \
    void DPlayerPref::Name(Type value) { Set##Kind(Key, value); }
// Separate from LUMORA_SETTING because text setters take a const reference, while that macro
// passes its Type by value. In both macros the key is an argument of its own, so a property can be
// renamed without losing the stored value.
#define LUMORA_TEXT_SETTING(Name, Key, Default)                                \
    std::string DPlayerPref::Name() { return GetString(Key, Default); }        \
    void DPlayerPref::Name(const std::string& value) { SetString(Key, value); }

// The key, not the property name, finds the saved value, and the two differ in places:
// LumoraGifDuration_Recorder is kept under "LumoraGIFDuration" and LumoraGifInterval_Pic2Gif under
// "LumoraGifInterval_Recorder". Changing a key cuts the setting off from what was saved under the
// old one. Kind is pasted onto Get and Set, so it must be Int, Float or Flag.
LUMORA_TEXT_SETTING(USER_GUID, "USER_GUID", "")
LUMORA_SETTING(int, Int, USER_FIRST_LOGIN_TIME_STAMP, "USER_FIRST_LOGIN_TIME_STAMP", 0)
LUMORA_SETTING(int, Int, CheckLoginFlagsTimeStamp, "CheckLoginFlagsTimeStamp", 0)
LUMORA_SETTING(float, Float, Lumora_Version, "Lumora_Version", 1.0f)
LUMORA_SETTING(int, Int, Lumora_CurrentScene, "Lumora_CurrentScene", -1)
LUMORA_SETTING(int, Int, LumoraAskRatingCD, "LumoraAskRatingCD", -1)
LUMORA_SETTING(bool, Flag, LumoraCacheGif, "LumoraCacheGif", false)
LUMORA_SETTING(bool, Flag, LumoraFlipHorizontal, "LumoraFlipHorizontal", false)
LUMORA_SETTING(bool, Flag, LumoraFlipHorizontal_FrontCam, "LumoraFlipHorizontal_FrontCam", false)
LUMORA_SETTING(bool, Flag, LumoraFlipVertical, "LumoraFlipVertical", false)
LUMORA_SETTING(bool, Flag, LumoraFlipVertical_FrontCam, "LumoraFlipVertical_FrontCam", false)
LUMORA_SETTING(bool, Flag, LumoraEnableGiphyGif, "LumoraEnableGiphyGif", false)
LUMORA_SETTING(bool, Flag, LumoraEnableGiphyUpload, "LumoraEnableGiphyUpload", false)
LUMORA_SETTING(bool, Flag, LumoraEnableTwitterUpload, "LumoraEnableTwitterUpload", false)
LUMORA_SETTING(bool, Flag, LumoraEnableGiphyEditor, "LumoraEnableGiphyEditor", false)
LUMORA_TEXT_SETTING(LumoraGiphyEditorURL, "LumoraGiphyEditorURL", "")
LUMORA_SETTING(int, Int, LumoraFavoriteGifSlotNum, "LumoraMyFavoriteGifSlotNum", 100)
LUMORA_SETTING(int, Int, LumoraGiphyGifTotalCountMax, "LumoraGiphyGifTotalCountMax", 999)
LUMORA_SETTING(int, Int, LumoraUIThemeIndex, "LumoraUIThemeIndex", 1)
LUMORA_SETTING(int, Int, LumoraSaveImageFormat, "LumoraSaveImageFormat", 1)
LUMORA_SETTING(bool, Flag, LumoraIsSoundOn, "LumoraIsSoundOn", true)
LUMORA_SETTING(bool, Flag, LumoraIsShutterSoundOn, "LumoraIsShutterSoundOn", true)
LUMORA_SETTING(bool, Flag, LumoraShowDesignToolbarTipsAtBegin, "LumoraShowDesignToolbarTipsAtBegin", true)
LUMORA_SETTING(int, Int, LumoraQualitySetting, "LumoraQualitySetting", 1)
LUMORA_SETTING(bool, Flag, LumoraEnableFramerateHandling, "LumoraEnableFramerateHandling", false)
LUMORA_TEXT_SETTING(LumoraGalleryPath, "LumoraGalleryPath", "")
LUMORA_SETTING(float, Float, LumoraLastChromaStrength, "LumoraLastChromaStrength", 0.1f)
LUMORA_TEXT_SETTING(LumoraColorPickerPageURL, "LumoraColorPickerPageURL", "")
LUMORA_SETTING(int, Int, LumoraGifMainPanelOption, "LumoraGifMainPanelOption", 1)
LUMORA_SETTING(int, Int, LumoraGifDuration_Recorder, "LumoraGIFDuration", 5)
LUMORA_SETTING(int, Int, LumoraGifFPS_Recorder, "LumoraGIFFPS", 15)
LUMORA_SETTING(int, Int, LumoraGifResolution_Recorder, "LumoraGifResolution_Recorder", 1)
LUMORA_SETTING(int, Int, LumoraGifOrientation_Recorder, "LumoraGifOrientation_Recorder", 2)
LUMORA_SETTING(int, Int, TavroGifOrientation_Recorder, "TavroGifOrientation_Recorder", 0)
LUMORA_SETTING(int, Int, LumoraGifMode_Recorder, "LumoraGifMode_Recorder", 0)
LUMORA_SETTING(float, Float, LumoraGifInterval_Pic2Gif, "LumoraGifInterval_Recorder", 3.0f)
LUMORA_SETTING(int, Int, LumoraGifMaxPics_Pic2Gif, "LumoraGifMaxPics_Pic2Gif", 5)
LUMORA_SETTING(int, Int, LumoraGifSaveOrigin_Pic2Gif, "LumoraGifSaveOrigin_Pic2Gif", 1)
LUMORA_SETTING(int, Int, LumoraGifResolution_Pic2Gif, "LumoraGifResolution_Pic2Gif", 1)
LUMORA_SETTING(int, Int, LumoraGifOrientation_Pic2Gif, "LumoraGifOrientation_Pic2Gif", 2)
LUMORA_SETTING(int, Int, MessageAnnouncementTimestamp, "MessageAnnouncementTimestamp", 0)
LUMORA_SETTING(int, Int, TipsDataVersion, "TipsDataVersion", 0)
LUMORA_SETTING(int, Int, LabelDataVersion, "LabelDataVersion", 0)
LUMORA_SETTING(int, Int, VantageAdvertisementNoSkipTimeStamp, "VantageAdvertisementNoSkipTimeStamp", 0)
LUMORA_SETTING(int, Int, VantageAdvertisementPlayedTimeStamp, "VantageAdvertisementPlayedTimeStamp", 0)
LUMORA_SETTING(int, Int, S_Coin, "S_Coin", 0)
LUMORA_SETTING(bool, Flag, LumoraIsSaveOriginPhoto, "LumoraIsSaveOriginPhoto", false)
LUMORA_SETTING(bool, Flag, LumoraGifEnableEffect_Recorder, "LumoraGifEnableEffect_Recorder", false)
LUMORA_SETTING(int, Int, LumoraGifRatio_Pic2Gif, "LumoraGifRatio_Pic2Gif", 3)
LUMORA_SETTING(int, Int, LumoraPickerRectAdjusterStepSize, "LumoraPickerRectAdjusterStepSize", 4)
LUMORA_SETTING(int, Int, AdgridAdvertisementTimeStamp, "AdgridAdvertisementTimeStamp", 0)
LUMORA_SETTING(int, Int, LoginDataVersion, "LoginDataVersion", 0)

#undef LUMORA_SETTING
#undef LUMORA_TEXT_SETTING

DPlayerPref::Language DPlayerPref::UserLanguage() {
    // NONE doubles as the mark for "not loaded yet", so the store is asked only until a usable
    // language is found. The range test comes before the cast, so a stored 7 never becomes a
    // Language without a name.
    if (m_UserLanguage == Language::NONE) {
        int stored = GetInt("UserLanguage", static_cast<int>(Language::ENG));
        if (stored >= static_cast<int>(Language::ENG) && stored <= static_cast<int>(Language::CN))
            m_UserLanguage = static_cast<Language>(stored);
    }
    return m_UserLanguage;
}

void DPlayerPref::UserLanguage(Language value) {
    // Both copies change together; with only the store written, the getter would go on returning
    // the old cached language. Passing NONE stores 0, which the getter's range test rejects, so
    // the language then reads as NONE and does not fall back to ENG.
    m_UserLanguage = value;
    SetInt("UserLanguage", static_cast<int>(value));
}

std::string DPlayerPref::LumoraGiphyEditorSelectionIds() {
    // Reading consumes the change mark, so code that wants to know whether the selection was set
    // since the last read must test HasSetData_EditorSelection before calling this getter.
    HasSetData_EditorSelection = false;
    return GetString("LumoraGiphyEditorSelectionIds", DefaultEditorSelectionIds);
}

void DPlayerPref::LumoraGiphyEditorSelectionIds(const std::string& value) {
    HasSetData_EditorSelection = true;
    SetString("LumoraGiphyEditorSelectionIds", value);
}

std::string DPlayerPref::LumoraLastColorHex() {
    // An empty cache counts as "nothing cached", so an empty colour is fetched from the store each
    // time.
    if (!cache_LumoraLastColorHex.empty()) return cache_LumoraLastColorHex;
    return GetString("LumoraLastColorHex", "");
}

void DPlayerPref::LumoraLastColorHex(const std::string& value) {
    // Compared with what is stored, so that the colour can also be cleared while nothing is cached.
    if (value == LumoraLastColorHex()) return;
    // The getter prefers the cache, so it must change along with the store. Setting an empty text
    // empties the cache too, and later reads then find the empty text in the store.
    cache_LumoraLastColorHex = value;
    SetString("LumoraLastColorHex", value);
}

namespace {

// Chosen anew at each call from the scene stored at that moment, so a change of
// Lumora_CurrentScene switches both getter and setter to the other key. The default scene of -1
// leads to the GifLibrary key.
const char* GifDisplayColumnKey() {
    return DPlayerPref::Lumora_CurrentScene() == 1 ? "GifDisplayColumn_Lumora" : "GifDisplayColumn_GifLibrary";
}

}  // namespace

int DPlayerPref::LumoraGifDisplayColumn() {
    // The default has to follow the same scene test as the key: 6 for scene 1, 5 for the others.
    return GetInt(GifDisplayColumnKey(), Lumora_CurrentScene() == 1 ? 6 : 5);
}

void DPlayerPref::LumoraGifDisplayColumn(int value) { SetInt(GifDisplayColumnKey(), value); }

int DPlayerPref::VantageAdvertisementTimeStamp_FilterEffect(int effectID, int setNewValue) {
    // The effect's number completes the key: effectID 12 with setNewValue 500 stores 500 under the
    // prefix followed by 12 and returns 500. A value of 0 or less only reads, so this call cannot
    // put a stamp back to 0.
    std::string key = "VantageAdvertisementTimeStamp_FilterEffect_" + std::to_string(effectID);
    if (setNewValue > 0) Store().SetInt(key, setNewValue);
    return Store().GetInt(key, 0);
}

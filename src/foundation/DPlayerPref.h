#pragma once

#include <string>

// Every persisted setting of the app, one static property per key of the settings store, with its
// default in the getter. Flags are stored as 1 or 0 and read as true only for exactly 1. A set
// writes at once; a write the store cannot make is logged and kept in memory (see platform::SettingsStore).
class DPlayerPref {
public:
    DPlayerPref() = delete;

    enum class Language { NONE = 0, ENG = 1, ZH = 2, CN = 3 };

    // Cached: an invalid stored value reads as NONE and is read again at the next get.
    static Language UserLanguage();
    static void UserLanguage(Language value);

    static std::string USER_GUID();
    static void USER_GUID(const std::string& value);
    static int USER_FIRST_LOGIN_TIME_STAMP();
    static void USER_FIRST_LOGIN_TIME_STAMP(int value);
    static int CheckLoginFlagsTimeStamp();
    static void CheckLoginFlagsTimeStamp(int value);
    static float Lumora_Version();
    static void Lumora_Version(float value);
    static int Lumora_CurrentScene();
    static void Lumora_CurrentScene(int value);
    static int LumoraAskRatingCD();
    static void LumoraAskRatingCD(int value);
    static bool LumoraCacheGif();
    static void LumoraCacheGif(bool value);
    static bool LumoraFlipHorizontal();
    static void LumoraFlipHorizontal(bool value);
    static bool LumoraFlipHorizontal_FrontCam();
    static void LumoraFlipHorizontal_FrontCam(bool value);
    static bool LumoraFlipVertical();
    static void LumoraFlipVertical(bool value);
    static bool LumoraFlipVertical_FrontCam();
    static void LumoraFlipVertical_FrontCam(bool value);
    static bool LumoraEnableGiphyGif();
    static void LumoraEnableGiphyGif(bool value);
    static bool LumoraEnableGiphyUpload();
    static void LumoraEnableGiphyUpload(bool value);
    static bool LumoraEnableTwitterUpload();
    static void LumoraEnableTwitterUpload(bool value);
    static bool LumoraEnableGiphyEditor();
    static void LumoraEnableGiphyEditor(bool value);
    static std::string LumoraGiphyEditorURL();
    static void LumoraGiphyEditorURL(const std::string& value);
    // The set raises HasSetData_EditorSelection, the get lowers it.
    static std::string LumoraGiphyEditorSelectionIds();
    static void LumoraGiphyEditorSelectionIds(const std::string& value);
    static int LumoraFavoriteGifSlotNum();
    static void LumoraFavoriteGifSlotNum(int value);
    static int LumoraGiphyGifTotalCountMax();
    static void LumoraGiphyGifTotalCountMax(int value);
    static int LumoraUIThemeIndex();
    static void LumoraUIThemeIndex(int value);
    static int LumoraSaveImageFormat();
    static void LumoraSaveImageFormat(int value);
    static bool LumoraIsSoundOn();
    static void LumoraIsSoundOn(bool value);
    static bool LumoraIsShutterSoundOn();
    static void LumoraIsShutterSoundOn(bool value);
    static bool LumoraShowDesignToolbarTipsAtBegin();
    static void LumoraShowDesignToolbarTipsAtBegin(bool value);
    static int LumoraQualitySetting();
    static void LumoraQualitySetting(int value);
    static bool LumoraEnableFramerateHandling();
    static void LumoraEnableFramerateHandling(bool value);
    static std::string LumoraGalleryPath();
    static void LumoraGalleryPath(const std::string& value);
    // Cached once set; a set equal to the stored text writes nothing.
    static std::string LumoraLastColorHex();
    static void LumoraLastColorHex(const std::string& value);
    static float LumoraLastChromaStrength();
    static void LumoraLastChromaStrength(float value);
    // The web page about the colour picker that the colour-pick screen's icon opens; empty: no icon.
    static std::string LumoraColorPickerPageURL();
    static void LumoraColorPickerPageURL(const std::string& value);
    static int LumoraGifMainPanelOption();
    static void LumoraGifMainPanelOption(int value);
    static int LumoraGifDuration_Recorder();
    static void LumoraGifDuration_Recorder(int value);
    static int LumoraGifFPS_Recorder();
    static void LumoraGifFPS_Recorder(int value);
    static int LumoraGifResolution_Recorder();
    static void LumoraGifResolution_Recorder(int value);
    static int LumoraGifOrientation_Recorder();
    static void LumoraGifOrientation_Recorder(int value);
    static int TavroGifOrientation_Recorder();
    static void TavroGifOrientation_Recorder(int value);
    static int LumoraGifMode_Recorder();
    static void LumoraGifMode_Recorder(int value);
    static float LumoraGifInterval_Pic2Gif();
    static void LumoraGifInterval_Pic2Gif(float value);
    static int LumoraGifMaxPics_Pic2Gif();
    static void LumoraGifMaxPics_Pic2Gif(int value);
    static int LumoraGifSaveOrigin_Pic2Gif();
    static void LumoraGifSaveOrigin_Pic2Gif(int value);
    static int LumoraGifResolution_Pic2Gif();
    static void LumoraGifResolution_Pic2Gif(int value);
    static int LumoraGifOrientation_Pic2Gif();
    static void LumoraGifOrientation_Pic2Gif(int value);
    // One key per screen: the camera screen (Lumora_CurrentScene 1) and every other screen.
    static int LumoraGifDisplayColumn();
    static void LumoraGifDisplayColumn(int value);
    static int MessageAnnouncementTimestamp();
    static void MessageAnnouncementTimestamp(int value);
    static int TipsDataVersion();
    static void TipsDataVersion(int value);
    static int LabelDataVersion();
    static void LabelDataVersion(int value);
    static int VantageAdvertisementNoSkipTimeStamp();
    static void VantageAdvertisementNoSkipTimeStamp(int value);
    static int VantageAdvertisementPlayedTimeStamp();
    static void VantageAdvertisementPlayedTimeStamp(int value);
    // Stores setNewValue first when it is above 0; returns what the effect's key then holds.
    static int VantageAdvertisementTimeStamp_FilterEffect(int effectID, int setNewValue);

    // Kept so that their keys stay reserved; no screen uses them.
    static int S_Coin();
    static void S_Coin(int value);
    static bool LumoraIsSaveOriginPhoto();
    static void LumoraIsSaveOriginPhoto(bool value);
    static bool LumoraGifEnableEffect_Recorder();
    static void LumoraGifEnableEffect_Recorder(bool value);
    static int LumoraGifRatio_Pic2Gif();
    static void LumoraGifRatio_Pic2Gif(int value);
    static int LumoraPickerRectAdjusterStepSize();
    static void LumoraPickerRectAdjusterStepSize(int value);
    static int AdgridAdvertisementTimeStamp();
    static void AdgridAdvertisementTimeStamp(int value);
    static int LoginDataVersion();
    static void LoginDataVersion(int value);

    static inline Language m_UserLanguage = Language::NONE;
    static inline bool HasSetData_EditorSelection = false;
    static inline std::string cache_LumoraLastColorHex;

    static constexpr const char* DefaultEditorSelectionIds =
        "UYgkFrfCaPJEk|DvyxIpxw9cCuQ|U3qYN8S0j3bpK|aRZ4vTsHnyW6A|OK5LK5zLFfdm|326d5iOUoYY8N6uFPm|"
        "l3q2vQ6rlZutXsYN2|BfWLUK9MyFVRK|10X5oVBTgURLtC|A1TLQFjrajmUM|xT9IgN8YKRhByRBzMI|l3q2XB76CaWPggiNW|"
        "3ov9jPghXAsbvLmcjm|3o6gbeVN2ZPbG2COKA|l0IsIyniXqvKPdKuY|bSuQFKiBq2Dnyr25da|enqnZjh7ydrefjR1YO|"
        "5b0kIlPA4VAevU0YwX|1es0sgHO63nnXwTjeU|8j3ygXvEuWs12|NUuAIgp2DA1TrJljhB|xFpTamGLlxW14vGDOx|"
        "3E4f9GpT0wsu97lMjv|g0EGRsHZ7cr0ldKBlQ|26ni7nKLEw6Wb3UCk|3ov9jJuT2pEVMRMas0|S3bkh4BuHMyfC|l378wcSfS7eXWQgla";
};

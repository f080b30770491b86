#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/Vector.h"
#include "foundation/DateTime.h"
#include "foundation/network/NetworkTime.h"

// The app's small static helpers: colour text, hexadecimal colours, named colours, number text,
// time stamps, count-down text, fractions and ratios, angles, promotion links, links and devices.
// Main thread only. The JSON helpers are in CommonJson.h; the network-time members come from
// NetworkTime.
class Common : public NetworkTime {
public:
    Common() = delete;

    enum class CommonColorEnum {
        White = 0, Black = 1, Red = 2, Yellow = 3, Blue = 4, Green = 5, LightYellow = 6, GoldYellow = 7,
        DarkerRed = 8, InputField = 9, Suggest = 10, Warning = 11,
    };
    enum class ButtonType { BUTTON = 0, BUTTON_LIGHT = 1, BUTTON_WARNING = 2 };
    enum class DepthNGUI {
        BG0 = 0, BG0_Text = 1, BG1 = 5, BG1_Text = 6, BG2 = 10, BG2_Text = 11, Button_BG = 20, Button_Text = 21,
        Dialog_Block = 100, Dialog_BG = 101, Dialog_Text = 102, DailogBtn_BG = 103, DailogBtn_Text = 104,
    };

    // Where the app keeps its media (the storage layout) and the device gallery viewer; both
    // belong to media storage and are defined there (src/media).
    enum class DataPathType { PersistentDataPath = 0, TemporaryCachePath = 1, StreamingAssetsPath = 2, DataPath = 3 };
    enum class ImageType { JPG = 0, PNG = 1, GIF = 2 };
    class CommonPathName;
    class AndroidCommon;

    class Parser;
    class AppPromote;
    class MixedNumber;
    class ClipBoard;
    class JsonCommon;
    class Platform;
    class IOSCommon;
    class UGUI;

    // Colour text and colour values.
    static std::string ColorText(const std::string& text, int r, int g, int b);
    static std::string ColorText(const std::string& text, int r, int g, int b, int a);
    static std::string ColorText(const std::string& text, engine::Color color);
    static std::string ColorToHex(engine::Color32 color);
    static std::string ColorToHexWithOutAlpha(engine::Color32 color);
    // "#rrggbb" or "#rrggbbaa" to channels 0..255; any other text gives (0, 0, 0, 0).
    static engine::Vector4 HexToVector4(const std::string& hex);
    static engine::Color HexToColor(const std::string& hex);
    static engine::Color GetCommonColor(CommonColorEnum colorEnum = CommonColorEnum::White);

    // Numbers as text; '.' is the decimal point and halves round away from zero.
    // Formats "F<n>" (fixed) and "N<n>" (with group separators); no digits means 2.
    static std::string NumToFloatString(float val, const std::string& format = "F1");
    // Pattern "#." + n zeros (n at most 10): no digit before the point when the whole part is 0.
    static std::string FloatToStringFormat(float val, int decimalPlaces = 1);
    static float GetPowerOfTwoFor(float f);

    // App-wide time stamps: whole seconds since 1970-01-01 00:00:00 of the LOCAL wall clock.
    static int TimeStampNow();
    static int TimeStampUtcNow();
    static DateTime LocalNow();
    static DateTime LocalUtcNow();
    static DateTime GetDateTime(int unixTimeStamp);
    static DateTime GetUtcDateTime(int unixTimeStamp);
    static int DateTimeToTimeStamp(const DateTime& dt);
    static int GetDateTimeDifference(const DateTime& dt1, const DateTime& dt2);
    // "year-month-day-hour-minute-second" of the configuration tables as a local time stamp;
    // empty when the text has fewer than six pieces or names no valid date.
    static std::optional<int> ParseMyCSVTimeStamp(const std::string& timeStr, bool debug = false);
    static std::string GetTimeCounterString(float timeRemaining, int numOfMilliSecondDigit = 0,
                                            const std::string& separator = ":");

    // Points at an angle (degrees) and distance.
    static engine::Vector3 CalculatePosition_WithAngleDistance(engine::Vector3 currentWorldPos, float distance,
                                                               float angle);
    static engine::Vector2 CalculatePosition_WithAngleDistance_UGUI(engine::Vector2 currentAnchoredPos,
                                                                    float distance, float angle);

    // Scene objects.
    // A new object far out of view, (100000, 100000, 100000), carrying a new T.
    template <class T>
    static T* CreateObject(const std::string& name) {
        engine::GameObject* go = engine::New<engine::GameObject>(name).Get();
        go->transform()->localPosition({100000, 100000, 100000});
        return go->AddComponent<T>();
    }
    template <class T>
    static std::vector<engine::GameObject*> RetrieveGameObjects(const std::vector<T*>& list) {
        std::vector<engine::GameObject*> objects;
        for (T* component : list) objects.push_back(component ? component->gameObject() : nullptr);
        return objects;
    }
    // Moves childGO by (distance, angle in degrees) plus depthOffset along z and puts it under
    // targetGO, turned with the target: it ends at the target's position plus the target's rotation
    // applied to its former world position plus that offset.
    static void SetObjectAroundTarget(engine::GameObject* childGO, engine::GameObject* targetGO, float distance,
                                      float angle, float depthOffset = 0.0f, bool sameRotation = true);
    // The same for UI elements: the child's anchored position becomes the target's plus the offset,
    // then the child moves under the target. Both need a rect transform; otherwise nothing changes.
    static void SetObjectAroundTarget_UGUI(engine::GameObject* childGO, engine::GameObject* targetGO, float distance,
                                           float angle, bool sameRotation = true);

    // Screen ratio and directions.
    static const std::vector<engine::Vector2> ScreenResolutionRatios;
    // The screen's ratio (ScreenRatioFor), worked out at the first read and kept for the run.
    static engine::Vector2 LegacyScreenResolutionRatio();
    static inline engine::Vector2 _LegacyScreenResolutionRatio{0, 0};
    // The height-to-width ratio of a screen, snapped to a common ratio when within 0.01.
    static engine::Vector2 ScreenRatioFor(int widthPixels, int heightPixels);
    static float VectorsAngleInRad(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned = true);
    static float VectorsAngleInDeg(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned = true);

    // Collections.
    template <class T>
    static std::vector<T> ConvertArrayToList(std::span<const T> array) {
        return std::vector<T>(array.begin(), array.end());
    }

    // Device and links.
    // "WIFI", "MOBILE" or "NONE", from the platform's reachability.
    static std::string NetworkType();
    static void SendEmailUsingOpenUrl(const std::string& toMailAddress, const std::string& subject);
    // Percent-encodes UTF-8 bytes for a query value; blanks become "+", as a form does.
    static std::string EscapeURL(const std::string& text);

    // Image files. Media storage defines these (src/media/CommonImageFiles.cpp): they save into the
    // device gallery, which lies above this layer; only media code and the layers above call them.
    // Every texture returned belongs to the caller.
    static std::string _GetDataPath(DataPathType dataPathType);
    // "image/jpeg", "image/png", "image/gif"; empty for any other value.
    static std::string MimeType(ImageType imageType);
    static engine::Ref<engine::Sprite> ConvertTexture2DToSprite(engine::Texture2D* originTexture,
                                                                bool createNewTextureForSprite = false);
    // Nothing for a missing file or one that is no picture.
    static engine::Ref<engine::Texture2D> GetImageByPath(const std::string& fullFilePath);
    static std::optional<std::vector<std::uint8_t>> GetFileBytesByPath(const std::string& fullFilePath);
    // The picture last written among the folder's own files; nothing for a missing or empty folder.
    static engine::Ref<engine::Texture2D> GetLastImageUnderDirectory(const std::string& directory);
    // Throws std::filesystem::filesystem_error for a missing file.
    static float GetFileSizeInMB(const std::string& fullFilePath);
    // JPG at 90 to folder/fileName + ".jpg", or, as a thumbnail, JPG at 75 to folder/fileName as
    // named. Overwrites; false (logged) when the disk refused.
    static bool SaveImageToPath(engine::Texture2D* texture, const std::string& fullFolderPath,
                                const std::string& fileName, bool isThumbnail = false);
    static bool SaveImageToDataPath(engine::Texture2D* texture, const std::string& folderName,
                                    const std::string& fileName,
                                    DataPathType dataPathType = DataPathType::PersistentDataPath,
                                    bool isThumbnail = false);
    // Saves a new photo into the album; its full path, or empty without the gallery permission.
    static std::string SaveImageToNativeGallery(engine::Texture2D* tex2D, const std::string& folderName,
                                                bool saveAsJpg);
    static void DeleteFileAtPath(const std::string& fullFilePath);
};

class Common::Parser {
public:
    Parser() = delete;
    // Tolerant readers: null-like (empty) or unreadable text gives the default.
    static int ToInt(const std::string& str, int defaultValue = 0);
    static std::int64_t ToLong(const std::string& str, std::int64_t defaultValue = 0);
    static float ToFloat(const std::string& str, float defaultValue = 0.0f);
    static double ToDouble(const std::string& str, double defaultValue = 0.0);
    // "1"/"0", then "true"/"yes"/"false"/"no" in any case, then "true"/"false" with blanks around.
    static bool ToBool(const std::string& str, bool defaultValue = false);
};

// Integer fractions: after construction Numerator/Denominator holds the whole value in lowest terms
// with a positive denominator; WholePart keeps what was given.
class Common::MixedNumber {
public:
    // Throws std::invalid_argument for a zero denominator.
    MixedNumber(int wholePart, int numerator, int denominator);

    int WholePart() const { return m_WholePart; }
    void WholePart(int value) { m_WholePart = value; }
    int Numerator() const { return m_Numerator; }
    void Numerator(int value) { m_Numerator = value; }
    int Denominator() const { return m_Denominator; }
    // Throws std::invalid_argument for zero.
    void Denominator(int value);

    static int GCD(int a, int b);
    void Reduce(int x);
    // Folds the whole part into the fraction (once: a whole part already folded in is not added again),
    // reduces it and moves the sign to the numerator.
    void Normalize();
    engine::Vector2 GetImproperFraction() const;
    engine::Vector3 GetMixedNumber() const;

private:
    int m_WholePart;
    int m_Numerator;
    int m_Denominator;
    std::int64_t m_FoldedWholePart = 0;
};

// The promotion links, kept in the settings store under "AppPro_" keys.
class Common::AppPromote {
public:
    static AppPromote& Instance();

    std::string MainPageUrl() const;
    void MainPageUrl(const std::string& value);
    std::string AppPageUrl() const;
    void AppPageUrl(const std::string& value);
    std::string GooglePlayUrl() const;
    void GooglePlayUrl(const std::string& value);
    std::string GooglePlayUrlTitle() const;
    void GooglePlayUrlTitle(const std::string& value);
    std::string AppStoreUrl() const;
    void AppStoreUrl(const std::string& value);
    std::string AppStoreUrlTitle() const;
    void AppStoreUrlTitle(const std::string& value);

private:
    AppPromote() = default;
};

class Common::ClipBoard {
public:
    ClipBoard() = delete;
    // Copies to the system clipboard and remembers the text for GetText.
    static void SetText(const std::string& text);
    // The text last given to SetText in this run (not the system clipboard); empty before any.
    static std::string GetText();
};

// Build-platform flags: the app takes its phone (Android) paths.
class Common::Platform {
public:
    static constexpr bool IsAndroid = true;
    static constexpr bool IsEditor = false;
    static constexpr bool IsIOS = false;
};

class Common::UGUI {
public:
    UGUI() = delete;
    // The mouse over a UI element, or a finger that touched down this frame over one.
    static bool IsPointerOverGameObject();
    // A touch that ended this frame as a single tap (not the second of a double tap).
    static bool IsTap();
};

class Common::IOSCommon {
public:
    // Asks the platform for the iOS photo album; the desktop opener refuses it.
    static void OpenIOSGallery();
};

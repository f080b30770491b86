#pragma once

// Compile-time constants of the app, grouped by concern. Components take their values from here.
class Config {
public:
    Config() = delete;

    // Seconds of the UI's animations.
    struct AnimTime {
        static constexpr float ObjectIn = 0.2f;
        static constexpr float ObjectOut = 0.2f;
        static constexpr float ObjectInLong = 0.5f;
        static constexpr float ObjectOutLong = 0.5f;
        static constexpr float DialogInOut = 0.2f;
        static constexpr float ViewIn = 0.3f;
        static constexpr float ViewOut = 0.3f;
        static constexpr float AudioFade = 0.3f;
        static constexpr float Interval = 0.5f;
        static constexpr float Fade = 0.5f;
        static constexpr float ObjectAnim = 0.3f;
        static constexpr float ObjectAnimLong = 0.5f;
    };

    struct Core {
        static constexpr const char* API_Config_Base_URL = "";
        static constexpr int MaxViewPoolSize = 10;
        static constexpr int MAX_TIPS_INDEX = 100;
        static inline float bgmVolume = 1.0f;
        static constexpr float MaxTwitterShareGifSize = 5.0f;
        // Megabytes from which a GIF is not uploaded for sharing.
        static constexpr float MaxShareGifSize = 50.0f;
        static constexpr int GifThumbnailSize = 180;
        static constexpr const char* GifThumbnailFolderName = "GifThumbnails";
        static constexpr const char* BgImageGifPlayerName = "BgImageGifPlayer";
        // Marks unfinished files: hidden in the gallery and cleared later.
        static constexpr const char* TempFileNameSuffix = "_Temp";
        static constexpr int MaxEquipmentLevel = 5;
    };

    // Device memory in megabytes from which a device counts as capable.
    struct Device {
        static constexpr int IOS_CapableRamSize = 1536;
        static constexpr int ANDROID_CapableRamSize = 2560;
    };

    struct Editor {
        static constexpr const char* AppName = "Morrowlux";
        static constexpr float VERSION = 1.0f;
        static constexpr float REVISION = 1.0f;
        static constexpr float HASH_VERSION = 1.0f;
        static constexpr const char* NAME_SPACE = "";
    };

    struct Plugins {
        static constexpr const char* nameSpace = "";
        static constexpr const char* googleAnalyticsID = "";
        static constexpr const char* FB_AppId = "";
    };
};

class Config_Lumora {
public:
    Config_Lumora() = delete;
    static constexpr int PickRectAdjusterPixelStep = 4;
    // Where the promotion links point until the remote configuration names others.
    static constexpr const char* MakerHomePageUrl = "https://www.drovane.com/";
    static constexpr const char* MakerAppPageUrl = "https://www.drovane.com/lumora/";
    static constexpr const char* MakerAssetPageUrl = "https://www.drovane.com/assets/";
    static constexpr const char* MakerName = "Drovane";
};

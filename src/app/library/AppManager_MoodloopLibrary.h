#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class GifLibrary;
class StartGreetingCover;

// The GIF-library screen's manager, on the screen's root object. Its start lays out the shared
// storage and switches, deletes the unfinished "_Temp" files directly in the data folder, shows or
// drops the start cover, and a second later builds the full-screen GIF library. The library's
// quit button opens the exit dialog of the root object when it has one.
class AppManager_MoodloopLibrary : public engine::Behaviour {
public:
    bool m_ShowStartGreetingCover = true;
    engine::Ref<StartGreetingCover> m_StartGreetingCover;
    std::string m_GifFolderName = "GIF Gallery";
    std::string m_NativeGifFolderName = "Tavro";
    std::string m_NativePhotoFolderName = "Tavro Picture";

    engine::Ref<GifLibrary> m_GifLibrary;

    // Seconds between the start and the library's building.
    static constexpr float kLibraryDelay = 1;
    // Screens less tall than this height-to-width ratio get one more library column.
    static constexpr float kTallScreenRatio = 30.0f / 19.0f;

protected:
    void Start() override;

private:
    void _StartGifLibrary();
    void _BuildGifLibrary();
    void _OnQuitClick();
};

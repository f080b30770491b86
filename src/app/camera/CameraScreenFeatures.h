#pragma once

#include <memory>
#include <string>

class LenscoreManager;
namespace engine {
class Transform;
}

// What the camera screen's manager and touch router hand to the screen's feature panels: the
// design layer with its gizmo and toolbar, the background picture. Each feature installs its part
// when it is built; until then the screen logs that the feature is missing and goes on. Main
// thread only.
class CameraScreenFeatures {
public:
    virtual ~CameraScreenFeatures() = default;

    // A panel over the camera image that takes swipes itself.
    virtual bool IsGifLibraryShowing() const = 0;
    // The background picture's GIF player, still while a photo is taken and previewed.
    virtual void PauseBackgroundGif() = 0;
    virtual void ResumeBackgroundGif() = 0;
    // The background picture's editor, opened for that use (the colour picker's button, say).
    virtual void EditBackground(const std::string& useCase) = 0;
    // The background picture from a file, in place of the live preview.
    virtual void SetBackgroundImageByPath(const std::string& path) = 0;

    // The installed features, or null.
    static CameraScreenFeatures* Current() { return s_Installed.get(); }
    static void Install(std::shared_ptr<CameraScreenFeatures> features) { s_Installed = std::move(features); }

private:
    static inline std::shared_ptr<CameraScreenFeatures> s_Installed;
};

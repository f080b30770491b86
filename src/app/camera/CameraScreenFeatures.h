#pragma once

#include <memory>
#include <string>

class LenscoreManager;
namespace engine {
class Transform;
}

// What the camera screen's manager and touch router hand to the screen's feature panels: the
// design layer with its gizmo and toolbar. Each feature installs its part
// when it is built; until then the screen logs that the feature is missing and goes on. Main
// thread only.
class CameraScreenFeatures {
public:
    virtual ~CameraScreenFeatures() = default;

    // A panel over the camera image that takes swipes itself.
    virtual bool IsGifLibraryShowing() const = 0;
    // One frame after the rig exists: the design layer's gizmo and toolbar over its item layer.
    virtual void SetupDesignLayer(LenscoreManager& rig, engine::Transform* componentContainer) = 0;
    // A GIF from the gallery as a new item at the centre of the design layer, turned by degrees.
    virtual void AddGifToDesignLayer(const std::string& gifPath, float degrees) = 0;
    // Around the settings panel and the feature panels; columnCountChanged when the settings
    // panel changed its GIF column count.
    virtual void HideDesignToolbar() = 0;
    virtual void ShowDesignToolbar(bool columnCountChanged) = 0;

    // The installed features, or null.
    static CameraScreenFeatures* Current() { return s_Installed.get(); }
    static void Install(std::shared_ptr<CameraScreenFeatures> features) { s_Installed = std::move(features); }

private:
    static inline std::shared_ptr<CameraScreenFeatures> s_Installed;
};

#pragma once

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

class LenscoreManager;

// What the GIF capture panels ask of the camera screen above them: its toasts, its live-effect
// switch, the shutter-sound setting, the effect-state icons, the camera rig, and the screens it
// opens (preview after a save, GIF gallery, GIF toolbar, the hub itself, the quick recording). The
// camera screen implements this and installs itself while it lives; without one the panels run on
// their own: no toasts, no effect, no rig, nothing opened. Main thread only.
class GifCaptureScreen {
public:
    virtual ~GifCaptureScreen() = default;

    // A toast at the screen's manager (DBubbleMessage) for that time and width, moving.
    virtual void ShowBubble(const std::string& text, float displayTime, int width) = 0;
    // The centred value toast.
    virtual void SetShowValueMessage(const std::string& text, float seconds) = 0;
    // A live effect is switched on.
    virtual bool effectEnabled() const = 0;
    virtual bool isShutterSoundOn() const = 0;
    // Refused while a GIF records unless forced.
    virtual void SwitchOnOffEffect(bool on, bool force) = 0;
    // The image showing the effect state in that slot (3 the recorder panel, 4 the photos panel).
    virtual void SetEffectStateIcon(int slot, engine::Image* image) = 0;
    // The camera rig, made on first use; none without a screen.
    virtual LenscoreManager* lenscoreManager() = 0;
    // Parent of the GIF hub and the preview panel.
    virtual engine::Transform* componentContainerT() = 0;
    // The camera screen's own controls, hidden while a full-screen preview shows.
    virtual engine::Transform* cameraUIContainerT() = 0;

    // Opens the preview and share panel for a saved GIF.
    virtual void ShowGifPreviewAndSharePanel(const std::string& gifPath, const std::string& recorderName,
                                             std::function<void()> onClose) = 0;
    virtual void ShowGifGallery(std::function<void()> onClose, const std::string& message) = 0;
    virtual void ShowGifToolbar(const std::string& useCase) = 0;
    // Shows the existing hub again or builds a new one.
    virtual void ShowLoopkitPanel() = 0;
    // Records the main camera through the engine manager and shows the mini menu.
    virtual void StartRecordGif(float seconds, int fps) = 0;
    // Expected megabytes of a quick recording of that length.
    virtual float GifEstimatedMemoryUse(float seconds) = 0;

    // The installed screen, or a stand-in that shows and opens nothing.
    static GifCaptureScreen& Current();
    static void Install(GifCaptureScreen* screen) { s_Installed = screen; }
    static bool Installed() { return s_Installed != nullptr; }

private:
    static inline GifCaptureScreen* s_Installed = nullptr;
};

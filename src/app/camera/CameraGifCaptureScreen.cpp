/*
 * Adapts the camera screen to the GIF capture interface by passing each call straight to the
 * manager it refers to. It keeps no state of its own, so results, side effects and failures are
 * the manager's, and the manager must outlive it.
 */
#include "app/camera/CameraGifCaptureScreen.h"

#include "app/camera/AppManager_ColorPicker.h"
#include "engine/Debug.h"
#include "ui/DBubbleMessage.h"

// The exception among the forwards: the bubble comes from DBubbleMessage, and the manager only
// supplies the transform handed to it.
void CameraGifCaptureScreen::ShowBubble(const std::string& text, float displayTime, int width) {
    DBubbleMessage::ShowBubble(text, m_Manager.transform(), displayTime, width);
}

void CameraGifCaptureScreen::SetShowValueMessage(const std::string& text, float seconds) {
    m_Manager.SetShowValueMessage(text, seconds);
}

bool CameraGifCaptureScreen::effectEnabled() const { return m_Manager.effectEnabled; }

bool CameraGifCaptureScreen::isShutterSoundOn() const { return m_Manager.isShutterSoundOn(); }

void CameraGifCaptureScreen::SwitchOnOffEffect(bool on, bool force) { m_Manager.SwitchOnOffEffect(on, force); }

void CameraGifCaptureScreen::SetEffectStateIcon(int slot, engine::Image* image) { m_Manager.SetEffectStateIcon(slot, image); }

LenscoreManager* CameraGifCaptureScreen::lenscoreManager() { return m_Manager.lenscoreManager(); }

// Get hands out the bare pointer held by the manager's reference, so ask again rather than keep
// it. The container is there once CameraScreen::Build has filled the field.
engine::Transform* CameraGifCaptureScreen::componentContainerT() { return m_Manager.componentContainerT.Get(); }

engine::Transform* CameraGifCaptureScreen::cameraUIContainerT() { return m_Manager.cameraUIContainerT.Get(); }

void CameraGifCaptureScreen::ShowGifPreviewAndSharePanel(const std::string& gifPath, const std::string& recorderName,
                                                         std::function<void()> onClose) {
    // onClose was taken by value, so it is moved on and is not usable here afterwards.
    m_Manager.ShowGifPreviewAndSharePanel(gifPath, recorderName, std::move(onClose));
}

void CameraGifCaptureScreen::ShowGifGallery(std::function<void()> onClose, const std::string& message) {
    m_Manager.ShowGifGallery(std::move(onClose), message);
}

void CameraGifCaptureScreen::ShowGifToolbar(const std::string& useCase) { m_Manager.ShowGifToolbar(useCase); }

void CameraGifCaptureScreen::ShowLoopkitPanel() { m_Manager.ShowLoopkitPanel(); }

void CameraGifCaptureScreen::StartRecordGif(float seconds, int fps) { m_Manager.StartRecordGif(seconds, fps); }

float CameraGifCaptureScreen::GifEstimatedMemoryUse(float seconds) { return m_Manager.GifEstimatedMemoryUse(seconds); }

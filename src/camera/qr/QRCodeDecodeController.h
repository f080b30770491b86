#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"
#include "platform/camera/PixelBuffer.h"
#include "ui/DImageDisplayHandler.h"

namespace platform {
class VideoCaptureTexture;
}
class QRFrameScanner;

// The QR reader's decoder: plays the video-capture feed of the rear camera (else the first one)
// into e_DeviceImage and hands its frames, one at a time, to a worker thread that looks for a code.
// The first code found stops the scan and is reported through onQRScanFinished on the main thread,
// from Update; Reset readies it for the next code. Without a camera it stays idle (logged).
class QRCodeDecodeController : public engine::Behaviour {
public:
    static constexpr int kRequestedWidth = 1280;
    static constexpr int kRequestedHeight = 720;
    static constexpr int kRequestedFPS = 30;

    // Where the feed shows, sized by the display handler; both optional.
    engine::Ref<engine::RawImage> e_DeviceImage;
    engine::Ref<DImageDisplayHandler> e_DisplayHandler;
    std::function<void(const std::string&)> onQRScanFinished;

    QRCodeDecodeController();
    ~QRCodeDecodeController() override;

    // Plays the feed and scans.
    void StartWork();
    // Stops scanning and the feed.
    void StopWork();
    // Scans again after a code was found; a code of a frame read before the reset is never reported.
    void Reset();
    bool IsScanning() const { return m_Scanning; }
    bool IsPlaying() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OpenFeed();
    void ShowFeed();
    void SubmitFrame();

    std::unique_ptr<platform::VideoCaptureTexture> m_Feed;
    std::unique_ptr<QRFrameScanner> m_Scanner;
    platform::PixelBuffer m_Frame;
    engine::Ref<engine::Texture> m_Shown;
    bool m_Working = false;
    bool m_Scanning = false;
};

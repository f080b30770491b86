/*
 * Takes the camera feed to the screen and to the scanner's worker, one step per Update: show the
 * feed, collect a finished result, and if there is none hand over the next frame. StartWork
 * creates the feed and the scanner on first use, StopWork keeps both for the next start, and
 * OnDestroy frees them. m_Working gates the whole tick while m_Scanning gates just the search, so
 * the preview goes on after a code was found.
 */
#include "camera/qr/QRCodeDecodeController.h"

#include <algorithm>

#include "camera/qr/QRFrameScanner.h"
#include "engine/Debug.h"
#include "platform/camera/VideoCaptureTexture.h"

QRCodeDecodeController::QRCodeDecodeController() = default;
QRCodeDecodeController::~QRCodeDecodeController() = default;

void QRCodeDecodeController::OpenFeed() {
    // An open feed is kept across StopWork and StartWork. Without a camera m_Feed stays null, so
    // the next StartWork looks for one again.
    if (m_Feed) return;
    const auto devices = platform::VideoCaptureTexture::Devices();
    if (devices.empty()) {
        engine::Debug::LogWarning("[QRCodeDecodeController] No camera; nothing to scan");
        return;
    }
    auto rear = std::find_if(devices.begin(), devices.end(), [](const auto& device) { return !device.isFrontFacing; });
    const std::string& name = rear != devices.end() ? rear->name : devices.front().name;
    m_Feed = std::make_unique<platform::VideoCaptureTexture>(name, kRequestedWidth, kRequestedHeight, kRequestedFPS);
}

void QRCodeDecodeController::StartWork() {
    OpenFeed();
    if (!m_Scanner) m_Scanner = std::make_unique<QRFrameScanner>();
    if (m_Feed) m_Feed->Play();
    m_Working = true;
    // Reset copies m_Working into m_Scanning, so it must come after m_Working is set.
    Reset();
}

void QRCodeDecodeController::StopWork() {
    m_Working = false;
    m_Scanning = false;
    if (m_Scanner) m_Scanner->Forget();
    if (m_Feed) m_Feed->Stop();
}

void QRCodeDecodeController::Reset() {
    if (m_Scanner) m_Scanner->Forget();
    m_Scanning = m_Working;
}

bool QRCodeDecodeController::IsPlaying() const { return m_Feed && m_Feed->IsPlaying(); }

void QRCodeDecodeController::Update() {
    if (!m_Working || !m_Feed) return;
    ShowFeed();
    if (!m_Scanning || !m_Scanner) return;
    if (auto decoded = m_Scanner->TakeDecoded()) {
        // Cleared before the callback, so that a handler can call Reset to scan on; clearing it
        // afterwards would undo that.
        m_Scanning = false;
        engine::Debug::Log(std::string("[QRCodeDecodeController] Read a ") + platform::ToString(decoded->format));
        if (onQRScanFinished) onQRScanFinished(decoded->text);
        return;
    }
    SubmitFrame();
}

void QRCodeDecodeController::ShowFeed() {
    engine::Ref<engine::Texture2D> texture = m_Feed->Texture();
    if (!texture || !e_DeviceImage || texture.Get() == m_Shown.Get()) return;
    m_Shown = texture.Get();
    // The feed's texture is the camera's: the handler only sizes the image, never clears it.
    e_DeviceImage->texture(texture.Get());
    if (e_DisplayHandler)
        e_DisplayHandler->SetRawImage(e_DeviceImage.Get(), static_cast<float>(texture->width()),
                                      static_cast<float>(texture->height()));
}

void QRCodeDecodeController::SubmitFrame() {
    engine::Ref<engine::Texture2D> texture = m_Feed->Texture();
    // The busy test comes before the copy, so no time goes into a frame that Submit would refuse.
    if (!texture || !texture->HasPixels() || m_Feed->width() == platform::VideoCaptureTexture::kIdleSize ||
        m_Scanner->IsBusy())
        return;
    const int width = texture->width(), height = texture->height();
    const auto pixels = texture->Pixels();
    m_Frame.width = width;
    m_Frame.height = height;
    // Submit swaps buffers, so m_Frame may hold an earlier frame's storage, or none at all, and is
    // sized again for each frame.
    m_Frame.pixels.resize(pixels.size());
    // A feed that arrives upside down is turned upright first: the reader does not read mirrored codes.
    if (m_Feed->videoVerticallyMirrored()) {
        // Row y is filled from row height - 1 - y: with 720 rows, row 0 comes from row 719.
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width, width,
                        m_Frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    } else {
        std::copy(pixels.begin(), pixels.end(), m_Frame.pixels.begin());
    }
    m_Scanner->Submit(m_Frame);
}

void QRCodeDecodeController::OnDestroy() {
    StopWork();
    // Destroying the scanner joins its thread, so this waits for a read still in progress.
    m_Scanner.reset();
    m_Feed.reset();
}

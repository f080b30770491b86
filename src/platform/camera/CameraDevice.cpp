/*
 * Runs a camera from Update: a start opens the source, and later updates read frames into m_Raw,
 * apply zoom and exposure, and upload the result to one reused preview texture. Starts and photo
 * requests are queued as callbacks; an update answers failed starts first, then successful ones,
 * then photos. StopRunning itself answers waiting photos with an absent texture and drops waiting
 * starts.
 */
#include "platform/camera/CameraDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"

namespace platform {

CameraDevice::CameraDevice(CameraDeviceSpec spec, std::unique_ptr<CameraFrameSource> source)
    : MediaDevice(spec.name), m_Spec(std::move(spec)), m_Source(std::move(source)) {
    m_Resolutions = m_Source->Resolutions();
    // Sources list their sizes smallest first, so the last one is the largest. A source without
    // sizes leaves both resolutions at 0 x 0, which StartRunning refuses.
    if (!m_Resolutions.empty()) {
        m_PreviewResolution = NearestResolution(m_Resolutions, {1280, 720});
        m_PhotoResolution = m_Resolutions.back();
    }
    m_ZoomRatio = m_Spec.zoomRange.min;
    // Starts with no correction, or with the nearest end of a range that excludes zero: 0.5 to 2
    // gives 0.5.
    m_ExposureBias = std::clamp(0.0f, m_Spec.exposureRange.min, m_Spec.exposureRange.max);
}

CameraDevice::~CameraDevice() {
    if (m_Running) m_Source->Close();
    engine::Object::DestroyImmediate(m_PreviewTexture.Get());
}

// On a running camera this takes effect at the next start from a stop; the open source and m_Raw
// keep their size.
void CameraDevice::PreviewResolution(Resolution asked) { m_PreviewResolution = NearestResolution(m_Resolutions, asked); }

// The size is read when photos are delivered, so a change also reaches requests that are still
// waiting.
void CameraDevice::PhotoResolution(Resolution asked) { m_PhotoResolution = NearestResolution(m_Resolutions, asked); }

void CameraDevice::FrameRate(int framesPerSecond) { m_FrameRate = std::clamp(framesPerSecond, 1, 120); }

void CameraDevice::ExposureBias(float bias) {
    m_ExposureBias = std::clamp(bias, m_Spec.exposureRange.min, m_Spec.exposureRange.max);
    m_AdjustmentChanged = true;
}

void CameraDevice::ZoomRatio(float ratio) {
    m_ZoomRatio = std::clamp(ratio, m_Spec.zoomRange.min, m_Spec.zoomRange.max);
    m_AdjustmentChanged = true;
}

void CameraDevice::SetFlashMode(FlashMode mode) { m_FlashMode = m_Spec.flashSupported ? mode : FlashMode::Off; }

void CameraDevice::TorchEnabled(bool enabled) { m_TorchEnabled = m_Spec.torchSupported && enabled; }

void CameraDevice::FocusPoint(engine::Vector2 point) {
    m_FocusPoint = {std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
}

void CameraDevice::StartRunning(StartCallback onStarted) {
    if (!m_Running) {
        if (m_PreviewResolution.width <= 0 || !m_Source->Open(m_PreviewResolution, m_FrameRate, m_Now)) {
            engine::Debug::LogError("[CameraDevice] " + Name() + " could not start");
            m_FailedStarts.push_back(std::move(onStarted));
            return;
        }
        m_Running = true;
        // A restarted camera must wait for a new frame; otherwise its callback would get the
        // picture left over from the previous run.
        m_HasFrame = false;
        m_Raw = PixelBuffer(m_PreviewResolution.width, m_PreviewResolution.height);
    }
    m_StartCallbacks.push_back(std::move(onStarted));
}

std::shared_ptr<DeviceAnswer<engine::Ref<engine::Texture2D>>> CameraDevice::StartRunning() {
    auto [answer, complete] = DeviceAnswer<engine::Ref<engine::Texture2D>>::Make();
    StartRunning(complete);
    return answer;
}

void CameraDevice::StopRunning() {
    if (!m_Running) return;
    m_Source->Close();
    m_Running = false;
    m_HasFrame = false;
    m_StartCallbacks.clear();
    // Photos asked of a camera that stops get nothing rather than waiting for ever.
    auto photos = std::move(m_PhotoCallbacks);
    // The camera is already stopped and the list empty when the callbacks run, so one that starts
    // the camera or asks for another photo does not disturb this loop.
    m_PhotoCallbacks.clear();
    for (auto& onCaptured : photos)
        if (onCaptured) onCaptured({});
}

void CameraDevice::CapturePhoto(PhotoCallback onCaptured) { m_PhotoCallbacks.push_back(std::move(onCaptured)); }

std::shared_ptr<DeviceAnswer<engine::Ref<engine::Texture2D>>> CameraDevice::CapturePhoto() {
    auto [answer, complete] = DeviceAnswer<engine::Ref<engine::Texture2D>>::Make();
    CapturePhoto(complete);
    return answer;
}

void CameraDevice::Update(double now) {
    m_Now = now;
    if (!m_FailedStarts.empty()) {
        // The list is moved out because a callback may try to start again; if that fails too, it
        // is answered on the next update.
        auto failed = std::move(m_FailedStarts);
        m_FailedStarts.clear();
        for (auto& onStarted : failed)
            if (onStarted) onStarted({});
    }
    // The running test comes first so that a closed source is not read.
    bool fresh = m_Running && m_Source->ReadFrame(now, m_Raw);
    if (fresh) {
        m_HasFrame = true;
        ++m_FramesDelivered;
    }
    // A zoom or exposure change shows at once, also on a feed that sends no new frame.
    if (fresh || (m_HasFrame && m_AdjustmentChanged)) {
        // Without zoom or exposure the frame goes to the texture as it is: no third full-size copy.
        if (m_ZoomRatio <= 1.0f && m_ExposureBias == 0.0f) {
            m_Preview = PixelBuffer();
            UploadPreview(m_Raw);
        } else {
            if (m_Preview.width != m_Raw.width || m_Preview.height != m_Raw.height)
                m_Preview = PixelBuffer(m_Raw.width, m_Raw.height);
            Adjust(m_Raw, m_Preview);
            UploadPreview(m_Preview);
        }
        m_AdjustmentChanged = false;
    }
    // A start of a camera that already runs is answered with its current picture.
    if (m_HasFrame && !m_StartCallbacks.empty()) {
        auto started = std::move(m_StartCallbacks);
        m_StartCallbacks.clear();
        for (auto& onStarted : started)
            if (onStarted) onStarted(m_PreviewTexture);
    }
    DeliverPhotos(now);
}

void CameraDevice::DeliverPhotos(double now) {
    if (m_PhotoCallbacks.empty()) return;
    if (m_Running && !m_HasFrame) return;  // wait for the first frame
    auto photos = std::move(m_PhotoCallbacks);
    m_PhotoCallbacks.clear();
    if (!m_Running) {
        engine::Debug::LogWarning("[CameraDevice] " + Name() + " is not running: no photo");
        for (auto& onCaptured : photos)
            if (onCaptured) onCaptured({});
        return;
    }
    // When the source cannot draw a still, the last raw frame is scaled to the photo size instead.
    // Zoom and exposure are applied in both cases, as in the preview.
    PixelBuffer still(m_PhotoResolution.width, m_PhotoResolution.height);
    bool rendered = m_Source->RenderStill(now, still);
    PixelBuffer photo(m_PhotoResolution.width, m_PhotoResolution.height);
    Adjust(rendered ? still : m_Raw, photo);
    // Every caller owns its photo, so each gets a texture of its own.
    for (auto& onCaptured : photos) {
        auto texture = engine::New<engine::Texture2D>(photo.width, photo.height, engine::TextureFormat::RGBA32, false);
        texture->Name(Name() + " photo");
        texture->SetPixels32(photo.pixels);
        texture->Apply(false);
        if (onCaptured) onCaptured(texture);
        else engine::Object::Destroy(texture.Get());
    }
}

void CameraDevice::UploadPreview(const PixelBuffer& preview) {
    // The texture object is kept through size changes and restarts, so references handed out
    // earlier go on showing the live picture.
    if (!m_PreviewTexture) {
        m_PreviewTexture = engine::New<engine::Texture2D>(preview.width, preview.height, engine::TextureFormat::RGBA32, false);
        m_PreviewTexture->Name(Name() + " preview");
    } else if (m_PreviewTexture->width() != preview.width || m_PreviewTexture->height() != preview.height) {
        m_PreviewTexture->Reinitialize(preview.width, preview.height);
    }
    m_PreviewTexture->SetPixels32(preview.pixels);
    m_PreviewTexture->Apply(false);
}

void CameraDevice::Adjust(const PixelBuffer& raw, PixelBuffer& out) const {
    // The crop is centred: at zoom 2 a 1280 x 720 frame gives a 640 x 360 area with its corner at
    // (320, 180), which is resampled to fill the output.
    float zoom = std::max(m_ZoomRatio, 1.0f);
    float w = raw.width / zoom;
    float h = raw.height / zoom;
    if (zoom == 1.0f && raw.width == out.width && raw.height == out.height)
        out.pixels = raw.pixels;
    else
        ResampleInto(raw, (raw.width - w) / 2, (raw.height - h) / 2, w, h, out);
    if (m_ExposureBias == 0.0f) return;
    float gain = std::exp2(m_ExposureBias);
    std::uint8_t table[256];
    // Each bias step of 1 doubles or halves a channel: at +1, 100 becomes 200 and 200 is capped at
    // 255; at -1, 100 becomes 50. The table works this out once per level rather than for every
    // pixel, and alpha is left alone.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(std::min(255.0f, std::round(i * gain)));
    for (engine::Color32& p : out.pixels) {
        p.r = table[p.r];
        p.g = table[p.g];
        p.b = table[p.b];
    }
}

}  // namespace platform

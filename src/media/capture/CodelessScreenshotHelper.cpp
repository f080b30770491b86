/*
 * Turns the stored settings into calls on the shared ScreenshotHelper and saves what comes back.
 * Capture picks the source and passes a callback; the picture arrives later in Save, which writes
 * it and then clears the helper's textures. A burst is a routine that calls Capture at intervals,
 * with m_Bursting telling whether m_Burst is still running.
 */
#include "media/capture/CodelessScreenshotHelper.h"

#include <algorithm>

#include "engine/core/Waits.h"

// Rebuilds the list only; the selected camera stays as it was.
void CodelessScreenshotHelper::FindCameras() {
    m_Cameras.clear();
    for (engine::Camera* camera : engine::Camera::allCameras()) m_Cameras.emplace_back(camera);
}

void CodelessScreenshotHelper::SetCamera(int index) {
    if (m_Cameras.empty()) FindCameras();
    // With no cameras the selection is left alone. The check also protects the clamp, whose upper
    // bound would be -1. With three cameras, index 7 selects the last and -1 the first.
    if (m_Cameras.empty()) return;
    m_SelectedCamera = m_Cameras[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(m_Cameras.size()) - 1))];
}

void CodelessScreenshotHelper::Capture() {
    if (!isActiveAndEnabled()) return;
    // The picture arrives after this call has returned, so the callback checks that the component
    // still exists before saving.
    engine::Ref<CodelessScreenshotHelper> self(this);
    auto save = [self](engine::Texture2D* texture) {
        if (self) self->Save(texture);
    };
    if (m_CaptureSourceIndex != 0) {
        if (!m_SelectedCamera) SetCamera(0);
        // Level and mode are settings of the shared helper, not arguments of the capture, so they
        // are set before the request and remain in force after it.
        ScreenshotHelper::AntiAliasingLevel(m_AntiAliasingLevel);
        ScreenshotHelper::SetRenderMode(m_RenderMode);
        ScreenshotHelper::iCaptureWithCamera(m_SelectedCamera.Get(), m_ImageScale, save);
    } else if (!m_IsFullscreen && m_Width > 0 && m_Height > 0) {
        ScreenshotHelper::iCapture(m_ScreenPosition, {static_cast<float>(m_Width), static_cast<float>(m_Height)}, save);
    } else {
        ScreenshotHelper::iCaptureScreen(save);
    }
}

void CodelessScreenshotHelper::Save(engine::Texture2D* texture) {
    m_SavePath = FilePathName::Instance().SaveTextureAs(texture, m_SaveDirectory, m_OptionalSubFolder,
                                                        m_SaveFormat == SaveFormat::JPG, m_OptionalFileNameWithoutExtension);
    // Runs only after the file is written, because it destroys the texture. The first argument,
    // false, keeps the listeners.
    ScreenshotHelper::iClear(false, true);
}

void CodelessScreenshotHelper::BurstCapture() {
    // A running burst is stopped before its handle is overwritten, so two bursts never run side by
    // side.
    if (m_Bursting) StopRoutine(m_Burst);
    m_Burst = StartRoutine(Burst());
}

engine::Routine CodelessScreenshotHelper::Burst() {
    m_Bursting = true;
    m_BurstState = "On Going..";
    // The count is read on each pass, so changing it affects a running burst. The progress counts
    // requests made, not files saved. The wait also follows the last picture: 10 pictures at 0.1
    // seconds keep the burst running for about one second.
    for (int taken = 1; taken <= m_BurstCount; ++taken) {
        Capture();
        m_BurstProgress = std::to_string(taken) + " / " + std::to_string(m_BurstCount);
        co_await engine::WaitForSeconds{m_BurstInterval};
    }
    m_Bursting = false;
    m_BurstState = "Stopped";
}

void CodelessScreenshotHelper::StopBurstCapture() {
    // Without this check, a second stop would append the suffix to the progress text again.
    if (!m_Bursting) return;
    StopRoutine(m_Burst);
    // The stopped routine doesn't reach its own closing lines, so the flag and state are set here.
    m_Bursting = false;
    m_BurstProgress += " (Manually Stopped)";
    m_BurstState = "Stopped";
}

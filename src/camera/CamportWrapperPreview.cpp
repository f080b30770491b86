// The camera object's preview: quality presets, resolutions and their searches, fitting the
// preview, and the save ratios found from the screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "camera/CamportWrapper.h"
#include "engine/Debug.h"
#include "engine/core/Waits.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "foundation/DebugManager.h"

// Sorted by width, then height. _ResolutionSearch takes only the first part of the list for some
// cameras, so an entry added or moved shifts where those searches stop: of these 69 entries, the
// 34th is 2560 x 1440 and the 54th 3264 x 3264.
std::vector<engine::Vector2> CamportWrapper::CommonResolutions() {
    return {{640, 480},   {720, 480},   {720, 720},   {800, 600},   {960, 540},   {960, 640},   {960, 720},
            {960, 960},   {1024, 768},  {1024, 1024}, {1088, 1088}, {1280, 720},  {1280, 800},  {1280, 960},
            {1280, 1280}, {1440, 900},  {1440, 1080}, {1536, 864},  {1536, 960},  {1536, 1024}, {1536, 1152},
            {1536, 1536}, {1600, 900},  {1600, 1200}, {1600, 1600}, {1920, 1080}, {1920, 1200}, {1920, 1280},
            {1936, 1936}, {2048, 1152}, {2048, 1280}, {2048, 1536}, {2048, 2048}, {2560, 1440}, {2560, 1600},
            {2560, 2560}, {2592, 1936}, {2880, 1600}, {2880, 1800}, {2880, 1920}, {2880, 2160}, {2880, 2880},
            {2976, 2976}, {3000, 2000}, {3088, 2320}, {3200, 1800}, {3200, 2000}, {3200, 2400}, {3200, 3200},
            {3264, 1836}, {3264, 2040}, {3264, 2176}, {3264, 2448}, {3264, 3264}, {3840, 2160}, {3840, 2400},
            {3840, 2560}, {3840, 2880}, {3984, 2988}, {4032, 2268}, {4032, 2688}, {4032, 3024}, {4032, 4032},
            {5120, 5120}, {5312, 2988}, {5312, 3320}, {5312, 3984}, {5312, 5312}, {6400, 6400}};
}

// Steps to the next option and wraps at the end: with six options, 5 is followed by 0. An option
// of -1, which _SetScreenRatio leaves when the first entry matches, leads to 0.
engine::Vector2 CamportWrapper::NextSaveResolutionRatio() {
    if (SaveResolutionRatios.empty()) return CurrentSaveResolutionRatio;
    CurrentSaveRatioOption = (CurrentSaveRatioOption + 1) % static_cast<int>(SaveResolutionRatios.size());
    // The remainder of a negative number is negative in C++, so an option below -1 would otherwise
    // become a huge index.
    if (CurrentSaveRatioOption < 0) CurrentSaveRatioOption = 0;
    CurrentSaveResolutionRatio = SaveResolutionRatios[static_cast<std::size_t>(CurrentSaveRatioOption)];
    return CurrentSaveResolutionRatio;
}

// An index outside the list changes nothing; the caller gets the ratio already in use.
engine::Vector2 CamportWrapper::SetSaveResolutionRatio(int index) {
    if (index >= 0 && index < static_cast<int>(SaveResolutionRatios.size())) {
        CurrentSaveRatioOption = index;
        CurrentSaveResolutionRatio = SaveResolutionRatios[static_cast<std::size_t>(index)];
    }
    return CurrentSaveResolutionRatio;
}

// Finds the save ratio that fits the screen, as height over width, and adds it to the options if
// none is close enough.
engine::Routine CamportWrapper::_SetScreenRatio() {
    co_await engine::WaitForSeconds{1.0f};
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (width <= 0 || height <= 0) {
        engine::Debug::LogWarning("[CamportWrapper] The screen has no size; no save ratio of its own");
        co_return;
    }
    // The fraction in lowest terms: a screen 1080 wide and 1920 high gives 16 : 9. It stays the
    // current ratio even when a listed option matches below.
    const engine::Vector2 reduced = Common::MixedNumber(0, height, width).GetImproperFraction();
    CurrentSaveResolutionRatio = reduced;
    const float screenRatio = static_cast<float>(height) / static_cast<float>(width);
    int match = -1;
    for (std::size_t i = 0; i < SaveResolutionRatios.size(); ++i) {
        const engine::Vector2 option = SaveResolutionRatios[i];
        // The tolerance lets sizes that are slightly off count as the usual ratio: 1366 by 768 is
        // 1.7786, within 0.012 of 16 : 9 at 1.7778. The first option that fits wins.
        if (std::fabs(screenRatio - option.x / option.y) < 0.012f) {
            match = static_cast<int>(i);
            break;
        }
    }
    if (match < 0) {
        // Screens whose ratio reduces to 8 : 5 or 7 : 3 are known by their usual names.
        const float r = reduced.x / reduced.y;
        // A screen 1600 wide and 2560 high reduces to 8 : 5, which is 1.6, and is listed as 16 :
        // 10. A ratio matching none of these four is added in its reduced form.
        if (std::fabs(r - 1.6f) < 0.001f) CurrentSaveResolutionRatio = {16, 10};
        else if (std::fabs(r - 0.625f) < 0.001f) CurrentSaveResolutionRatio = {10, 16};
        else if (std::fabs(r - 7.0f / 3.0f) < 0.001f) CurrentSaveResolutionRatio = {21, 9};
        else if (std::fabs(r - 3.0f / 7.0f) < 0.001f) CurrentSaveResolutionRatio = {9, 21};
        SaveResolutionRatios.push_back(CurrentSaveResolutionRatio);
        match = static_cast<int>(SaveResolutionRatios.size()) - 1;
    }
    // One before the match, so that the screen's next NextSaveResolutionRatio selects it.
    CurrentSaveRatioOption = match - 1;
    // Called before the default is taken: if the listener moves on with NextSaveResolutionRatio,
    // the option it selects becomes DefaultScreenRatio.
    if (OnSetScreenRatio) OnSetScreenRatio();
    DefaultScreenRatio = CurrentSaveResolutionRatio;
}

// Counts the request before its routine starts, so that several requests close together end in a
// single restart of the preview.
void CamportWrapper::SetPreviewQuality(int quality, float delay) {
    setPreviewCounter += 1;
    StartRoutine(_SetPreviewQuality(quality, delay));
}

// Each routine takes itself off the counter after its wait, and only the one that brings it to
// zero acts. With two requests waiting, the first to wake leaves 1 and does nothing; the second
// leaves 0 and applies its own quality. So the request whose wait ends last decides, not
// necessarily the one made last.
engine::Routine CamportWrapper::_SetPreviewQuality(int quality, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    setPreviewCounter -= 1;
    if (setPreviewCounter <= 0) {
        setPreviewCounter = 0;
        if (!presetPreviewResolutions.empty()) {
            const int last = static_cast<int>(presetPreviewResolutions.size()) - 1;
            // A quality outside the presets takes the nearest end: with three presets, 7 selects
            // index 2 and -1 selects index 0.
            const engine::Vector2Int preset = presetPreviewResolutions[static_cast<std::size_t>(std::clamp(quality, 0, last))];
            SetPreviewResolution({static_cast<float>(preset.x), static_cast<float>(preset.y)});
        }
        // The preview restarts even when there are no presets and the resolution was left alone.
        ReStartPreview(false);
    }
    co_await engine::NextFrame{};
}

// Returns the resolution read back from the camera, which may differ from the one asked for;
// _ResolutionSearch relies on this to learn what is supported. Zero by zero means there is no
// active camera.
engine::Vector2 CamportWrapper::SetPreviewResolution(engine::Vector2 resolution) {
    auto camera = ActiveCamera();
    if (!camera) return {0, 0};
    waitNextFrame = true;
    camera->PreviewResolution({static_cast<int>(resolution.x), static_cast<int>(resolution.y)});
    const platform::Resolution chosen = camera->PreviewResolution();
    return {static_cast<float>(chosen.width), static_cast<float>(chosen.height)};
}

engine::Vector2 CamportWrapper::SetPhotoResolution(engine::Vector2 resolution) {
    // The other two capture methods take their picture from the screen or the rig camera, so the
    // device's photo resolution does not apply to them.
    if (photoCaptureType != PhotoCaptureMethod::Camport) return {0, 0};
    auto camera = ActiveCamera();
    if (!camera) return {0, 0};
    camera->PhotoResolution({static_cast<int>(resolution.x), static_cast<int>(resolution.y)});
    const platform::Resolution chosen = camera->PhotoResolution();
    return {static_cast<float>(chosen.width), static_cast<float>(chosen.height)};
}

// Measures the texture itself rather than the resolution set on the camera, and gives zero by zero
// while there is no texture.
engine::Vector2 CamportWrapper::GetPreviewResolution_Wrapper() const {
    if (!previewTexture) return {0, 0};
    return {static_cast<float>(previewTexture->width()), static_cast<float>(previewTexture->height())};
}

void CamportWrapper::SetFramerate(int framesPerSecond) {
    if (auto camera = ActiveCamera()) camera->FrameRate(framesPerSecond);
}

// Zero stands for no active camera, here and in VerticalFOV.
float CamportWrapper::HorizontalFOV() {
    auto camera = ActiveCamera();
    return camera ? camera->GetFieldOfView().horizontal : 0;
}

float CamportWrapper::VerticalFOV() {
    auto camera = ActiveCamera();
    return camera ? camera->GetFieldOfView().vertical : 0;
}

void CamportWrapper::ResolutionSearch_Photo(std::function<void(engine::Vector2)> onDone) {
    StartRoutine(_ResolutionSearch(true, std::move(onDone)));
}

void CamportWrapper::ResolutionSearch_Preview(std::function<void(engine::Vector2)> onDone) {
    StartRoutine(_ResolutionSearch(false, std::move(onDone)));
}

// Asks the camera for one candidate after another and collects the distinct resolutions it reports
// back. The camera is left at its answer to the last candidate, so a caller that needs another
// resolution must set it again.
engine::Routine CamportWrapper::_ResolutionSearch(bool photo, std::function<void(engine::Vector2)> onDone) {
    const bool rear = IsRearCamera();
    const std::size_t all = commonResolutions.size();
    // Front cameras are not asked beyond 3264 x 3264, previews not beyond 2560 x 1440.
    const std::size_t count = photo ? (rear ? all : std::min<std::size_t>(54, all)) : all / 2;
    std::vector<engine::Vector2>& found = photo ? (rear ? rearPhotoResolutions : frontPhotoResolutions)
                                                : (rear ? rearPreviewResolutions : frontPreviewResolutions);
    const char* listName = photo ? (rear ? "rearPhotoResolutions" : "frontPhotoResolutions")
                                 : (rear ? "rearPreviewResolutions" : "frontPreviewResolutions");
    found.clear();
    engine::Vector2 reported{0, 0};
    // The loop runs one step past the candidates to ask for 9999 x 9999. The answer to that
    // oversized request is also the one handed to onDone.
    for (std::size_t p = 0; p <= count; ++p) {
        const engine::Vector2 candidate = p < count ? commonResolutions[p] : engine::Vector2{9999, 9999};
        reported = photo ? SetPhotoResolution(candidate) : SetPreviewResolution(candidate);
        // Different candidates can get the same answer, so each answer is kept once. Without a
        // camera, or for photos with another capture method, the list ends as a single (0, 0).
        if (std::find(found.begin(), found.end(), reported) == found.end()) found.push_back(reported);
        // One request per frame, so the search is spread out instead of holding up a single frame.
        co_await engine::WaitForEndOfFrame{};
    }
    std::string line = std::string(listName) + " (" + std::to_string(found.size()) + "): ";
    for (const engine::Vector2& entry : found)
        line += "(" + Common::NumToFloatString(entry.x) + ", " + Common::NumToFloatString(entry.y) + ") | ";
    if (photo) line = "Total Test: " + std::to_string(all) + " | " + line;
    DebugManager::Log(line, false, 1.11f);
    if (onDone) onDone(reported);
}

void CamportWrapper::SetFitPreview(std::function<void()> onComplete, bool usePreviewTextureSizeOnly, float delay) {
    StartRoutine(_SetFitPreview(std::move(onComplete), usePreviewTextureSizeOnly, delay));
}

// Sizes the image, resets its scale, runs onComplete and then refits to the texture on show. With
// no delay nothing is awaited before the last line, and _OnCapturedPhoto counts on that when it
// sets its own scale right after the call.
engine::Routine CamportWrapper::_SetFitPreview(std::function<void()> onComplete, bool usePreviewTextureSizeOnly,
                                               float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    if (rawImage) {
        engine::GameObject* preview = rawImage->gameObject();
        if (!preview->activeSelf()) preview->SetActive(true);
        engine::Vector2 size = GetPreviewResolution_Wrapper();
        // When the flag is false the camera's chosen resolution replaces the texture's size;
        // without an active camera the texture's size stands.
        if (!usePreviewTextureSizeOnly) {
            if (auto camera = ActiveCamera()) {
                const platform::Resolution chosen = camera->PreviewResolution();
                size = {static_cast<float>(chosen.width), static_cast<float>(chosen.height)};
            }
        }
        if (engine::RectTransform* rect = rawImage->rectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
        }
        rawImage->transform()->localScale({1, 1, 1});
    }
    // Runs before the refit, so a mirror window set by the callback is already in place when the
    // image is fitted.
    if (onComplete) onComplete();
    // Tested again because the callback may have changed the image or its texture. The size
    // recorded is that of the texture on show, which during a photo check is the photo and not the
    // preview.
    if (rawImage && rawImage->texture()) {
        prevWidth = rawImage->texture()->width();
        prevHeight = rawImage->texture()->height();
        RefitToCurrentTexture();
    }
    co_await engine::NextFrame{};
}

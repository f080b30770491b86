/*
 * Keeps the recording, transparency and decoding choices and passes them on to a recorder or a
 * player. The setters only store values; nothing reaches a recorder before SetUpRecorder or a
 * player before SetUpPathPlayer. WhenSavedAndImported stands apart from the stored values and ties
 * a clean-up to events of both components.
 */
#include "gif/GifEngineSettings.h"

#include <memory>
#include <string>

#include "gif/LoopkitRecorderComponent.h"

void GifEngineSettings::SetRecordSettings(bool autoAspect, int width, int height, float duration, int fps, int loop,
                                          int quality) {
    // The zero ratio makes SetUpRecorder choose the auto-aspect form; a positive ratio left from
    // an earlier call would otherwise win over autoAspect.
    SetRecordSettings(engine::Vector2{0, 0}, width, height, duration, fps, loop, quality);
    m_AutoAspect = autoAspect;
}

void GifEngineSettings::SetRecordSettings(engine::Vector2 aspectRatio, int width, int height, float duration, int fps,
                                          int loop, int quality) {
    m_AspectRatio = aspectRatio;
    m_Width = width;
    m_Height = height;
    m_Duration = duration;
    m_Fps = fps;
    m_Loop = loop;
    m_Quality = quality;
}

void GifEngineSettings::SetTransparent(engine::Color32 color, std::uint8_t transparentColorRange) {
    m_TransparentColor = color;
    m_TransparentColorRange = transparentColorRange;
    // A chosen colour and automatic detection exclude each other here, so each overload switches
    // the other off.
    m_AutoTransparent = false;
}

void GifEngineSettings::SetTransparent(bool autoDetectTransparent) {
    m_AutoTransparent = autoDetectTransparent;
    // Done for false as well, so SetTransparent(false) leaves no transparency at all; alpha 0
    // stands for no colour.
    m_TransparentColor = {0, 0, 0, 0};
}

void GifEngineSettings::ResetPlayerDecodeSettings() {
    m_Decoder = Decoder::Loopkit_QueuedThread;
    m_DecodeMode = DecodeMode::Normal;
    m_FramePickingMethod = FramePickingMethod::ContinuousFromBeginning;
    m_TargetDecodeFrameNum = -1;
    m_OptimizeMemoryUsage = true;
}

void GifEngineSettings::SetAdvancedPlayerDecodeSettings(Decoder decoder, int targetDecodeFrameNum,
                                                        FramePickingMethod framePickingMethod,
                                                        bool optimizeMemoryUsage) {
    m_Decoder = decoder;
    m_TargetDecodeFrameNum = targetDecodeFrameNum;
    m_FramePickingMethod = framePickingMethod;
    m_OptimizeMemoryUsage = optimizeMemoryUsage;
    m_DecodeMode = DecodeMode::Advanced;
}

void GifEngineSettings::SetUpRecorder(LoopkitRecorder& recorder) const {
    // The ratio counts only when both parts are above 0: 16 by 9 is used, 16 by 0 falls back to
    // m_AutoAspect.
    if (m_AspectRatio.x <= 0 || m_AspectRatio.y <= 0)
        recorder.Setup(m_AutoAspect, m_Width, m_Height, m_Fps, m_Duration, m_Loop, m_Quality);
    else
        recorder.Setup(m_AspectRatio, m_Width, m_Height, m_Fps, m_Duration, m_Loop, m_Quality);
    recorder.SetTransparent(m_TransparentColor, m_TransparentColorRange);
    recorder.SetTransparent(m_AutoTransparent);
    // The extras need a chosen colour, so they stay off after automatic detection was set, which
    // zeroes the colour.
    if (m_TransparentExtras && m_TransparentColor.a != 0) recorder.SetTransparentExtras(true, m_Width, m_Height);
    else recorder.SetTransparentExtras(false);
    recorder.SetGifRotation(m_Rotation);
}

void GifEngineSettings::SetUpPathPlayer(LoopkitPlayer& player) const {
    player.SetDecodeSettings(m_Decoder, m_DecodeMode, m_TargetDecodeFrameNum, m_FramePickingMethod,
                             m_OptimizeMemoryUsage);
}

// Runs clear once, after both a save and a load that reached progress 1 have been reported, in
// whichever order they come.
void GifEngineSettings::WhenSavedAndImported(LoopkitRecorderComponent& recorder, LoopkitPlayerComponent& player,
                                             std::function<void()> clear) {
    struct Flags {
        bool saved = false, loaded = false, cleared = false;
    };
    // Shared by both handlers, which outlive this call and must see each other's flags.
    auto flags = std::make_shared<Flags>();
    auto clearOnce = [flags, clear = std::move(clear)] {
        if (flags->cleared || !flags->saved || !flags->loaded) return;
        // Set before the call, so an event raised from within clear can't run it again; the
        // handlers stay added, and later saves or loads stop at this flag too.
        flags->cleared = true;
        clear();
    };
    recorder.OnFileSaved.Add([flags, clearOnce](int, const std::string&) {
        flags->saved = true;
        clearOnce();
    });
    player.OnLoading.Add([flags, clearOnce](float progress) {
        if (progress < 1.0f) return;
        flags->loaded = true;
        clearOnce();
    });
}

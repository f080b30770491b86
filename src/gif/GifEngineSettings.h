#pragma once

#include <cstdint>
#include <functional>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitPlayer.h"
#include "gif/LoopkitPlayerComponent.h"
#include "gif/LoopkitRecorder.h"

// What both ways into the GIF engine (Lkp and LoopkitManager) keep for the next recording and the
// next path play. Screens read and write the fields directly.
class GifEngineSettings {
public:
    using Decoder = LoopkitPlayerComponent::Decoder;
    using DecodeMode = LoopkitPlayerComponent::DecodeMode;
    using FramePickingMethod = LoopkitPlayerComponent::FramePickingMethod;

    // The size is the GIF's; autoAspect takes the camera's aspect. The aspect form replaces it.
    void SetRecordSettings(bool autoAspect, int width, int height, float duration, int fps, int loop, int quality);
    void SetRecordSettings(engine::Vector2 aspectRatio, int width, int height, float duration, int fps, int loop,
                           int quality);
    void SetTransparent(engine::Color32 color, std::uint8_t transparentColorRange);
    void SetTransparent(bool autoDetectTransparent);

    void ResetPlayerDecodeSettings();
    void SetAdvancedPlayerDecodeSettings(Decoder decoder, int targetDecodeFrameNum = -1,
                                         FramePickingMethod framePickingMethod = FramePickingMethod::ContinuousFromBeginning,
                                         bool optimizeMemoryUsage = true);
    void SetPlayerOptimization(bool enable) { m_OptimizeMemoryUsage = enable; }

    engine::Vector2 m_AspectRatio{0, 0};
    bool m_AutoAspect = true;
    int m_Width = 360;
    int m_Height = 360;
    float m_Duration = 3;
    int m_Fps = 15;
    int m_Loop = 0;
    int m_Quality = 20;
    ImageRotator::Rotation m_Rotation = ImageRotator::Rotation::None;
    engine::Color32 m_TransparentColor{0, 0, 0, 0};
    std::uint8_t m_TransparentColorRange = 0;
    bool m_AutoTransparent = false;
    bool m_TransparentExtras = false;
    Decoder m_Decoder = Decoder::Loopkit_QueuedThread;
    DecodeMode m_DecodeMode = DecodeMode::Normal;
    FramePickingMethod m_FramePickingMethod = FramePickingMethod::ContinuousFromBeginning;
    int m_TargetDecodeFrameNum = -1;
    bool m_OptimizeMemoryUsage = true;

protected:
    // A new recorder made as these settings say.
    void SetUpRecorder(LoopkitRecorder& recorder) const;
    // A path play decoded as these settings say.
    void SetUpPathPlayer(LoopkitPlayer& player) const;
    // Calls clear once, when the recorder's GIF is saved and the player has loaded all its frames.
    static void WhenSavedAndImported(LoopkitRecorderComponent& recorder, LoopkitPlayerComponent& player,
                                     std::function<void()> clear);
};

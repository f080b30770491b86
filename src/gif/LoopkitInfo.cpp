/*
 * Reads a GIF once through the inherited loading code and then destroys its own object. The
 * first-frame form ends from a handler on OnFirstFrame, the summary form from its load callback,
 * and a failure from _OnPlayFailed.
 */
#include "gif/LoopkitInfo.h"

#include "engine/core/GameObject.h"

void LoopkitInfo::GetInfo(const std::string& path, std::function<void(const FirstGifFrame&)> onFirstFrame,
                          Decoder decoder_) {
    OnFirstFrame.Set(std::move(onFirstFrame));
    // Added after the caller's handler, so that the frame is handed over before End clears it.
    OnFirstFrame.Add([this](const FirstGifFrame&) { End(); });
    // With preset settings the decoder argument is ignored.
    if (!UsePresetSettings) {
        decoder = decoder_;
        decodeMode = DecodeMode::Advanced;
        framePickingMethod = FramePickingMethod::ContinuousFromBeginning;
        targetDecodeFrameNum = 1;
        optimizeMemoryUsage = true;
    }
    LoadGifFromUrl(path);
    loadPath = path;
}

void LoopkitInfo::GetInfo(const std::string& path, OnSummary onSummary) {
    m_OnSummary = std::move(onSummary);
    StartRoutine(LoadGifRoutine(path, [this](Bytes bytes) {
        LoopkitDecoder reader;
        const std::optional<LoopkitDecoder::GifInfo> info = reader.GetGifInfo(*bytes);
        const OnSummary onSummary = std::move(m_OnSummary);
        m_OnSummary = nullptr;
        // The callback was moved to a local first, because End destroys the object that holds the
        // member.
        End();
        if (onSummary) onSummary(info);
    }));
    loadPath = path;
}

void LoopkitInfo::_OnPlayFailed() {
    const OnSummary onSummary = std::move(m_OnSummary);
    m_OnSummary = nullptr;
    End();
    if (onSummary) onSummary(std::nullopt);
}

void LoopkitInfo::End() {
    Clear(true, true);
    engine::Object::Destroy(gameObject());
}

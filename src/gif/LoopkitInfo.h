#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gif/LoopkitPlayerComponent.h"

// A player that shows nothing: it decodes just enough of a GIF to report its first frame or its
// summary, then clears itself and destroys its object. A load or decode that fails ends it too:
// the summary form then calls back with no summary, the first-frame form stays silent.
class LoopkitInfo : public LoopkitPlayerComponent {
public:
    using OnSummary = std::function<void(const std::optional<LoopkitDecoder::GifInfo>& info)>;

    // Decodes one frame.
    void GetInfo(const std::string& path, std::function<void(const FirstGifFrame&)> onFirstFrame,
                 Decoder decoder = Decoder::Loopkit_QueuedThread);
    // Reads the summary; nothing is decoded into frames.
    void GetInfo(const std::string& path, OnSummary onSummary);

protected:
    void Update() override { ThreadsUpdate(); }
    void _OnFrameReady(const std::shared_ptr<GifTexture>&, bool) override {}
    void _OnPlayFailed() override;

private:
    void End();

    OnSummary m_OnSummary;
};

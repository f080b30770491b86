#include "gif/LoopkitRecorderLiveEncode.h"

#include <algorithm>
#include <utility>

#include "engine/core/ThreadPool.h"
#include "gif/ThreadPriority.h"
#include "imaging/texture/ImageRotate.h"

namespace {

// Threads of their own below normal priority, shared by every recorder: the engine's pool draws the
// frames being recorded and must not wait behind encodes, and under load the screen comes first
// (captures that wait too long are left to the save).
engine::ThreadPool& EncodeThreads() {
    static engine::ThreadPool threads(LoopkitRecorderLiveEncode::kThreads);
    return threads;
}

}  // namespace

LoopkitRecorderLiveEncode::Look LoopkitRecorderLiveEncode::Look::Of(int x, int y, int width, int height,
                                                                    ImageRotator::Rotation rotation,
                                                                    const GifEncodeSettings& saveSettings) {
    return {x, y, width, height, rotation, GifEncodeJob::EncodedPictureSettings(saveSettings)};
}

LoopkitRecorderLiveEncode::LoopkitRecorderLiveEncode() { s_Encoders.push_back(this); }

LoopkitRecorderLiveEncode::~LoopkitRecorderLiveEncode() {
    s_Encoders.erase(std::remove(s_Encoders.begin(), s_Encoders.end(), this), s_Encoders.end());
}

void LoopkitRecorderLiveEncode::Capture(engine::RenderTexture* texture, const Look& look) {
    Drop(texture);
    if (!texture || !texture->HasPixels() || !GifEncodeJob::EncodesApart(look.settings)) return;
    if (look.width <= 0 || look.height <= 0 || look.x < 0 || look.y < 0 || look.x + look.width > texture->width() ||
        look.y + look.height > texture->height())
        return;
    if (m_Shared->waiting.load(std::memory_order_acquire) >= kMaxWaiting) return;

    // The only work on the main thread: one copy of the rectangle.
    std::vector<engine::Color32> rect;
    {
        std::lock_guard lock(m_Shared->mutex);
        if (!m_Shared->spare.empty()) {
            rect = std::move(m_Shared->spare.back());
            m_Shared->spare.pop_back();
        }
    }
    rect.resize(static_cast<std::size_t>(look.width) * static_cast<std::size_t>(look.height));
    for (int row = 0; row < look.height; ++row) {
        const auto from = std::as_const(*texture).Row(look.y + row).subspan(static_cast<std::size_t>(look.x),
                                                                          static_cast<std::size_t>(look.width));
        std::copy(from.begin(), from.end(), rect.begin() + static_cast<std::ptrdiff_t>(row) * look.width);
    }
    auto encoded = std::make_shared<GifEncodedPicture>();
    m_Entries[texture] = {texture, texture->Version(), look, encoded};
    m_Shared->waiting.fetch_add(1, std::memory_order_acq_rel);
    EncodeThreads().Submit(
        [weak = std::weak_ptr<GifEncodedPicture>(encoded), rect = std::move(rect), look, shared = m_Shared]() mutable {
            thread_local const bool lowered = (ApplyThreadPriority(ThreadPriority::BelowNormal), true);
            (void)lowered;
            if (const std::shared_ptr<GifEncodedPicture> wanted = weak.lock()) {
                const bool quarterTurn = look.rotation == ImageRotator::Rotation::Left ||
                                         look.rotation == ImageRotator::Rotation::Right;
                Frame frame;
                frame.Width = quarterTurn ? look.height : look.width;
                frame.Height = quarterTurn ? look.width : look.height;
                frame.Data = Rastel::ImageRotate::Turn(rect, look.width, look.height, look.rotation);
                wanted->Set(GifEncodeJob::EncodePicture(frame, look.settings, false));
            }
            {
                std::lock_guard lock(shared->mutex);
                if (static_cast<int>(shared->spare.size()) < kMaxWaiting) shared->spare.push_back(std::move(rect));
            }
            shared->waiting.fetch_sub(1, std::memory_order_acq_rel);
        });
}

void LoopkitRecorderLiveEncode::Drop(const engine::RenderTexture* texture) { m_Entries.erase(texture); }

void LoopkitRecorderLiveEncode::DropAll() { m_Entries.clear(); }

std::shared_ptr<GifEncodedPicture> LoopkitRecorderLiveEncode::Find(const engine::RenderTexture* texture,
                                                                   const Look& look) {
    if (!texture) return nullptr;
    for (const LoopkitRecorderLiveEncode* encoder : s_Encoders) {
        const auto found = encoder->m_Entries.find(texture);
        if (found == encoder->m_Entries.end()) continue;
        const Entry& entry = found->second;
        // The same object (not a new one at the same address), not drawn since, made alike.
        if (entry.texture.Get() == texture && entry.version == texture->Version() && entry.look == look)
            return entry.encoded;
    }
    return nullptr;
}

/*
 * Manages the pixels of render targets and recycles temporary ones. GetTemporary takes a matching
 * target out of a pool or makes a new one; ReleaseTemporary puts it back at the end and destroys
 * from the front when the pool grows too long. The pool and the active target are static, shared
 * by all callers and not locked.
 */
#include "engine/graphics/RenderTexture.h"

#include <algorithm>
#include <deque>

#include "engine/Debug.h"

namespace engine {
namespace {

// Counts idle targets only, since GetTemporary takes a target out of the pool while it is in use.
constexpr std::size_t kPoolSize = 8;

Ref<RenderTexture>& ActiveTarget() {
    static Ref<RenderTexture> target;
    return target;
}

std::deque<Ref<RenderTexture>>& Pool() {
    static std::deque<Ref<RenderTexture>> pool;
    return pool;
}

// Rounds down, so 6 becomes 4; zero and negative levels become 1.
int SupportedAntiAliasing(int level) {
    if (level >= 8) return 8;
    if (level >= 4) return 4;
    if (level >= 2) return 2;
    return 1;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_Depth(depth), m_Format(format) {
    SetSize(width, height, "RenderTexture");
}

void RenderTexture::antiAliasing(int level) { m_AntiAliasing = SupportedAntiAliasing(level); }

bool RenderTexture::Create() {
    // Existing pixels are kept, so a repeated call neither clears nor reallocates them. A zero or
    // negative size allocates nothing.
    if (!IsCreated() && width() > 0 && height() > 0) AllocatePixels();
    return IsCreated();
}

void RenderTexture::Release() { FreePixels(); }

RenderTexture* RenderTexture::active() { return ActiveTarget().Get(); }

void RenderTexture::active(RenderTexture* target) { ActiveTarget() = target; }

// The requested level is rounded as the setter rounds it; otherwise a request for 6, stored as 4,
// would never match its own released target.
bool RenderTexture::Matches(int width, int height, int depth, RenderTextureFormat format, int antiAliasing) const {
    return this->width() == width && this->height() == height && m_Depth == depth && m_Format == format &&
           m_AntiAliasing == SupportedAntiAliasing(antiAliasing);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format,
                                               int antiAliasing) {
    auto& pool = Pool();
    // Destroyed entries read as null and must go first, because the search calls Matches through
    // each remaining one.
    std::erase_if(pool, [](const Ref<RenderTexture>& entry) { return !entry; });
    auto found = std::find_if(pool.begin(), pool.end(), [&](const Ref<RenderTexture>& entry) {
        return entry->Matches(width, height, depthBuffer, format, antiAliasing);
    });
    if (found != pool.end()) {
        Ref<RenderTexture> reused = *found;
        pool.erase(found);
        return reused;
    }
    Ref<RenderTexture> made = New<RenderTexture>(width, height, depthBuffer, format);
    made->antiAliasing(antiAliasing);
    // Stays set while the target is pooled and reused, and is what ReleaseTemporary checks before
    // accepting it.
    made->m_Temporary = true;
    return made;
}

void RenderTexture::ReleaseTemporary(RenderTexture* temporary) {
    if (!temporary) return;
    if (!temporary->m_Temporary) {
        Debug::LogWarning("[RenderTexture] ReleaseTemporary: " + temporary->Name() +
                          " did not come from GetTemporary; left alone");
        return;
    }
    auto& pool = Pool();
    // A target released twice must not enter the pool twice, or two callers could be handed the
    // same pixels.
    if (std::find(pool.begin(), pool.end(), Ref<RenderTexture>(temporary)) != pool.end()) return;
    pool.emplace_back(temporary);
    while (pool.size() > kPoolSize) {
        // Destroyed before the pop, while the pool's reference can still be read.
        Object::DestroyImmediate(pool.front().Get());
        pool.pop_front();
    }
}

}  // namespace engine

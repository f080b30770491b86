#pragma once

#include "engine/Object.h"
#include "engine/graphics/Texture.h"

namespace engine {

// A render target in memory. Its pixels exist between Create and Release; drawing into it or
// reading from it creates it. The anti-aliasing level is the rasteriser's edge supersampling.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return m_Depth; }
    void depth(int bits) { m_Depth = bits; }
    RenderTextureFormat format() const { return m_Format; }
    // 1, 2, 4 or 8; other values round down to one of these.
    int antiAliasing() const { return m_AntiAliasing; }
    void antiAliasing(int level);

    // Allocates cleared pixels when not yet created; true once created.
    bool Create();
    void Release();
    bool IsCreated() const { return HasPixels(); }
    bool EnsurePixels() override { return Create(); }

    // The target of read-backs; null means the screen. A destroyed target reads as null.
    static RenderTexture* active();
    static void active(RenderTexture* target);

    // A render texture from a small pool of released ones with the same description, or a new one.
    // Its pixels are whatever the last user left.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default,
                                           int antiAliasing = 1);
    // Gives a temporary back to the pool; the pool destroys its oldest entries beyond a few.
    static void ReleaseTemporary(RenderTexture* temporary);

private:
    bool Matches(int width, int height, int depth, RenderTextureFormat format, int antiAliasing) const;

    int m_Depth;
    RenderTextureFormat m_Format;
    int m_AntiAliasing = 1;
    bool m_Temporary = false;
};

}  // namespace engine

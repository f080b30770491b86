#pragma once

#include "engine/Vector.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Whole-texture drawing on the CPU.
class Graphics {
public:
    // Draws source over the whole of dest, scaled bilinearly (point-sampled when the source's filter
    // mode is Point), through the material's shader when one is given. dest may be any texture;
    // null means the screen target. The active render target is left as it was.
    static void Blit(Texture* source, Texture* dest);
    static void Blit(Texture* source, Texture* dest, Material* material);
    // Reads the source at UV = destination UV * scale + offset.
    static void Blit(Texture* source, Texture* dest, Vector2 scale, Vector2 offset);
    static void Blit(Texture* source, Texture* dest, Material* material, Vector2 scale, Vector2 offset);

    // The screen's render target, supplied by whoever composes the screen; what a null blit
    // destination and a read-back without an active target use. A destroyed target reads as null.
    static RenderTexture* ScreenTarget();
    static void ScreenTarget(RenderTexture* target);
};

}  // namespace engine

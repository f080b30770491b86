#pragma once

namespace engine {

class BlitContext;

// Kernels the engine itself relies on, registered with the shader registry on first use.
struct BuiltinKernels {
    static constexpr const char* kBlitCopy = "Hidden/BlitCopy";
    // The plain material of sprites and lines: a main texture tinted by the vertex colour. Blits
    // through it copy.
    static constexpr const char* kSpritesDefault = "Sprites/Default";

    // The source scaled onto the destination by the source's filter mode.
    static void BlitCopy(const BlitContext& context, int rowBegin, int rowEnd);
};

}  // namespace engine

/*
 * Runs blits on the CPU. The short overloads fill in a null material or the identity transform and
 * end in the full one, which checks its textures, describes the work in a BlitContext and has the
 * chosen kernel fill the destination in parallel bands of rows. A null destination falls back to
 * the screen target, held here in a static reference.
 */
#include "engine/graphics/Graphics.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/graphics/BlitContext.h"
#include "engine/graphics/BuiltinKernels.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParallelRows.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"

namespace engine {
namespace {

Ref<RenderTexture>& Screen() {
    static Ref<RenderTexture> screen;
    return screen;
}

// A material without a shader, or a shader with an empty kernel, falls back to the plain copy. The
// looked-up copy shader can be kept in a static because registered shaders are never removed.
const ShaderKernel& KernelFor(const Material* material) {
    const Shader* shader = material ? material->shader() : nullptr;
    if (shader && shader->Kernel()) return shader->Kernel();
    static const Shader* copy = Shader::Find(BuiltinKernels::kBlitCopy);
    return copy->Kernel();
}

}  // namespace

void Graphics::Blit(Texture* source, Texture* dest) { Blit(source, dest, nullptr, Vector2::one(), Vector2::zero()); }

void Graphics::Blit(Texture* source, Texture* dest, Material* material) {
    Blit(source, dest, material, Vector2::one(), Vector2::zero());
}

void Graphics::Blit(Texture* source, Texture* dest, Vector2 scale, Vector2 offset) {
    Blit(source, dest, nullptr, scale, offset);
}

void Graphics::Blit(Texture* source, Texture* dest, Material* material, Vector2 scale, Vector2 offset) {
    if (!source) {
        Debug::LogError("[Graphics] Blit: no source texture");
        return;
    }
    if (!dest) dest = ScreenTarget();
    if (!dest) {
        Debug::LogWarning("[Graphics] Blit: no destination and no screen target is set");
        return;
    }
    // Pixels must exist before the view and the rows are taken, since a render texture allocates
    // them only here.
    source->EnsurePixels();
    if (!dest->EnsurePixels()) return;

    TextureView view = source->View();
    // Blitting a texture onto itself reads from a copy, so no row is read after it was written.
    std::vector<Color32> copy;
    if (source == dest) {
        copy.assign(source->Pixels().begin(), source->Pixels().end());
        // Only the pixel pointer changes; size, filter and wrap stay the source's. The copy has to
        // live until ParallelRows returns.
        view.pixels = copy.data();
    }
    const BlitContext context(view, dest->Rows(), scale, offset, material);
    const ShaderKernel& kernel = KernelFor(material);
    ParallelRows(dest->height(), [&](int rowBegin, int rowEnd) {
        kernel(context, rowBegin, rowEnd);
        // Each band treats just the rows its kernel has finished, so no second pass over the
        // picture is needed.
        dest->EnforceFormat(rowBegin, rowEnd);
    });
    dest->MarkChanged();
}

RenderTexture* Graphics::ScreenTarget() { return Screen().Get(); }

void Graphics::ScreenTarget(RenderTexture* target) { Screen() = target; }

}  // namespace engine

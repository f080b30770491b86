#include "engine/ui/CanvasDrawer.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/TextureBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

// Mesh effects work on a list of their own; what they leave is copied into the buffer.
void ApplyMeshEffects(const std::vector<BaseMeshEffect*>& effects, DrawBuffer& out) {
    std::vector<DrawCommand> commands{std::move(out[out.size() - 1])};
    out.RemoveLast();
    for (BaseMeshEffect* effect : effects) effect->ModifyMesh(commands);
    for (DrawCommand& command : commands) out.Add() = std::move(command);
}

}  // namespace

void DrawCanvas(Canvas& canvas, const PixelMapper& toPixel, DrawBuffer& out) {
    // Kept between frames; borrowed, so that a canvas drawn from inside another still has a list.
    static std::vector<CanvasItem> kept;
    std::vector<CanvasItem> items = std::move(kept);
    WalkCanvas(canvas, toPixel, items);
    for (const CanvasItem& item : items) {
        if (!item.drawn || item.groupAlpha <= 0) continue;
        Graphic* graphic = item.graphic;
        const Color tint = graphic->tintColor();
        if (tint.a <= 0) continue;
        const std::size_t first = out.size();
        graphic->PopulateMesh(out.Add());
        if (out[first].Empty()) {
            out.RemoveLast();
            continue;
        }
        // Copied, as an effect may change the object's components.
        std::vector<BaseMeshEffect*> effects;
        for (BaseMeshEffect* effect : graphic->gameObject()->ComponentsOfType<BaseMeshEffect>()) {
            if (effect->isActiveAndEnabled()) effects.push_back(effect);
        }
        if (!effects.empty()) ApplyMeshEffects(effects, out);
        const Matrix4x4& toWorld = graphic->transform()->localToWorldMatrix();
        const DrawTexture texture = BindTexture(graphic->DrawnTexture());
        for (std::size_t i = first; i < out.size(); ++i) {
            DrawCommand& command = out[i];
            for (DrawVertex& v : command.vertices) {
                v.position = toPixel(toWorld.MultiplyPoint3x4({v.position.x, v.position.y, 0}));
                v.color = v.color * tint;
                v.color.a *= item.groupAlpha;
            }
            command.texture = texture;
            if (item.clipped) command.IntersectClip(item.clip);
        }
    }
    kept = std::move(items);
}

}  // namespace engine

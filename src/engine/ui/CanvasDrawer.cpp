#include "engine/ui/CanvasDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextureBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace engine {

void DrawCanvas(Canvas& canvas, const PixelMapper& toPixel, DrawList& out) {
    for (const CanvasItem& item : WalkCanvas(canvas, toPixel)) {
        if (!item.drawn || item.groupAlpha <= 0) continue;
        Graphic* graphic = item.graphic;
        const Color tint = graphic->tintColor();
        if (tint.a <= 0) continue;
        std::vector<DrawCommand> commands(1);
        graphic->PopulateMesh(commands.back());
        if (commands.back().Empty()) continue;
        for (BaseMeshEffect* effect : graphic->GetComponents<BaseMeshEffect>()) {
            if (effect->isActiveAndEnabled()) effect->ModifyMesh(commands);
        }
        const Matrix4x4& toWorld = graphic->transform()->localToWorldMatrix();
        const DrawTexture texture = BindTexture(graphic->DrawnTexture());
        for (DrawCommand& command : commands) {
            for (DrawVertex& v : command.vertices) {
                v.position = toPixel(toWorld.MultiplyPoint3x4({v.position.x, v.position.y, 0}));
                v.color = v.color * tint;
                v.color.a *= item.groupAlpha;
            }
            command.texture = texture;
            if (item.clipped) command.IntersectClip(item.clip);
            out.push_back(std::move(command));
        }
    }
}

}  // namespace engine

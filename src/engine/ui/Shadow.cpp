/*
 * Puts shifted, recoloured copies of a graphic's draw command beneath it.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::AddCopy(std::vector<DrawCommand>& commands, const DrawCommand& source, Vector2 offset) const {
    DrawCommand copy = source;
    for (DrawVertex& v : copy.vertices) {
        v.position += offset;
        Color c = m_Color;
        if (m_UseGraphicAlpha) c.a *= v.color.a;
        v.color = c;
    }
    // Inserting before the last element keeps the graphic at the back, on top and ready for the
    // next effect. The list must not be empty.
    commands.insert(commands.end() - 1, std::move(copy));
}

void Shadow::ModifyMesh(std::vector<DrawCommand>& commands) const {
    if (commands.empty()) return;
    const DrawCommand graphic = commands.back();
    AddCopy(commands, graphic, m_Distance);
}

void Outline::ModifyMesh(std::vector<DrawCommand>& commands) const {
    if (commands.empty()) return;
    // A copy, because inserting can move the elements and invalidate a reference.
    const DrawCommand graphic = commands.back();
    const Vector2 d = effectDistance();
    for (Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        AddCopy(commands, graphic, offset);
    }
}

}  // namespace engine

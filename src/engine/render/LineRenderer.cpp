#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/render/TextureBinding.h"

namespace engine {

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_Positions[index] : Vector3::zero();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) m_Positions[index] = position;
}

void LineRenderer::BuildCommands(const PixelProjection& projection, DrawBuffer& out) const {
    if (m_Positions.size() < 2) return;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    // The line is built in pixels, so its width is turned from world units by the scale at its
    // first point (exact for orthographic cameras).
    // Kept between frames so that a steady line is built without allocating.
    thread_local LineShape shape;
    shape.points.clear();
    for (const Vector3& p : m_Positions) {
        Vector3 world = m_UseWorldSpace ? p : toWorld.MultiplyPoint3x4(p);
        Vector3 pixel = projection.WorldToPixel(world);
        shape.points.push_back({pixel.x, pixel.y});
    }
    Vector3 first = m_UseWorldSpace ? m_Positions[0] : toWorld.MultiplyPoint3x4(m_Positions[0]);
    float unitsPerPixel = projection.UnitsPerPixel(projection.worldToCamera.MultiplyPoint3x4(first).z);
    shape.width = m_Width;
    shape.widthMultiplier = m_WidthMultiplier / (unitsPerPixel > 0 ? unitsPerPixel : 1);
    shape.color = m_Gradient;
    shape.capVertices = m_CapVertices;
    shape.loop = m_Loop;
    shape.textureMode = m_TextureMode;
    DrawCommand& command = out.Add();
    BuildLineGeometry(shape, command);
    const Texture* shown = texture() ? texture() : material() ? material()->mainTexture() : nullptr;
    command.texture = BindTexture(shown);
    if (m_TextureMode == LineTextureMode::Tile) command.texture.repeat = true;
    if (command.Empty()) out.RemoveLast();
}

}  // namespace engine

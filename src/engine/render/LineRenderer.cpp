/*
 * Turns a line's points into a draw command, keeping the geometry built for two views so that an
 * unchanged line is not built again. BuildCommands gets the geometry for its projection from
 * Geometry, copies it into the buffer and then binds the texture, which is therefore looked up
 * afresh on each call. Cached geometry is valid only for the m_Version it was built with.
 */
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
    if (index >= 0 && index < positionCount()) Change(m_Positions[index], position);
}

// A negative count empties the line. An unchanged count does not call Changed.
void LineRenderer::positionCount(int count) {
    const std::size_t size = static_cast<std::size_t>(count < 0 ? 0 : count);
    if (size != m_Positions.size()) m_Positions.resize(size), Changed();
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { Change(m_Positions, positions); }

void LineRenderer::startWidth(float width) {
    // A new width replaces the whole curve with a straight one, dropping any keys in between; an
    // equal width leaves the curve as it is.
    if (width != startWidth()) widthCurve(AnimationCurve::Linear(0, width, 1, endWidth()));
}

void LineRenderer::endWidth(float width) {
    if (width != endWidth()) widthCurve(AnimationCurve::Linear(0, startWidth(), 1, width));
}

void LineRenderer::BuildCommands(const PixelProjection& projection, DrawBuffer& out) const {
    if (m_Positions.size() < 2) return;
    const DrawCommand& built = Geometry(projection);
    // Checked before Add, so a line without geometry, such as one whose points all coincide, puts
    // no command in the buffer.
    if (built.Empty()) return;
    // Copied into storage the buffer keeps, so a warm frame allocates nothing.
    DrawCommand& command = out.Add();
    command.vertices.assign(built.vertices.begin(), built.vertices.end());
    command.polygonSizes.assign(built.polygonSizes.begin(), built.polygonSizes.end());
    // Geometry sets m_LastBuilt, so this must be read after that call. The key lets FrameMemory
    // recognise the geometry without hashing its vertices.
    command.contentKey = m_Built[m_LastBuilt].contentKey;
    const Texture* shown = texture() ? texture() : material() ? material()->mainTexture() : nullptr;
    command.texture = BindTexture(shown);
    // Tiled u values run past 1 on a line longer than its start width.
    if (m_TextureMode == LineTextureMode::Tile) command.texture.repeat = true;
}

const DrawCommand& LineRenderer::Geometry(const PixelProjection& projection) const {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    auto same = [&](const Built& built) {
        return built.version == m_Version && built.projection.worldToCamera == projection.worldToCamera &&
               built.projection.orthographic == projection.orthographic &&
               built.projection.orthographicSize == projection.orthographicSize &&
               built.projection.fieldOfView == projection.fieldOfView && built.projection.pixelRect == projection.pixelRect &&
               (m_UseWorldSpace || built.toWorld == toWorld);
    };
    for (std::size_t i = 0; i < m_Built.size(); ++i) {
        if (same(m_Built[i])) {
            m_LastBuilt = i;
            return m_Built[i].command;
        }
    }
    // The view used least recently makes way.
    m_LastBuilt = 1 - m_LastBuilt;
    Built& built = m_Built[m_LastBuilt];
    built.version = m_Version;
    built.projection = projection;
    built.toWorld = toWorld;
    // Each rebuild needs a new key, or FrameMemory would take the new geometry for the old and
    // leave its rows undrawn.
    built.contentKey = DrawCommand::NewContentKey();
    // BuildLineGeometry appends, so the previous geometry has to go first.
    built.command.vertices.clear();
    built.command.polygonSizes.clear();

    // The line is built in pixels, so its width is turned from world units by the scale at its
    // first point (exact for orthographic cameras).
    // Kept between frames so that a changing line is built without allocating.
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
    // At 0.01 units per pixel, a multiplier of 0.2 becomes 20 pixels. A scale that is not positive
    // counts as 1, which avoids dividing by zero.
    shape.widthMultiplier = m_WidthMultiplier / (unitsPerPixel > 0 ? unitsPerPixel : 1);
    // The shape is shared by all lines built on this thread, so every field must be set here or
    // the last line's value would carry over.
    shape.color = m_Gradient;
    shape.capVertices = m_CapVertices;
    shape.loop = m_Loop;
    shape.textureMode = m_TextureMode;
    BuildLineGeometry(shape, built.command);
    return built.command;
}

}  // namespace engine

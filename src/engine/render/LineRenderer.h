#pragma once

#include <array>
#include <vector>

#include "engine/Vector.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/PixelProjection.h"
#include "engine/render/Renderer.h"
#include "engine/graphics/Texture.h"

namespace engine {

// Draws a polyline through its positions, in world space or in the object's space, with round
// joins at its turns. Its triangles are kept between frames while neither the line nor the view
// changed, so a drawing of many finished strokes builds none of them again.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    void positionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions);
    bool useWorldSpace() const { return m_UseWorldSpace; }
    void useWorldSpace(bool value) { Change(m_UseWorldSpace, value); }
    bool loop() const { return m_Loop; }
    void loop(bool value) { Change(m_Loop, value); }

    float startWidth() const { return m_Width.Evaluate(0); }
    void startWidth(float width);
    float endWidth() const { return m_Width.Evaluate(1); }
    void endWidth(float width);
    const AnimationCurve& widthCurve() const { return m_Width; }
    void widthCurve(AnimationCurve curve) { m_Width = std::move(curve), Changed(); }
    float widthMultiplier() const { return m_WidthMultiplier; }
    void widthMultiplier(float value) { Change(m_WidthMultiplier, value); }

    Color startColor() const { return m_Gradient.Evaluate(0); }
    void startColor(Color color) { colorGradient(Gradient::TwoColors(color, endColor())); }
    Color endColor() const { return m_Gradient.Evaluate(1); }
    void endColor(Color color) { colorGradient(Gradient::TwoColors(startColor(), color)); }
    const Gradient& colorGradient() const { return m_Gradient; }
    void colorGradient(Gradient gradient) { m_Gradient = std::move(gradient), Changed(); }

    int numCapVertices() const { return m_CapVertices; }
    void numCapVertices(int count) { Change(m_CapVertices, count < 0 ? 0 : count); }
    // Laid along the line by the texture mode; none takes the material's main texture, and with
    // neither the line draws its plain colours.
    Texture* texture() const { return m_Texture.Get(); }
    void texture(Texture* texture) { m_Texture = texture; }

    LineTextureMode textureMode() const { return m_TextureMode; }
    void textureMode(LineTextureMode mode) { Change(m_TextureMode, mode); }

    void BuildCommands(const PixelProjection& projection, DrawBuffer& out) const override;

private:
    // The triangles of one view of the line (a board draws each stroke for its drawing camera
    // and its magnifier), as of a change count of the line.
    struct Built {
        unsigned version = 0;
        PixelProjection projection;
        Matrix4x4 toWorld;
        DrawCommand command;
        std::uint64_t contentKey = 0;  // new with every build
    };

    void Changed() { ++m_Version; }
    template <typename T>
    void Change(T& field, T value) {
        if (!(field == value)) field = value, Changed();
    }
    const DrawCommand& Geometry(const PixelProjection& projection) const;

    unsigned m_Version = 1;
    mutable std::array<Built, 2> m_Built;
    mutable std::size_t m_LastBuilt = 0;
    std::vector<Vector3> m_Positions;
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
    AnimationCurve m_Width = AnimationCurve::Constant(0, 1, 1);
    float m_WidthMultiplier = 1;
    Gradient m_Gradient = Gradient::TwoColors(Color::white(), Color::white());
    int m_CapVertices = 0;
    Ref<Texture> m_Texture;
    LineTextureMode m_TextureMode = LineTextureMode::Stretch;
};

}  // namespace engine

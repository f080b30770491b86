#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/graphics/Texture.h"

namespace engine {

// Draws a polyline through its positions, in world space or in the object's space.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    void positionCount(int count) { m_Positions.resize(count < 0 ? 0 : count); }
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions) { m_Positions = positions; }
    bool useWorldSpace() const { return m_UseWorldSpace; }
    void useWorldSpace(bool value) { m_UseWorldSpace = value; }
    bool loop() const { return m_Loop; }
    void loop(bool value) { m_Loop = value; }

    float startWidth() const { return m_Width.Evaluate(0); }
    void startWidth(float width) { m_Width = AnimationCurve::Linear(0, width, 1, endWidth()); }
    float endWidth() const { return m_Width.Evaluate(1); }
    void endWidth(float width) { m_Width = AnimationCurve::Linear(0, startWidth(), 1, width); }
    const AnimationCurve& widthCurve() const { return m_Width; }
    void widthCurve(AnimationCurve curve) { m_Width = std::move(curve); }
    float widthMultiplier() const { return m_WidthMultiplier; }
    void widthMultiplier(float value) { m_WidthMultiplier = value; }

    Color startColor() const { return m_Gradient.Evaluate(0); }
    void startColor(Color color) { m_Gradient = Gradient::TwoColors(color, endColor()); }
    Color endColor() const { return m_Gradient.Evaluate(1); }
    void endColor(Color color) { m_Gradient = Gradient::TwoColors(startColor(), color); }
    const Gradient& colorGradient() const { return m_Gradient; }
    void colorGradient(Gradient gradient) { m_Gradient = std::move(gradient); }

    int numCapVertices() const { return m_CapVertices; }
    void numCapVertices(int count) { m_CapVertices = count < 0 ? 0 : count; }
    // Laid along the line by the texture mode; none takes the material's main texture, and with
    // neither the line draws its plain colours.
    Texture* texture() const { return m_Texture.Get(); }
    void texture(Texture* texture) { m_Texture = texture; }

    LineTextureMode textureMode() const { return m_TextureMode; }
    void textureMode(LineTextureMode mode) { m_TextureMode = mode; }

    void BuildCommands(const PixelProjection& projection, DrawBuffer& out) const override;

private:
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

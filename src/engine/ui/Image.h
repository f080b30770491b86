/*
 * Holds an image's sprite and its layout settings, which the mesh and size methods read whenever
 * they are called. The setters only store values, so a change shows the next time the geometry is
 * built.
 */
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

// Shows a sprite stretched over its rectangle, sliced by the sprite's borders, or partly filled.
class Image : public Graphic {
public:
    using Type = ImageType;
    using FillMethod = engine::FillMethod;

    Sprite* sprite() const { return m_Sprite.Get(); }
    void sprite(Sprite* sprite) { m_Sprite = sprite; }
    // The override hides the plain sprite without replacing it; clearing it with null brings that
    // sprite back.
    Sprite* overrideSprite() const { return m_Override ? m_Override.Get() : sprite(); }
    void overrideSprite(Sprite* sprite) { m_Override = sprite; }
    Type type() const { return m_Type; }
    void type(Type type) { m_Type = type; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void fillMethod(FillMethod method) { m_FillMethod = method; }
    float fillAmount() const { return m_FillAmount; }
    // Clamped to 0 to 1, so 1.5 is stored as 1 and -0.2 as 0.
    void fillAmount(float amount) { m_FillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    int fillOrigin() const { return m_FillOrigin; }
    void fillOrigin(int origin) { m_FillOrigin = origin; }
    bool fillClockwise() const { return m_FillClockwise; }
    void fillClockwise(bool value) { m_FillClockwise = value; }
    bool fillCenter() const { return m_FillCenter; }
    void fillCenter(bool value) { m_FillCenter = value; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void preserveAspect(bool value) { m_PreserveAspect = value; }

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    // The texture of the sprite in use, or null without a sprite.
    Texture* mainTexture() const override;
    void SetNativeSize() override;
    void PopulateMesh(DrawCommand& command) const override;
    // Both preferred sizes are 0 without a sprite, and for sliced or tiled images cover the
    // borders alone.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    Ref<Sprite> m_Sprite;
    Ref<Sprite> m_Override;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    // Its meaning depends on the fill method: one of two sides for linear fills, one of four
    // corners, edges or directions for radial ones.
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_FillCenter = true;
    bool m_PreserveAspect = false;
};

}  // namespace engine

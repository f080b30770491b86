#pragma once

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/DrawList.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Something drawn on a canvas: it fills its rectangle with geometry in its own local units.
// The drawn colour is color times the tint a control's transition sets, times canvas groups.
class Graphic : public Behaviour {
public:
    Color color() const { return m_Color; }
    void color(Color color) { m_Color = color; }
    // Whether pointer hit tests see it.
    bool raycastTarget() const { return m_RaycastTarget; }
    void raycastTarget(bool value) { m_RaycastTarget = value; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above it (or on its own object).
    Canvas* canvas() const;

    // The colour controls blend in on top of color (their normal, pressed and disabled looks).
    Color tintColor() const { return m_Tint; }
    void tintColor(Color tint) { m_Tint = tint; }
    // Fades the tint linearly to target over duration seconds (at once for 0); a new fade takes
    // over from wherever the last one got to. Without useAlpha the tint keeps its alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // Lands at once; the duration is accepted for the callers that pass one.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    virtual Texture* mainTexture() const { return nullptr; }
    // A material whose shader processes mainTexture before it is drawn (the picture is blitted
    // through it into a target of the graphic's own each time it is drawn); null draws it plainly.
    Material* material() const { return m_Material.Get(); }
    void material(Material* material) { m_Material = material; }
    // What is drawn: mainTexture, or that picture through the material when one with a shader is set.
    Texture* DrawnTexture();
    // Sizes the rectangle to the picture's pixels; nothing for graphics without one.
    virtual void SetNativeSize() {}
    // Appends its geometry in its own local units, colour not yet tinted.
    virtual void PopulateMesh(DrawCommand& command) const;
    // A last word on a hit that lies inside the rectangle (local point in its own units).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const { return true; }

    // Layout sizes: by default what the rectangle is now.
    virtual float minWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

protected:
    void OnDestroy() override;

private:
    Color m_Color = Color::white();
    Color m_Tint = Color::white();
    TweenHandle m_TintFade;
    bool m_RaycastTarget = true;
    Ref<Material> m_Material;
    Ref<RenderTexture> m_MaterialTarget;
};

}  // namespace engine

/*
 * Supplies what drawn elements share: finding their rectangle and canvas, fading a tint, running
 * the picture through a material, and a plain quad as the default mesh. The fades change only
 * m_Tint while PopulateMesh emits m_Color, so the two meet later, when the mesh is drawn. The
 * render target made by DrawnTexture belongs to the graphic and goes when it does.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->ComponentsOfType<RectTransform>().front() : nullptr;
}

Canvas* Graphic::canvas() const {
    // Disabled canvases are skipped, so a graphic under a disabled nested canvas gets the next
    // enabled one further up, or null.
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->ComponentsOfType<Canvas>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = m_Tint.a;
    // The old fade must stop first, or its next step would overwrite the tint set here.
    m_TintFade.Stop();
    if (duration <= 0 || target == m_Tint) {
        m_Tint = target;
        return;
    }
    TweenParams params;
    params.duration = duration;
    params.ignoreTimeScale = ignoreTimeScale;
    // The tween dies with this graphic, so the captured pointer never outlives it.
    m_TintFade = TweenEngine::Value(Ref<Object>(this), m_Tint, target, params, [this, useAlpha](Color tint) {
        // The alpha is read afresh at each step, so a CrossFadeAlpha made during such a fade
        // survives it.
        if (!useAlpha) tint.a = m_Tint.a;
        m_Tint = tint;
    });
}

Texture* Graphic::DrawnTexture() {
    Texture* picture = mainTexture();
    if (!picture || !m_Material || !m_Material->shader()) return picture;
    // A 64 by 64 target serves as long as the picture keeps that size; a 128 by 64 picture
    // replaces it.
    if (!m_MaterialTarget || m_MaterialTarget->width() != picture->width() ||
        m_MaterialTarget->height() != picture->height()) {
        if (m_MaterialTarget) Object::Destroy(m_MaterialTarget.Get());
        m_MaterialTarget = New<RenderTexture>(picture->width(), picture->height(), 0);
    }
    Graphics::Blit(picture, m_MaterialTarget.Get(), m_Material.Get());
    return m_MaterialTarget.Get();
}

void Graphic::OnDestroy() {
    if (m_MaterialTarget) Object::Destroy(m_MaterialTarget.Get());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) { m_Tint.a = alpha; }

void Graphic::PopulateMesh(DrawCommand& command) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    command.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()},
                    {0, 0, 1, 1}, m_Color);
}

}  // namespace engine

#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = m_Tint.a;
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
        if (!useAlpha) tint.a = m_Tint.a;
        m_Tint = tint;
    });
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

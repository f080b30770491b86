/*
 * Moves a nested canvas to the scene root and back, recording its placement before the move and
 * restoring it afterwards. m_Canvas marks the lifted state, so a second Lift changes nothing until
 * Return has cleared it.
 */
#include "design/output/DesignCanvasLift.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void DesignCanvasLift::Lift(engine::Canvas* canvas) {
    if (m_Canvas || !canvas || canvas->isRootCanvas()) return;
    engine::Transform* t = canvas->transform();
    m_Canvas = canvas;
    m_Parent = t->parent();
    m_Sibling = t->GetSiblingIndex();
    if (engine::RectTransform* rt = canvas->rectTransform()) m_Layout = rt->Layout();
    m_LocalPosition = t->localPosition();
    m_LocalRotation = t->localRotation();
    m_LocalScale = t->localScale();
    // As a root, the canvas places itself over its camera's view.
    t->SetParent(nullptr, false);
}

void DesignCanvasLift::Return() {
    engine::Ref<engine::Canvas> canvas = m_Canvas;
    // Cleared ahead of the exits below, so a new Lift is possible whichever way this call ends.
    m_Canvas = nullptr;
    if (!canvas) return;
    if (!m_Parent || m_Parent->gameObject()->IsDestroying()) {
        engine::Object::Destroy(canvas->gameObject());
        return;
    }
    engine::Transform* t = canvas->transform();
    // The parent comes first, as the sibling index and local values count from it.
    t->SetParent(m_Parent.Get(), false);
    t->SetSiblingIndex(m_Sibling);
    t->localRotation(m_LocalRotation);
    t->localScale(m_LocalScale);
    t->localPosition(m_LocalPosition);
    if (engine::RectTransform* rt = canvas->rectTransform()) rt->Layout(m_Layout);
    m_Parent = nullptr;
}

#pragma once

#include <string>
#include <vector>

#include "design/DFreeTransformHandler.h"
#include "design/DesignScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DTransformRectStretch.h"

namespace designtest {

// A design screen: an item layer and the "DefaultHandler" gizmo side by side over the whole
// screen, so that the screen's centre is (540, 960) in both.
struct GizmoScene : DesignScene {
    GizmoScene() {
        DFreeTransformHandler::ClearDictionaryOnAppStart();
        layer = uitest::MakeRect("ItemLayer", root, {0, 0});
        DTransformRectStretch::SetStretch(layer);
        gizmo = DFreeTransformHandler::Create("DefaultHandler", root);
        host.RunFrames(1);
    }
    ~GizmoScene() { DFreeTransformHandler::ClearDictionaryOnAppStart(); }

    engine::RectTransform* Picture(const std::string& name, engine::Vector2 size, engine::Vector2 at = {0, 0}) {
        return Panel(name, layer, size, at);
    }
    engine::RectTransform* TextItem(const std::string& name, const std::string& text, int fontSize,
                                    engine::Vector2 at = {0, 0}) {
        engine::RectTransform* rt = uitest::MakeRect(name, layer, {200, 80}, at);
        auto* t = rt->gameObject()->AddComponent<engine::Text>();
        t->text(text);
        t->fontSize(fontSize);
        return rt;
    }
    // Opens the gizmo and lets its one-frame fitting of the frame run.
    void Open(engine::RectTransform* item) {
        gizmo->SetFreeTransform(item, true, true, true);
        host.RunFrames(2);
    }
    engine::RectTransform* Frame() const { return gizmo->m_EditingFrame->rectTransform(); }
    static engine::Vector2 World(const engine::Transform* t) { return {t->position().x, t->position().y}; }

    static constexpr engine::Vector2 kCentre{540, 960};
    engine::RectTransform* layer = nullptr;
    DFreeTransformHandler* gizmo = nullptr;
};

}  // namespace designtest

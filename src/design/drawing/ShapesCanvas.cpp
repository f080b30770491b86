/*
 * Fills a container with one inactive page for each usable template in ShapesManager, on a canvas
 * that survives scene loads. Awake only decides which instance is kept. Start does the rest, so a
 * duplicate can still hand over the new scene's camera and text before it is destroyed, while the
 * kept instance builds the pages and stores each one in the manager's list.
 */
#include "design/drawing/ShapesCanvas.h"

#include "design/drawing/ShapesManager.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::Vellic::Logic {

void ShapesCanvas::Awake() {
    if (s_Instance && s_Instance.Get() != this) {
        m_Duplicate = true;
        return;
    }
    s_Instance = this;
    DontDestroyOnLoad(gameObject());
}

engine::Text* ShapesCanvas::ShapeOrder() {
    if (!shapeOrder)
        if (engine::GameObject* go = engine::GameObject::Find("ShapeOrder")) shapeOrder = go->GetComponent<engine::Text>();
    return shapeOrder.Get();
}

void ShapesCanvas::Start() {
    if (m_Duplicate) {
        ShapesCanvas* kept = s_Instance.Get();
        auto* canvas = kept ? kept->GetComponent<engine::Canvas>() : nullptr;
        if (canvas && !canvas->worldCamera()) canvas->worldCamera(engine::Camera::main());
        // The static reference may still name an earlier scene's text, so it is cleared to force a
        // new search by name.
        shapeOrder = nullptr;
        ShapeOrder();
        Destroy(gameObject());
        return;
    }
    ShapeOrder();
    MakePages();
}

void ShapesCanvas::MakePages() {
    if (!shapesContainer) {
        engine::Debug::LogError("Shapes Container is undefined");
        return;
    }
    ShapesManager* manager = ShapesManager::instance();
    if (!manager || manager->shapes.empty()) {
        engine::Debug::LogWarning("No Shapes Found in the list");
        if (!manager) return;
    }
    // Counting down keeps the remaining indices valid even if a child leaves the container at
    // once.
    for (int i = shapesContainer->childCount() - 1; i >= 0; --i) Destroy(shapesContainer->GetChild(i)->gameObject());
    for (ShapesManager::Shape& shape : manager->shapes) {
        if (!shape.gamePrefab) continue;
        engine::Ref<engine::GameObject> page = engine::Instantiate(shape.gamePrefab);
        if (!page) continue;
        if (page->Name() == "FreeArea")
            if (auto* image = page->GetComponent<engine::Image>()) image->enabled(false);
        // The parent comes first, because the local position and scale below are relative to it.
        page->transform()->SetParent(shapesContainer.Get(), false);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(page->transform())) rect->anchoredPosition({0, 0});
        page->transform()->localPosition({0, 0, 0});
        page->transform()->localScale({1, 1, 1});
        page->SetActive(false);
        shape.page = page;
        // A shape without a template is skipped above, so each template is copied once.
        shape.gamePrefab = nullptr;
    }
}

}  // namespace Nimbo::Vellic::Logic

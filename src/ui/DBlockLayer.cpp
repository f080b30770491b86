/*
 * Covers an area with images that catch touches, either as one sheet or as up to four strips
 * around an open rectangle. The static create calls load the template, stretch it over the parent
 * and pass the canvas size to SetBlockingMask, which works out the rectangles and has
 * _GetImageWithRect build one child object for each. The template holds no image of its own, so
 * both the blocking and the colour come from those children. Exit destroys the mask's object, and
 * SetDestroyTime only delays that same call.
 */
#include "ui/DBlockLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/DTopCanvas.h"

using ResourcesManager::PrefabLoader;

DBlockLayer* DBlockLayer::CreateScreenBlockingMask(engine::Transform* parentT, engine::Color maskColor) {
    // SetBlockingMask reads an all-zero rectangle as "no hole".
    return CreateScreenBlockingMask(parentT, engine::Rect{0, 0, 0, 0}, maskColor);
}

DBlockLayer* DBlockLayer::CreateScreenBlockingMask(engine::Transform* parentT, engine::Rect unblockRect,
                                                   engine::Color maskColor) {
    DBlockLayer* mask = _Create(parentT);
    DTopCanvas* top = DTopCanvas::Instance();
    // Without a top canvas there is no size to cover, so the mask comes back with no parts. The
    // result is null only when the template did not load.
    if (!mask || !top) return mask;
    mask->SetBlockingMask({0, 0, top->SizeDeltaX(), top->SizeDeltaY()}, unblockRect, maskColor);
    return mask;
}

DBlockLayer* DBlockLayer::_Create(engine::Transform* parentT) {
    auto* mask = PrefabLoader::Load<DBlockLayer>(PrefabLoader::ID::DBlockLayer_Prefab);
    if (!mask) return nullptr;
    engine::Transform* t = mask->transform();
    t->SetParent(parentT, true);
    t->localScale(engine::Vector3::one());
    t->rotation(parentT ? parentT->rotation() : engine::Quaternion::identity());
    // Anchors in opposite corners with zero offsets give the mask its parent's size and let it
    // follow when the parent is resized.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        rt->anchorMin({0, 0});
        rt->anchorMax({1, 1});
        rt->pivot({0.5f, 0.5f});
        rt->offsetMax({0, 0});
        rt->offsetMin({0, 0});
    }
    return mask;
}

void DBlockLayer::SetBlockingMask(engine::Rect M, engine::Rect U, engine::Color maskColor) {
    std::vector<engine::Image*> parts;
    if (U.x == 0 && U.y == 0 && U.width == 0 && U.height == 0) {
        parts.push_back(_GetImageWithRect(M, transform(), "MainRect1"));
    } else {
        // Moves the hole into M's coordinates, then clips it to M. With M {0, 0, 1000, 600} and U
        // {-50, 100, 200, 150}, H ends as {0, 100, 150, 150}: the width shrinks by the 50 cut off,
        // so the right edge stays at 150.
        engine::Rect H{U.x + M.x, U.y + M.y, U.width, U.height};
        if (H.x < M.x) {
            H.width -= M.x - H.x;
            H.x = M.x;
        }
        if (H.y < M.y) {
            H.height -= M.y - H.y;
            H.y = M.y;
        }
        if (H.width > M.width - (H.x - M.x)) H.width = M.width - (H.x - M.x);
        if (H.height > M.height - (H.y - M.y)) H.height = M.height - (H.y - M.y);
        // A hole wholly outside M clips to a zero or negative size, such as x 1100 in a width of
        // 1000 giving -100, and the whole area is covered.
        if (H.width <= 0 || H.height <= 0) {
            parts.push_back(_GetImageWithRect(M, transform(), "MainRect2"));
        } else {
            // The side strips take the full height and the other two only the hole's width, so no
            // two overlap and a translucent colour is not laid on twice.
            const engine::Rect around[] = {
                {M.x, M.y, H.x - M.x, M.height},
                {H.xMax(), M.y, M.xMax() - H.xMax(), M.height},
                {H.x, H.yMax(), H.width, M.yMax() - H.yMax()},
                {H.x, M.y, H.width, H.y - M.y},
            };
            const char* names[] = {"Rect L", "Rect R", "Rect T", "Rect B"};
            // A hole flush with an edge gives a strip of no thickness there, which gets no image.
            for (int i = 0; i < 4; ++i)
                if (around[i].width >= 1 && around[i].height >= 1)
                    parts.push_back(_GetImageWithRect(around[i], transform(), names[i]));
        }
    }
    for (engine::Image* part : parts) part->color(maskColor);
}

engine::Image* DBlockLayer::_GetImageWithRect(engine::Rect rect, engine::Transform* parentT, const std::string& name) {
    auto go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetParent(parentT, true);
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0.5f, 0.5f});
    // The pivot is the centre, so the position is the rectangle's middle: {150, 0, 850, 600} goes
    // to (575, 300).
    rt->anchoredPosition({rect.x + rect.width / 2, rect.y + rect.height / 2});
    rt->sizeDelta({rect.width, rect.height});
    rt->localScale(engine::Vector3::one());
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget(true);
    // Replaces the name given at construction, so parts can't be told apart by "Rect L" or
    // "MainRect1" afterwards.
    go->Name("BlockLayer");
    go->AddComponent<DBlockLayerComponent>();
    return image;
}

void DBlockLayer::SetDestroyTime(float selfDestroyTime) {
    if (selfDestroyTime < 0) return;
    Invoke("Exit", [this] { Exit(); }, selfDestroyTime);
}

void DBlockLayer::Exit() {
    if (gameObject()) Destroy(gameObject());
}

void DBlockLayer::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DBlockLayer_Prefab), [] {
        auto root = engine::New<engine::GameObject>("DBlockLayer_Prefab", std::make_unique<engine::RectTransform>());
        root->AddComponent<DBlockLayer>();
        return root;
    });
}

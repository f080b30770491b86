/*
 * Builds a menu in code whose buttons stand in rings around its centre. Create loads the template
 * and stores the capacity and distance of each ring; AddButton fills one ring after another,
 * making a layer object when one is needed, and records where each button belongs. ShowButtons and
 * HideButtons then slide all buttons between the menu's centre and those places. Setup must come
 * before AddButton, which reads the stored capacities, and the two target lists must stay equal in
 * length because Animate pairs them by index.
 */
#include "ui/DButtonMenuDynamic.h"

#include <algorithm>
#include <numeric>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/Common.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;

DButtonMenuDynamic* DButtonMenuDynamic::Create(const std::string& title, const std::vector<int>& maxBtnPerLayers,
                                               const std::vector<float>& layerDistances, engine::Transform* parentT) {
    // Both vectors are indexed by the same layer number, so a shorter one would be read past its
    // end.
    if (maxBtnPerLayers.size() != layerDistances.size()) {
        engine::Debug::LogError("Values not matched!");
        return nullptr;
    }
    auto* menu = PrefabLoader::Load<DButtonMenuDynamic>(PrefabLoader::ID::DButtonMenuDynamic_Prefab);
    if (!menu) return nullptr;
    menu->Setup(title, maxBtnPerLayers, layerDistances);
    // Centres the menu on its parent and takes over its rotation. Without a parent the menu keeps
    // the template's own transform.
    if (parentT) {
        engine::Transform* t = menu->transform();
        t->SetParent(parentT, true);
        t->rotation(parentT->rotation());
        t->localPosition(engine::Vector3::zero());
        if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->anchoredPosition({0, 0});
        t->localScale(engine::Vector3::one());
    }
    return menu;
}

void DButtonMenuDynamic::Setup(const std::string& menuTitle, const std::vector<int>& capacities,
                               const std::vector<float>& layerDistances) {
    title = menuTitle;
    maxBtnPerLayers = capacities;
    distancePerLayers = layerDistances;
    // The limit for the whole menu: capacities {4, 6, 8, 12} allow 30 buttons.
    maxButton = std::accumulate(capacities.begin(), capacities.end(), 0);
}

void DButtonMenuDynamic::AddButtons(const std::vector<std::string>& titles,
                                    const std::vector<engine::Texture2D*>& textures,
                                    const std::vector<DButton::Action>& onClickActions) {
    // A mismatch adds nothing at all. With matching lists, buttons beyond the menu's limit are
    // still dropped one by one in AddButton.
    if (titles.size() != textures.size() || titles.size() != onClickActions.size()) {
        engine::Debug::LogError("Values not matched!");
        return;
    }
    for (std::size_t i = 0; i < titles.size(); ++i) AddButton(titles[i], textures[i], onClickActions[i]);
}

// Names count from 1 while indices count from 0, so "Layer_1" uses maxBtnPerLayers[0]. The new
// layer sits at the menu's centre and goes to the end of m_Layers_RT, where AddButton looks for
// the ring being filled.
engine::RectTransform* DButtonMenuDynamic::NewLayer() {
    auto go = engine::New<engine::GameObject>("Layer_" + std::to_string(m_Layers_RT.size() + 1),
                                              std::make_unique<engine::RectTransform>());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetParent(transform(), true);
    rt->rotation(transform()->rotation());
    rt->localScale(engine::Vector3::one());
    rt->localPosition(engine::Vector3::zero());
    rt->anchoredPosition({0, 0});
    m_Layers_RT.emplace_back(rt);
    return rt;
}

void DButtonMenuDynamic::AddButton(const std::string& buttonTitle, engine::Texture2D* texture,
                                   DButton::Action onClickAction) {
    // With capacities above zero, this check also keeps the layer index below in range: while the
    // total is not reached, a full ring has another capacity after it.
    if (static_cast<int>(targetGoList.size()) >= maxButton) {
        engine::Debug::LogWarning("Buttons exceeded the total number of maxBtnPerLayers defined at Create() time");
        return;
    }
    auto* button = PrefabLoader::Load<DButton>(PrefabLoader::ID::DButton_Icon_Prefab);
    if (!button) return;
    // An empty title or a null texture leaves what the button template shows.
    button->SetTitle(buttonTitle);
    button->SetIconImage(texture);
    button->AddOnClickAction(std::move(onClickAction));
    // Counts only children that carry a DButton, so other objects in a layer take up no place.
    auto countIn = [](engine::RectTransform* layer) {
        int count = 0;
        for (int i = 0; i < layer->childCount(); ++i) count += layer->GetChild(i)->gameObject()->GetComponent<DButton>() != nullptr;
        return count;
    };
    if (m_Layers_RT.empty()) NewLayer();
    engine::RectTransform* layer = m_Layers_RT.back().Get();
    std::size_t index = m_Layers_RT.size() - 1;
    // With capacities {4, 6}, the fifth button finds four in the first ring and opens the second.
    if (countIn(layer) >= maxBtnPerLayers[index]) {
        layer = NewLayer();
        index = m_Layers_RT.size() - 1;
    }
    engine::Transform* t = button->transform();
    t->SetParent(layer, true);
    t->localScale(engine::Vector3::one());
    t->localPosition(engine::Vector3::zero());
    t->rotation(layer->rotation());
    // Counted again after attaching, so the new button is included and the first one gets k = 1
    // and angle 0. The step divides by the ring's capacity, not by its present count: the third
    // button in a ring of 6 stands at 120 degrees, and adding more never moves the earlier ones.
    const int k = countIn(layer);
    const float angle = 360.0f / static_cast<float>(maxBtnPerLayers[index]) * static_cast<float>(k - 1);
    if (button->rectTransform)
        button->rectTransform->anchoredPosition(
            Common::CalculatePosition_WithAngleDistance_UGUI(layer->anchoredPosition(), distancePerLayers[index], angle));
    // The world position is read only after the button has been put in its ring, because it is the
    // end point of the opening movement.
    targetGoList.emplace_back(button->gameObject());
    targetGoEndPosList.push_back(button->transform()->position());
}

void DButtonMenuDynamic::ShowButtons() {
    // A repeated call would restart the movement from the centre.
    if (isShow) return;
    isShow = true;
    Animate(true);
}

void DButtonMenuDynamic::HideButtons() {
    if (!isShow) return;
    isShow = false;
    Animate(false);
}

// Changes positions only: closed buttons gather at the menu's centre and stay active. The centre
// is read once, when the movement starts.
void DButtonMenuDynamic::Animate(bool show) {
    const engine::Vector3 start = transform()->position();
    engine::Ref<DButtonMenuDynamic> self(this);
    Tween::ValueTo(
        gameObject(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, 0.5f,
        [self, start](float v) {
            if (!self) return;
            const float t = std::clamp(v, 0.0f, 1.0f);
            // A destroyed button is skipped but keeps its entry, so the indices of the two lists
            // still match.
            for (std::size_t j = 0; j < self->targetGoList.size(); ++j)
                if (self->targetGoList[j])
                    self->targetGoList[j]->transform()->position(start + (self->targetGoEndPosList[j] - start) * t);
        },
        {}, 0, show ? engine::Ease::OutBounce : engine::Ease::InBounce);
}

void DButtonMenuDynamic::Test_DButtonMenuDynamic(engine::Transform* parent) {
    DButtonMenuDynamic* menu = Create("New Menu", {4, 6, 8, 12}, {150, 300, 450, 600}, parent);
    if (!menu) return;
    // Asks for more than fits: 4 + 6 + 8 + 12 gives 30 places, so from "BTN 30" on AddButton logs
    // its warning and returns.
    for (int i = 0; i < 100; ++i)
        menu->AddButton("BTN " + std::to_string(i), nullptr, DButton::Action([](DButton* b) {
                            engine::Debug::Log("BTN Clicked: " + b->Name());
                        }));
    menu->ShowButtons();
}

void DButtonMenuDynamic::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DButtonMenuDynamic_Prefab), [] {
        auto root = engine::New<engine::GameObject>("DButtonMenuDynamic_Prefab", std::make_unique<engine::RectTransform>());
        auto* menu = root->AddComponent<DButtonMenuDynamic>();
        // Layers made later are attached to the menu's own transform, beside this container and
        // not inside it.
        auto container = engine::New<engine::GameObject>("Container", std::make_unique<engine::RectTransform>());
        container->transform()->SetParent(root->transform(), false);
        menu->m_ContainerGO = container;
        return root;
    });
}

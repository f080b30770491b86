#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "ui/DButton.h"

// A button menu built in code: layers made on demand, each holding up to its capacity of icon
// buttons on a circle of its radius, bouncing out of the menu's centre.
class DButtonMenuDynamic : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_ContainerGO;
    std::vector<engine::Ref<engine::RectTransform>> m_Layers_RT;
    std::string title;
    std::vector<int> maxBtnPerLayers;
    std::vector<float> distancePerLayers;
    int maxButton = 0;
    std::vector<engine::Ref<engine::GameObject>> targetGoList;
    std::vector<engine::Vector3> targetGoEndPosList;
    bool isShow = false;

    // Null, with "Values not matched!", when the two lists differ in length.
    static DButtonMenuDynamic* Create(const std::string& title, const std::vector<int>& maxBtnPerLayers,
                                      const std::vector<float>& layerDistances, engine::Transform* parentT = nullptr);
    void Setup(const std::string& title, const std::vector<int>& maxBtnPerLayers, const std::vector<float>& layerDistances);
    void AddButtons(const std::vector<std::string>& titles, const std::vector<engine::Texture2D*>& textures,
                    const std::vector<DButton::Action>& onClickActions);
    void AddButton(const std::string& title, engine::Texture2D* texture, DButton::Action onClickAction);
    void ShowButtons();
    void HideButtons();
    void Show() {}
    void Hide() {}
    static void Test_DButtonMenuDynamic(engine::Transform* parent);

    static void RegisterTemplate();

private:
    engine::RectTransform* NewLayer();
    void Animate(bool show);
};

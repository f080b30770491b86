/*
 * Moves a set of buttons between a common origin and their own places while fading them. Setup
 * records each button's object and world position in two parallel lists; _AnimationTo prepares the
 * objects and layers and starts a tween whose value, 0 to 1 for opening and 1 to 0 for closing,
 * drives Step. When the tween ends, the objects are switched on or off and the badges return.
 * Setup has to run first, because the other calls work on the lists it fills. IsShow holds the
 * state aimed for, not whether the movement has finished.
 */
#include "ui/DButtonMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "ui/AudioPlayer.h"
#include "ui/Tween.h"

void DButtonMenu::Start() {
    // With m_AutoStart off, the owner has to call Setup before using the menu.
    if (m_AutoStart) Setup(true);
}

float DButtonMenu::_GetUIAngle(engine::DeviceOrientation orientation) {
    switch (orientation) {
        case engine::DeviceOrientation::PortraitUpsideDown: return 180;
        case engine::DeviceOrientation::LandscapeLeft: return -90;
        case engine::DeviceOrientation::LandscapeRight: return 90;
        // Covers upright and every orientation with no turn of its own, such as a device lying
        // flat.
        default: return 0;
    }
}

void DButtonMenu::Setup(bool hideButtonsAtStart) {
    // A second run would append every button to the lists again.
    if (_hasSetup) return;
    _hasSetup = true;
    if (m_BtnPositionType == ButtonPositionType::AroundWithAngleDistance) {
        auto ring = [](const std::vector<engine::Ref<DButton>>& layer, engine::RectTransform* centre, float distance) {
            if (!centre || layer.empty()) return;
            // The step comes from the list length with null entries included, so a missing button
            // leaves a gap. Four entries stand at 0, 90, 180 and 270 degrees.
            const float n = static_cast<float>(layer.size());
            for (std::size_t i = 0; i < layer.size(); ++i) {
                if (!layer[i]) continue;
                auto* rt = dynamic_cast<engine::RectTransform*>(layer[i]->transform());
                if (rt)
                    rt->anchoredPosition(Common::CalculatePosition_WithAngleDistance_UGUI(
                        centre->anchoredPosition(), distance, 360.0f / n * static_cast<float>(i)));
            }
        };
        ring(m_Buttons_L1, m_Layer1_RT.Get(), m_Distance_L1);
        ring(m_Buttons_L2, m_Layer2_RT.Get(), m_Distance_L2);
    }
    // Runs after the rings are laid out, since the positions read here are the places the buttons
    // fly to. Both lists grow together and must stay equal in length, because Step pairs them by
    // index.
    for (const auto* layer : {&m_Buttons_L1, &m_Buttons_L2})
        for (const auto& button : *layer) {
            if (!button) continue;
            targetGoEndPosList.push_back(button->transform()->position());
            targetGoList.emplace_back(button->gameObject());
        }
    IsShow = true;
    if (hideButtonsAtStart) {
        IsShow = false;
        // The closing tween runs on the menu's own object and Step also moves inactive buttons, so
        // they end up at the origin though hidden at once below. This first closing also fires
        // m_OnMenuOut and plays the sound.
        _AnimationTo(false);
        for (const auto& go : targetGoList)
            if (go) go->SetActive(false);
    }
}

void DButtonMenu::ShowButtons() {
    if (IsShow) return;
    IsShow = true;
    _AnimationTo(true);
}

void DButtonMenu::HideButtons() {
    if (!IsShow) return;
    IsShow = false;
    _AnimationTo(false);
}

// Always reverses the state, unlike ShowButtons and HideButtons, which ignore a call for the state
// already set. onComplete runs after the movement, and only if the menu still exists.
void DButtonMenu::ShowButtonSwitch(std::function<void()> onComplete) {
    IsShow = !IsShow;
    _AnimationTo(IsShow, std::move(onComplete));
}

void DButtonMenu::ShowButtonsInstantly() {
    IsShow = true;
    _AnimationTo(true, {}, false);
}

void DButtonMenu::HideButtonsInstantly() {
    IsShow = false;
    _AnimationTo(false, {}, false);
}

void DButtonMenu::PlayMenuInOutSound() { AudioPlayer::Play(m_MenuInOutAudioId); }

void DButtonMenu::_AnimationTo(bool isShow, std::function<void()> onComplete, bool hasAnimation) {
    // The buttons fly from the override if set, else from the main button, else from the menu
    // itself.
    const engine::Transform* origin = m_OverrideOriginTransform ? m_OverrideOriginTransform.Get()
                                      : m_MainButton            ? m_MainButton->transform()
                                                                : transform();
    const engine::Vector3 start = origin->position();
    if (isShow) {
        const float angle = m_CheckUIOrientation ? _GetUIAngle(engine::Screen::deviceOrientation()) : 0;
        for (const auto& go : targetGoList) {
            if (!go) continue;
            // Switched on before the movement so that it can be seen; on closing, the objects are
            // switched off only at the end.
            go->SetActive(true);
            if (m_CheckUIOrientation) {
                const engine::Vector3 e = go->transform()->localEulerAngles();
                go->transform()->localEulerAngles({e.x, e.y, angle});
            }
            // Badges are hidden at once for the flight and popped back by the completion callback;
            // buttons whose badge is not enabled are left alone.
            if (auto* button = go->GetComponent<DButton>()) button->SetBadgeInOut(false, false);
        }
    }
    engine::Vector3 offset;
    float sx = 1, sy = 1;
    if (m_MainButtonPositionShift && m_MainButton) {
        offset = m_MainButton->transform()->localPosition();
        // The layers open away from the side the main button is on. With the menu at x 0 and the
        // button at x 300, sx is -1 and a first-layer distance of 200 puts that layer at -200.
        sx = offset.x + transform()->localPosition().x > 0 ? -1.0f : 1.0f;
        sy = offset.y + transform()->localPosition().y > 0 ? -1.0f : 1.0f;
    }
    auto moveLayer = [](engine::RectTransform* layer, int axis, float value) {
        if (!layer) return;
        engine::Vector3 p = layer->localPosition();
        (axis == 0 ? p.x : p.y) = value;
        layer->localPosition(p);
    };
    if (m_BtnPositionType == ButtonPositionType::ColumnByLayers) {
        moveLayer(m_Layer1_RT.Get(), 0, m_Distance_L1 * sx);
        moveLayer(m_Layer2_RT.Get(), 0, m_Distance_L2 * sx);
    } else if (m_BtnPositionType == ButtonPositionType::RowByLayers) {
        moveLayer(m_Layer1_RT.Get(), 1, m_Distance_L1 * sy);
        moveLayer(m_Layer2_RT.Get(), 1, m_Distance_L2 * sy);
    }
    engine::Ref<DButtonMenu> self(this);
    auto complete = [self, isShow, onComplete = std::move(onComplete)] {
        if (!self) return;
        for (const auto& go : self->targetGoList) {
            if (!go) continue;
            go->SetActive(isShow);
            if (auto* button = go->GetComponent<DButton>()) button->SetBadgeInOut(isShow, true);
        }
        if (onComplete) onComplete();
    };
    // Without animation the completion work runs right away, with no tween, menu event or sound.
    if (!hasAnimation) {
        complete();
        return;
    }
    // The event and the sound follow as soon as the tween is started, so m_OnMenuIn and
    // m_OnMenuOut mark the beginning of the movement, not its end.
    Tween::ValueTo(
        gameObject(), isShow ? 0.0f : 1.0f, isShow ? 1.0f : 0.0f, m_AnimationTime,
        [self, start, offset](float v) {
            if (self) self->Step(v, start, offset);
        },
        complete, 0, isShow ? engine::Ease::OutQuint : engine::Ease::InQuint);
    (isShow ? m_OnMenuIn : m_OnMenuOut).Invoke();
    PlayMenuInOutSound();
}

void DButtonMenu::Step(float v, engine::Vector3 start, engine::Vector3 offset) {
    // Positions use the clamped value so that buttons never pass their ends; scale and alpha take
    // v as it comes.
    const float t = std::clamp(v, 0.0f, 1.0f);
    for (std::size_t j = 0; j < targetGoList.size(); ++j) {
        engine::GameObject* go = targetGoList[j].Get();
        if (!go) continue;
        engine::Transform* tr = go->transform();
        const engine::Vector3 recorded = targetGoEndPosList[j];
        const engine::Vector3 parent = tr->parent() ? tr->parent()->position() : engine::Vector3{};
        engine::Vector3 end = recorded + offset;
        switch (m_BtnPositionType) {
            // The recorded x dates from before _AnimationTo moved the layer, so the layer's
            // present x replaces it. With a recorded x of 100, the layer now at 200 and no offset,
            // the button goes to 200. Rows do the same with y.
            case ButtonPositionType::ColumnByLayers: end.x = parent.x + offset.x; break;
            case ButtonPositionType::RowByLayers: end.y = parent.y + offset.y; break;
            case ButtonPositionType::StayAndScale: tr->localScale({v, v, v}); break;
            default: break;
        }
        // StayAndScale buttons grow and shrink in place, so their position is left untouched.
        if (m_BtnPositionType != ButtonPositionType::StayAndScale) tr->position(start + (end - start) * t);
        if (auto* button = go->GetComponent<DButton>()) button->SetAlpha(v);
    }
}

/*
 * Applies effects by position: selecting or stepping stores the position, and ForceEffectOnOff
 * runs the closure found there. A row's closure runs removeEffectAction for the previous effect,
 * readies its filter on the main camera and ends in Applied, which leaves the row's own remover
 * for the next change. Switching off runs entry 0, so AddNoEffect has to be called before any row
 * is added.
 */
#include "camera/EffectTable.h"

#include <algorithm>

#include "camera/LenscoreCanvasCameraSwitch.h"
#include "foundation/DebugManager.h"

void EffectTable::AddNoEffect() {
    effectActionList.push_back([this] {
        if (removeEffectAction) {
            // Cleared before it runs: the filter it removes may be the last holder of anything.
            auto remove = std::move(removeEffectAction);
            removeEffectAction = {};
            remove();
        }
        m_EffectID = 0;
    });
}

void EffectTable::SetEffectByIndex(int position) {
    if (!_IsEffectEnabled || RefusesEffectSwitch()) return;
    m_EffectIndex = position;
    ForceEffectOnOff(true);
    if (position == 0) ShowEffectName("No Effect", m_EffectID);
}

void EffectTable::NextEffect() {
    if (!_IsEffectEnabled) return;
    const int count = static_cast<int>(effectActionList.size());
    // In a list of five, 4 wraps to 0.
    m_EffectIndex = m_EffectIndex + 1 >= count ? 0 : m_EffectIndex + 1;
    SetEffectByIndex(m_EffectIndex);
}

void EffectTable::PreviousEffect() {
    if (!_IsEffectEnabled) return;
    const int last = static_cast<int>(effectActionList.size()) - 1;
    // In a list of five, 0 wraps to 4; an empty list makes last -1, which max lifts to 0.
    m_EffectIndex = m_EffectIndex - 1 < 0 ? std::max(last, 0) : m_EffectIndex - 1;
    SetEffectByIndex(m_EffectIndex);
}

void EffectTable::EffectOnOff(bool on) {
    _IsEffectEnabled = on;
    ForceEffectOnOff(on);
}

// A position outside the list (an empty list, a stored position from a longer one) runs nothing.
void EffectTable::ForceEffectOnOff(bool on) {
    LenscoreCanvasCameraSwitch::TrySwitchInstance(on);
    // Switching off leaves m_EffectIndex alone, so switching on again brings back the same effect.
    const int position = on ? m_EffectIndex : 0;
    if (position >= 0 && position < static_cast<int>(effectActionList.size())) {
        // Copied: an entry may add to the list it is in.
        auto apply = effectActionList[static_cast<std::size_t>(position)];
        apply();
    }
    if (on) OnPositionApplied(m_EffectIndex);
}

void EffectTable::RemoveEffect() {
    // Runs a copy and keeps the member set, unlike entry 0; a row that follows replaces it in
    // Applied.
    if (auto remove = removeEffectAction) remove();
}

engine::GameObject* EffectTable::FilterHolder() const {
    if (!m_MainCamera) {
        DebugManager::LogWarning("[EffectTable] No rendering camera to put the effect on");
        return nullptr;
    }
    return m_MainCamera->gameObject();
}

void EffectTable::Applied(CameraFilterBase* filter, const std::string& name, const Remover& remover) {
    // PrepareFilter has filled the shared remover by now, so the copy is callable.
    removeEffectAction = *remover;
    ShowEffectName(name, m_EffectID);
    m_CameraFilterBase = filter;
}

void EffectTable::RemoveFilterOfCamera() {
    engine::GameObject* holder = m_MainCamera ? m_MainCamera->gameObject() : nullptr;
    if (!holder) return;
    if (CameraFilterBase* filter = holder->GetComponent<CameraFilterBase>()) filter->RemoveEffect();
}

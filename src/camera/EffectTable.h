#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "camera/filters/CameraFilterBase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// A list of live effects on one rendering camera, chosen by position: how a row is applied (the
// previous filter removed at once, the row's filter added and handed its values before it starts),
// how it is removed, and moving through the positions. The camera rig and the older effect switcher
// both hold one; they differ in the name shown, the refusal of a switch and what follows an applied
// position. Main thread only.
class EffectTable {
public:
    // One parameter slot of a full row; an empty name leaves the slot alone.
    struct FilterSlot {
        std::string name;
        float value = 0, defaultValue = 0, minValue = 0, maxValue = 0;
    };

    engine::Ref<engine::Camera> m_MainCamera;
    // Entry k applies position k; entry 0 is no effect.
    std::vector<std::function<void()>> effectActionList;
    std::function<void()> removeEffectAction;
    int m_EffectTotal = 0;
    int m_EffectIndex = 0;
    int m_EffectID = 0;
    engine::Ref<CameraFilterBase> m_CameraFilterBase;

    virtual ~EffectTable() = default;

    // Appends position 0: the applied effect removed, its ID cleared.
    void AddNoEffect();
    template <class Filter>
    void AddCameraFilterEffect(int id, std::string name, float value1, float value2, float value3, float value4,
                               float value5, std::string textureFileName = {});
    template <class Filter>
    void AddCameraFilterEffectFull(int id, std::string name, std::array<FilterSlot, 5> slots);

    // Refused while effects are off or a switch is refused; otherwise stores and applies the position.
    void SetEffectByIndex(int position);
    void SetCurrentEffect() { SetEffectByIndex(m_EffectIndex); }
    // Ignored while effects are off; wrap around the list.
    void NextEffect();
    void PreviousEffect();
    // Stores the flag first, so switching off may also leave camera space.
    void EffectOnOff(bool on);
    void ForceEffectOnOff(bool on);
    void RemoveEffect();
    bool IsEffectEnabled() const { return _IsEffectEnabled; }
    void OnEffectChanged(CameraFilterBase* filter) { m_CameraFilterBase = filter; }
    void SetEffectIndex(int position) { m_EffectIndex = position; }

protected:
    struct PlainRow {
        int id;
        std::string name;
        std::array<float, 5> values;
        std::string textureFileName;
    };
    struct FullRow {
        int id;
        std::string name;
        std::array<FilterSlot, 5> slots;
    };
    using Remover = std::shared_ptr<std::function<void()>>;

    virtual void ShowEffectName(const std::string& effectName, int effectID) = 0;
    // True refuses a switch by position (the rig refuses while a GIF records).
    virtual bool RefusesEffectSwitch() { return false; }
    // After ForceEffectOnOff applied the stored position.
    virtual void OnPositionApplied(int position) {}
    // Runs before every row's application (the older switcher resets its total here).
    virtual void OnApplyingRow() {}

    // The application steps; the remover is made on the row's first use and reused after.
    template <class Filter>
    void ApplyPlainRow(const PlainRow& row, const Remover& remover);
    template <class Filter>
    void ApplyFullRow(const FullRow& row, const Remover& remover);

    bool _IsEffectEnabled = true;

private:
    engine::GameObject* FilterHolder() const;
    template <class Filter>
    Filter* PrepareFilter(int id, const Remover& remover);
    void Applied(CameraFilterBase* filter, const std::string& name, const Remover& remover);
    // What a row's remover does: the filter on the camera removes itself.
    void RemoveFilterOfCamera();
};

template <class Filter>
void EffectTable::AddCameraFilterEffect(int id, std::string name, float value1, float value2, float value3,
                                        float value4, float value5, std::string textureFileName) {
    PlainRow row{id, std::move(name), {value1, value2, value3, value4, value5}, std::move(textureFileName)};
    effectActionList.push_back([this, row = std::move(row), remover = std::make_shared<std::function<void()>>()] {
        ApplyPlainRow<Filter>(row, remover);
    });
}

template <class Filter>
void EffectTable::AddCameraFilterEffectFull(int id, std::string name, std::array<FilterSlot, 5> slots) {
    FullRow row{id, std::move(name), std::move(slots)};
    effectActionList.push_back([this, row = std::move(row), remover = std::make_shared<std::function<void()>>()] {
        ApplyFullRow<Filter>(row, remover);
    });
}

template <class Filter>
Filter* EffectTable::PrepareFilter(int id, const Remover& remover) {
    static_assert(std::is_base_of_v<CameraFilterBase, Filter>, "effect rows hold camera filters");
    OnApplyingRow();
    RemoveEffect();
    engine::GameObject* holder = FilterHolder();
    if (!holder) return nullptr;
    Filter* filter = holder->GetComponent<Filter>();
    if (!filter) filter = holder->AddComponent<Filter>();
    m_EffectID = filter->ID = id;
    if (!*remover) *remover = [this] { RemoveFilterOfCamera(); };
    return filter;
}

template <class Filter>
void EffectTable::ApplyPlainRow(const PlainRow& row, const Remover& remover) {
    Filter* filter = PrepareFilter<Filter>(row.id, remover);
    if (!filter) return;
    filter->value1 = row.values[0];
    filter->value2 = row.values[1];
    filter->value3 = row.values[2];
    filter->value4 = row.values[3];
    filter->value5 = row.values[4];
    if (!row.textureFileName.empty()) filter->textureFileName = row.textureFileName;
    Applied(filter, row.name, remover);
}

template <class Filter>
void EffectTable::ApplyFullRow(const FullRow& row, const Remover& remover) {
    Filter* filter = PrepareFilter<Filter>(row.id, remover);
    if (!filter) return;
    auto copy = [](const FilterSlot& slot, bool& enable, std::string& name, float& value, float& defaultValue,
                   float& minValue, float& maxValue) {
        if (slot.name.empty()) return;
        name = slot.name;
        value = slot.value;
        defaultValue = slot.defaultValue;
        minValue = slot.minValue;
        maxValue = slot.maxValue;
        enable = true;
    };
    const auto& s = row.slots;
    CameraFilterBase& f = *filter;
    copy(s[0], f.enable1, f.name1, f.value1, f.defaultValue1, f.minValue1, f.maxValue1);
    copy(s[1], f.enable2, f.name2, f.value2, f.defaultValue2, f.minValue2, f.maxValue2);
    copy(s[2], f.enable3, f.name3, f.value3, f.defaultValue3, f.minValue3, f.maxValue3);
    copy(s[3], f.enable4, f.name4, f.value4, f.defaultValue4, f.minValue4, f.maxValue4);
    copy(s[4], f.enable5, f.name5, f.value5, f.defaultValue5, f.minValue5, f.maxValue5);
    Applied(filter, row.name, remover);
}

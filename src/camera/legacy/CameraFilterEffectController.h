#pragma once

#include "camera/EffectTable.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

// The effect switcher of an earlier camera screen, reached by nothing now. It applies its own set
// of 72 rows (EffectRowSet::Older) at once by index through the live table's application steps;
// its position list stays empty, so stepping through positions finds nothing to run. No recording
// check and no effect name shown. Main thread only.
class CameraFilterEffectController : public engine::Behaviour, public EffectTable {
public:
    static constexpr int kRowCount = 72;

    void Setup(engine::Camera* camera);
    // Index 0 to 71; any other does nothing.
    void SetCameraFilterEffect(int index);
    // RemoveEffect, and the applied ID cleared.
    void RemoveEffectAndClearID();
    CameraFilterBase* cameraFilterBase() const { return m_CameraFilterBase.Get(); }

protected:
    void ShowEffectName(const std::string&, int) override {}
    void OnApplyingRow() override { m_EffectTotal = kRowCount; }

private:
    void _SetupEffectSlider() {}
    // The rows by index, made on first use.
    std::vector<std::function<void()>> m_Rows;
};

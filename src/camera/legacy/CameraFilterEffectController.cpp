#include "camera/legacy/CameraFilterEffectController.h"

#include "camera/EffectRows.h"
#include "camera/legacy/CameraFilter_TechScreens.h"
#include "engine/core/Waits.h"

void CameraFilterEffectController::Setup(engine::Camera* camera) {
    m_MainCamera = camera;
    RegisterTechScreensShader();
    StartRoutine([](CameraFilterEffectController* controller) -> engine::Routine {
        co_await engine::WaitForSeconds{0.5f};
        controller->_SetupEffectSlider();
    }(this));
}

void CameraFilterEffectController::SetCameraFilterEffect(int index) {
    if (m_Rows.empty()) {
        // The rows are made through the table's own adders into the position list, then moved
        // aside: this switcher's list stays empty. Each row captures only this controller.
        std::vector<std::function<void()>> positions = std::move(effectActionList);
        effectActionList.clear();
        AddEffectRows(*this, EffectRowSet::Older);
        m_Rows = std::move(effectActionList);
        effectActionList = std::move(positions);
    }
    if (index < 0 || index >= static_cast<int>(m_Rows.size())) return;
    auto apply = m_Rows[static_cast<std::size_t>(index)];
    apply();
}

void CameraFilterEffectController::RemoveEffectAndClearID() {
    RemoveEffect();
    m_EffectID = 0;
}

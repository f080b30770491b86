/*
 * Input moves a target size, and the camera eases towards it. Update adds the pinch, wheel and
 * held-button steps to the static currentOrthographicSize, clamps it to cameraScope and lerps the
 * camera's real size to it. The two button methods set the direction that Update reads and switch
 * CameraDrag's panning.
 */
#include "design/drawing/CameraZoom.h"

#include <algorithm>

#include "design/drawing/CameraDrag.h"
#include "design/drawing/GameManager.h"
#include "engine/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Nimbo::Vellic::Logic {

namespace {

constexpr float kWheelRate = 1200;
constexpr float kButtonRate = 500;

void SetPanning(bool on) {
    if (auto* drag = engine::Component::FindObjectOfType<CameraDrag>()) drag->panning = on;
}

}  // namespace

void CameraZoom::Start() {
    if (!drawCamera) return;
    initialOrthographicSize = currentOrthographicSize = drawCamera->orthographicSize();
}

void CameraZoom::HoldZoomButton(bool zoomIn) {
    m_Held = zoomIn ? -1 : 1;
    SetPanning(false);
}

void CameraZoom::ReleaseZoomButton() {
    m_Held = 0;
    const GameManager* board = engine::Component::FindObjectOfType<GameManager>();
    SetPanning(board && board->currentTool && board->currentTool->feature == Tool::ToolFeature::Hand);
}

void CameraZoom::Update() {
    if (!drawCamera) return;
    if (engine::Input::touchCount() == 2 && GameManager::pointerInDrawArea) {
        const float distance = engine::Vector2::Distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
        // A negative m_PreviousPinch means there is no earlier distance, so the first frame of a
        // pinch just records one and the size does not jump. Fingers moving from 300 to 350 apart
        // give -50 * 0.01, half a unit closer.
        if (m_PreviousPinch >= 0) currentOrthographicSize += (m_PreviousPinch - distance) * factor;
        m_PreviousPinch = distance;
    } else {
        m_PreviousPinch = -1;
    }
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (enableWheelZoom && GameManager::pointerInDrawArea && wheel != 0)
        currentOrthographicSize += (wheel > 0 ? -1 : 1) * factor * kWheelRate * engine::Time::deltaTime();
    if (m_Held != 0) currentOrthographicSize += static_cast<float>(m_Held) * factor * kButtonRate * engine::Time::deltaTime();
    // The clamp is on the target, so holding a button at the limit builds up no excess that the
    // opposite button would first have to undo.
    currentOrthographicSize = std::clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
    drawCamera->orthographicSize(
        engine::Mathf::Lerp(drawCamera->orthographicSize(), currentOrthographicSize, speed * engine::Time::smoothDeltaTime()));
}

}  // namespace Nimbo::Vellic::Logic

/*
 * Turns finger gestures into calls on the MButton objects under the finger. Each gesture handler
 * runs inside Guarded and passes an action to TouchEventHandler, which collects hits camera by
 * camera through PickMButtons and decides which buttons receive it. Three lists carry state
 * between gestures: the buttons pressed by the last finger down, those picked by the latest
 * dispatch, and those picked at the previous move. Taps depend on the first, hover changes on the
 * comparison of the other two.
 */
#include "ui/iTouch.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Physics.h"

namespace {

bool Holds(const std::vector<engine::Ref<MButton>>& list, const MButton* button) {
    return std::any_of(list.begin(), list.end(), [button](const engine::Ref<MButton>& b) { return b.Get() == button; });
}

}  // namespace

void iTouch::Awake() { _instance = this; }

void iTouch::ThrowException(const std::exception& exception) { engine::Debug::LogError(exception.what()); }

// Returns true when work ran to its end. The caller's flag lets one exception through to the log
// and silences later ones, so a fault repeated on every move does not flood it.
bool iTouch::Guarded(bool& sent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& exception) {
        if (!sent) ThrowException(exception);
        sent = true;
        return false;
    }
}

void iTouch::OnEnable() {
    engine::Ref<iTouch> self(this);
    using G = engine::Gestures;
    // The order matters: OnDisable removes each listener by its position in this list.
    m_Listeners = {
        G::FingerDown.Add([self](int f, engine::Vector2 p) { if (self) self->FG_OnFingerDown(f, p); }),
        G::FingerMove.Add([self](int f, engine::Vector2 p) { if (self) self->FG_OnFingerMove(f, p); }),
        G::FingerUp.Add([self](int f, engine::Vector2 p, float held) { if (self) self->FG_OnFingerUp(f, p, held); }),
        G::LongPress.Add([self](int, engine::Vector2 p) { if (self) self->FG_OnFingerLongTap(p); }),
        G::Swipe.Add([self](int, engine::Vector2 start, engine::SwipeDirection d, float v) {
            if (self) self->FG_OnSwipe(start, d, v);
        }),
    };
}

void iTouch::OnDisable() {
    using G = engine::Gestures;
    // Covers a disable without a preceding enable, when there are no listeners to index.
    if (m_Listeners.size() != 5) return;
    G::FingerDown.Remove(m_Listeners[0]);
    G::FingerMove.Remove(m_Listeners[1]);
    G::FingerUp.Remove(m_Listeners[2]);
    G::LongPress.Remove(m_Listeners[3]);
    G::Swipe.Remove(m_Listeners[4]);
    m_Listeners.clear();
}

std::vector<engine::Ref<MButton>> iTouch::PickMButtons(engine::Camera* camera, engine::Vector2 point) {
    std::vector<engine::Ref<MButton>> picked;
    if (!camera) return picked;
    // The return inside the lambda leaves the lambda alone, so this flag tells the code after it
    // that the search ended early.
    bool importantFound = false;
    const bool picking = Guarded(sentExceptionG, [&] {
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(camera->ScreenPointToRay({point.x, point.y, 0}))) {
            MButton* button = hit.collider ? hit.collider->GetComponent<MButton>() : nullptr;
            if (!button) continue;
            if (button->important) {
                // Replaces what was gathered so far: an important button stands alone, whatever
                // its depth.
                picked = {engine::Ref<MButton>(button)};
                importantFound = true;
                return;
            }
            picked.emplace_back(button);
        }
    });
    // Drops a partial result, so a camera whose pick failed contributes no buttons while the
    // others are still asked.
    if (!picking) return {};
    if (importantFound) return picked;
    // Smallest z first, and a stable sort keeps hit order for equal depths.
    std::stable_sort(picked.begin(), picked.end(), [](const engine::Ref<MButton>& a, const engine::Ref<MButton>& b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return picked;
}

// Returns true when an important button took the event. Depth order holds within one camera;
// across cameras the order of the list decides, so a button at z 5 under the first camera precedes
// one at z 1 under the second.
bool iTouch::TouchEventHandler(const std::function<void(MButton*)>& action, engine::Vector2 point) {
    std::vector<engine::Ref<MButton>> candidates;
    for (const auto& camera : cameras)
        if (camera && camera->isActiveAndEnabled())
            for (auto& button : PickMButtons(camera.Get(), point)) candidates.push_back(button);
    const auto important = std::find_if(candidates.begin(), candidates.end(),
                                        [](const engine::Ref<MButton>& b) { return b && b->important; });
    if (important != candidates.end()) {
        action(important->Get());
        return true;
    }
    _pickedMButtons.clear();
    for (const auto& button : candidates) {
        // Tested again because the action of an earlier button may have destroyed this one.
        if (!button) continue;
        _pickedMButtons.push_back(button);
        action(button.Get());
        // With three stacked buttons of which just the first passes through, the first two get the
        // action and the third does not.
        if (!button->passThrough) break;
    }
    return false;
}

void iTouch::ClearFingerDown() {
    if (_instance) _instance->_fingerDownMButtons.clear();
}

bool iTouch::enable() { return _instance && _instance->_enable; }

void iTouch::enable(bool value) {
    if (_instance) _instance->_enable = value;
}

void iTouch::FG_OnFingerDown(int fingerIndex, engine::Vector2 position) {
    Guarded(sentExceptionA, [&] {
        // Comes before the finger test, so any new finger going down cancels a pending tap.
        ClearFingerDown();
        importantTouch = false;
        onGlobalFingerDown.Invoke(position);
        if (!IsAcceptableFinger(fingerIndex)) return;
        importantTouch = TouchEventHandler(
            [this, position](MButton* b) {
                b->FingerDown(position);
                _fingerDownMButtons.emplace_back(b);
            },
            position);
    });
}

void iTouch::FG_OnFingerUp(int fingerIndex, engine::Vector2 position, float) {
    Guarded(sentExceptionB, [&] {
        onGlobalFingerUp.Invoke();
        if (!IsAcceptableFinger(fingerIndex)) return;
        TouchEventHandler(
            [this, position](MButton* b) {
                b->FingerUp(position);
                // A tap needs press and release on the same button: pressing A, sliding to B and
                // letting go gives B FingerUp but no Tap.
                if (Holds(_fingerDownMButtons, b)) b->Tap();
            },
            position);
    });
}

void iTouch::FG_OnFingerMove(int fingerIndex, engine::Vector2 position) {
    Guarded(sentExceptionC, [&] {
        if (!IsAcceptableFinger(fingerIndex)) return;
        onGlobalFingerMove.Invoke(position);
        // Must precede the two loops, since it refreshes _pickedMButtons, which they compare with
        // the previous move.
        TouchEventHandler([position](MButton* b) { b->FingerMove(position); }, position);
        for (const auto& last : _lastPickedMButtons)
            if (last && !Holds(_pickedMButtons, last.Get()) && last->enableHover) last->Leave();
        // If the last move picked A and B and this one B and C, A gets Leave, B nothing, and C
        // Hover, provided hover is enabled on them and C is either dynamicSelect or was pressed.
        for (const auto& now : _pickedMButtons)
            if (now && !Holds(_lastPickedMButtons, now.Get()) && now->enableHover &&
                (now->dynamicSelect || Holds(_fingerDownMButtons, now.Get())))
                now->Hover();
        _lastPickedMButtons = _pickedMButtons;
    });
}

void iTouch::FG_OnFingerLongTap(engine::Vector2 position) {
    Guarded(sentExceptionD, [&] {
        TouchEventHandler(
            [](MButton* b) {
                if (!b->onLongTap) return;
                b->LongTap();
                // Empties the pressed list so that lifting the finger afterwards does not count as
                // a tap as well; a button without onLongTap keeps its tap.
                ClearFingerDown();
            },
            position);
    });
}

void iTouch::FG_OnSwipe(engine::Vector2 startPosition, engine::SwipeDirection direction, float velocity) {
    Guarded(sentExceptionA, [&] {
        // Goes to the buttons under the point where the swipe began, wherever the finger has moved
        // since.
        TouchEventHandler([direction, velocity](MButton* b) { b->Swipe(direction, velocity); }, startPosition);
    });
}

/*
 * Turns finger events into camera-screen actions in two stages. A finger-down clears the flags of
 * the previous touch, hit-tests the UI and sets new ones; the tap, finger-up and swipe handlers
 * then act on those flags instead of testing afresh what was pressed, so they depend on the
 * finger-down having run first. Update works only between finger-down and finger-up, when it
 * refreshes hover state and travel. Both hit-test paths share one pointer event and one result
 * list, so each test overwrites the results of the one before.
 */
#include "app/camera/TouchManager.h"

#include <algorithm>

#include "app/camera/AppManager_ColorPicker.h"
#include "camera/LenscoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "library/screen/GifLibrary.h"
#include "media/gallery/FileBrowser_UI.h"
#include "ui/AudioPlayer.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/DDialogManager.h"
#include "ui/DUIOnHover.h"
#include "ui/UIRaycast.h"

namespace {

constexpr int kUILayer = 5;

// Armed flags by the name of the object hit, first match wins.
enum class Armed { None, PickOK, PickCancel, RecordGIF, TakePhoto, Effect, Gallery };

// The comparison is exact and case-sensitive, so an object that is renamed no longer arms its
// action.
Armed ArmedBy(const std::string& name) {
    if (name == "Btn_PickColorOK") return Armed::PickOK;
    if (name == "Btn_PickColorCancel") return Armed::PickCancel;
    if (name == "Btn_RecordGIF") return Armed::RecordGIF;
    if (name == "Btn_TakePhoto") return Armed::TakePhoto;
    if (name == "Btn_Effect") return Armed::Effect;
    if (name == "Btn_LastThumbnail") return Armed::Gallery;
    return Armed::None;
}

}  // namespace

void TouchManager::Awake() {
    // The instance and the hover registry are set even when gestures are switched off, so widgets
    // can still register for hover.
    _instance = this;
    UIHoverRegistry::Instance(this);
    if (!EnableMouseGesture) return;
    // The handlers hold a Ref, which reads null once this object is destroyed, so a late event
    // does nothing.
    engine::Ref<TouchManager> self(this);
    // OnDestroy removes these by position, so the order here and the indices there must change
    // together.
    m_Subscriptions = {
        engine::Gestures::Tap.Add([self](int finger, engine::Vector2 at) {
            if (self) self->OnTap(finger, at);
        }),
        engine::Gestures::FingerDown.Add([self](int finger, engine::Vector2 at) {
            if (self) self->OnFingerDown(finger, at);
        }),
        engine::Gestures::FingerUp.Add([self](int finger, engine::Vector2 at, float held) {
            if (self) self->OnFingerUp(finger, at, held);
        }),
        engine::Gestures::Swipe.Add([self](int finger, engine::Vector2 from, engine::SwipeDirection direction,
                                           float velocity) {
            if (self) self->OnSwipe(finger, from, direction, velocity);
        }),
    };
}

void TouchManager::OnDestroy() {
    // Ids are only handed out per event, so each goes back to the event it came from.
    if (m_Subscriptions.size() == 4) {
        engine::Gestures::Tap.Remove(m_Subscriptions[0]);
        engine::Gestures::FingerDown.Remove(m_Subscriptions[1]);
        engine::Gestures::FingerUp.Remove(m_Subscriptions[2]);
        engine::Gestures::Swipe.Remove(m_Subscriptions[3]);
    }
    m_Subscriptions.clear();
    // Cleared only if it is still this object; a newer screen's router may already have taken the
    // registry over.
    if (UIHoverRegistry::Instance() == this) UIHoverRegistry::Instance(nullptr);
}

void TouchManager::IsGIFRecording(bool value) {
    _IsGIFRecording = value;
    if (AppManager_ColorPicker* manager = AppManager_ColorPicker::Instance()) manager->SetEffectControl(!value);
}

void TouchManager::AddOnHoverObject(engine::GameObject* target) {
    if (!target) return;
    // A second registration of the same object is ignored, which lets removal stop at the first
    // match.
    for (const auto& registered : ObjectOnHovers)
        if (registered.Get() == target) return;
    ObjectOnHovers.emplace_back(target);
    ObjectOnHoverFlags.push_back(false);
}

void TouchManager::RemoveOnHoverObject(engine::GameObject* target) {
    for (std::size_t i = 0; i < ObjectOnHovers.size(); ++i) {
        if (ObjectOnHovers[i].Get() != target) continue;
        // Flags and objects are parallel lists, so both lose the same index; otherwise later flags
        // would belong to the wrong objects.
        ObjectOnHoverFlags.erase(ObjectOnHoverFlags.begin() + static_cast<std::ptrdiff_t>(i));
        ObjectOnHovers.erase(ObjectOnHovers.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void TouchManager::ResetOnHoverFlags() {
    // Clears the flags and also tells each live object that has a hover component that it is no
    // longer hovered.
    std::fill(ObjectOnHoverFlags.begin(), ObjectOnHoverFlags.end(), false);
    for (const auto& object : ObjectOnHovers)
        if (object)
            if (auto* hover = object->GetComponent<DUIOnHover>()) hover->OnHover(false);
}

std::vector<engine::GameObject*> TouchManager::GetUIObjectRayHits() {
    // Uses the pointer's current position, so the answer can differ from what lay under the finger
    // when it went down.
    const engine::Vector3 pointer = engine::Input::mousePosition();
    UIRaycast::At({pointer.x, pointer.y}, cursor, objectsHit);
    std::vector<engine::GameObject*> hits;
    hits.reserve(objectsHit.size());
    for (const auto& hit : objectsHit)
        if (hit.gameObject) hits.push_back(hit.gameObject);
    return hits;
}

void TouchManager::OnFingerDown(int fingerIndex, engine::Vector2 position) {
    fingerDownPos = position;
    _isHitUI = _isBlockLayer = IsSwipe = false;
    // IsPickerDone is not reset with the rest, so a touch that misses both pick buttons leaves an
    // earlier result standing.
    _IsPrePickerDoneCancel = _IsPrePickerDone = _IsPrePickerDoneOK = false;
    IsGallery = IsTakePhoto = IsRecordGIF = IsEffect = false;
    HitUITarget = nullptr;
    AllHitUITargets.clear();
    // The touches themselves are tested, not the event's position, so that a second finger on a
    // button still arms it.
    const int touches = std::clamp(engine::Input::touchCount(), 0, kMaxTestedTouches);
    // Without touches, as with a mouse, the pointer position is tested instead. With five fingers
    // down, only the first three are tested.
    if (touches == 0) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        TestPosition({mouse.x, mouse.y});
    }
    for (int i = 0; i < touches; ++i) TestPosition(engine::Input::GetTouch(i).position);
    IsFingerDown = true;
}

void TouchManager::TestPosition(engine::Vector2 position) {
    UIRaycast::At(position, cursor, objectsHit);
    // The whole stack under the point is marked, not just the topmost object, so a button beneath
    // another graphic is armed too.
    for (const auto& hit : objectsHit)
        if (hit.gameObject) MarkHit(hit.gameObject);
}

void TouchManager::MarkHit(engine::GameObject* hit) {
    // Only objects on this layer count as UI for blocking swipes, while the name and mask tests
    // below apply to objects on any layer. With several hits, HitUITarget ends up as the last one.
    if (hit->layer() == kUILayer) {
        HitUITarget = hit;
        _isHitUI = true;
        AllHitUITargets.emplace_back(hit);
    }
    switch (ArmedBy(hit->Name())) {
        // IsPickerDone is already true while the finger is still down; OnFingerUp takes it back if
        // the finger lifts elsewhere.
        case Armed::PickOK: _IsPrePickerDoneOK = IsPickerDone = _IsPrePickerDone = true; break;
        case Armed::PickCancel: _IsPrePickerDoneCancel = IsPickerDone = _IsPrePickerDone = true; break;
        case Armed::RecordGIF: IsRecordGIF = true; break;
        case Armed::TakePhoto: IsTakePhoto = true; break;
        case Armed::Effect: IsEffect = true; break;
        case Armed::Gallery: IsGallery = true; break;
        case Armed::None: break;
    }
    if (hit->GetComponent<DBlockLayerComponent>()) _isBlockLayer = true;
}

bool TouchManager::IsNamed(const std::vector<engine::GameObject*>& hits, const std::string& name) {
    return std::any_of(hits.begin(), hits.end(), [&](engine::GameObject* hit) { return hit->Name() == name; });
}

void TouchManager::OnFingerUp(int fingerIndex, engine::Vector2 position, float timeHeldDown) {
    fingerUpPos = position;
    if (_IsPrePickerDone) {
        // The pick holds only when the finger leaves the screen over the button it went down on.
        const std::vector<engine::GameObject*> hits = GetUIObjectRayHits();
        // Down on OK and up over Cancel gives false, since each button is paired with its own
        // flag.
        const bool sameButton = (_IsPrePickerDoneOK && IsNamed(hits, "Btn_PickColorOK")) ||
                                (_IsPrePickerDoneCancel && IsNamed(hits, "Btn_PickColorCancel"));
        if (!sameButton) IsPickerDone = false;
    }
    // Guards against a finger-up without a matching finger-down, and with several fingers the
    // first one to lift ends the hover.
    if (IsFingerDown) {
        IsFingerDown = false;
        ResetOnHoverFlags();
    }
}

void TouchManager::OnTap(int fingerIndex, engine::Vector2 position) {
    if (_isBlockLayer) return;
    AppManager_ColorPicker* manager = AppManager_ColorPicker::Instance();
    auto run = [manager](bool& armed, void (AppManager_ColorPicker::*action)()) {
        // The flag is cleared before the dialog test, so a tap made under an open dialog is used
        // up and can't fire after the dialog closes.
        armed = false;
        if (DDialogManager::HasDDialog() || !manager) return;
        AudioPlayer::Play("di");
        (manager->*action)();
    };
    void (AppManager_ColorPicker::*toggleEffect)() = &AppManager_ColorPicker::SwitchOnOffEffect;
    // One tap runs at most one action. If two fingers armed both the effect and the photo button,
    // the effect wins and the photo flag stays set until the next finger-down.
    if (IsEffect) run(IsEffect, toggleEffect);
    else if (IsTakePhoto) run(IsTakePhoto, &AppManager_ColorPicker::TakePhoto);
    else if (IsRecordGIF) run(IsRecordGIF, &AppManager_ColorPicker::ShowLoopkitPanel);
    else if (IsGallery) run(IsGallery, &AppManager_ColorPicker::ShowGallery);
}

void TouchManager::OnSwipe(int fingerIndex, engine::Vector2 startPosition, engine::SwipeDirection direction,
                           float velocity) {
    // _isHitUI comes from the last finger-down, so a swipe that began on a UI object is ignored. A
    // speed of 999 is refused and 1000 passes.
    if (_isHitUI || velocity < kMinSwipeVelocity || _IsGIFRecording || DDialogManager::TotalDDialog() > 0) return;
    if (GifLibrary::IsShowing || FileBrowser_UI::HasFileBrowser) return;
    // Set before the direction is looked at, so a vertical swipe also counts as a swipe although
    // it leaves the effect alone.
    IsSwipe = true;
    AppManager_ColorPicker* manager = AppManager_ColorPicker::Instance();
    LenscoreManager* rig = manager ? manager->lenscoreManager() : nullptr;
    if (!rig) return;
    if (direction == engine::SwipeDirection::Right) rig->PreviousEffect();
    else if (direction == engine::SwipeDirection::Left) rig->NextEffect();
}

void TouchManager::Update() {
    if (!IsFingerDown) return;
    if (EnableOnHover) {
        // Everything is reset and then set again each frame, so an object the finger has left
        // loses its hover. One that stays under the finger gets OnHover(false) and then
        // OnHover(true), and its m_OnHover runs every frame.
        ResetOnHoverFlags();
        for (engine::GameObject* hit : GetUIObjectRayHits()) {
            for (std::size_t i = 0; i < ObjectOnHovers.size(); ++i) {
                if (ObjectOnHovers[i].Get() != hit) continue;
                ObjectOnHoverFlags[i] = true;
                if (auto* hover = hit->GetComponent<DUIOnHover>()) {
                    hover->OnHover(true);
                    if (hover->m_OnHover) hover->m_OnHover();
                }
            }
        }
    }
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // This is the straight line from the starting point, not the path travelled: from (100, 100)
    // to (130, 140) it is 50, and it falls back to 0 if the finger returns. The last value remains
    // after the finger lifts.
    FingerMoveDistance = engine::Vector2::Distance(fingerDownPos, {pointer.x, pointer.y});
}

#pragma once

#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Gestures.h"
#include "engine/ui/EventData.h"
#include "ui/UIHoverRegistry.h"

// The camera screen's touch router. On finger-down it hit-tests the UI under up to three touches and
// arms one of the screen's actions by the names of the objects hit; the tap runs the armed action
// on the camera screen's manager (unless a touch-blocking mask was hit or a dialog is open); a fast
// horizontal swipe over the camera image steps the live effect. While a finger is down it keeps
// the hover flags of registered objects and the finger's travel. It is the toolkit's hover registry
// while it lives. One per camera screen, reached through Instance; main thread only.
class TouchManager : public engine::Behaviour, public UIHoverRegistry {
public:
    bool EnableMouseGesture = true;
    bool EnableOnHover = true;
    std::vector<engine::Ref<engine::GameObject>> ObjectOnHovers;
    std::vector<bool> ObjectOnHoverFlags;
    engine::Ref<engine::GameObject> HitUITarget;
    std::vector<engine::Ref<engine::GameObject>> AllHitUITargets;
    bool IsPickerDone = false;
    bool _IsPrePickerDone = false;
    bool _IsPrePickerDoneOK = false;
    bool _IsPrePickerDoneCancel = false;
    bool _isHitUI = false;
    bool _isBlockLayer = false;
    bool IsEffect = false;
    bool IsTakePhoto = false;
    bool IsRecordGIF = false;
    bool IsGallery = false;
    bool IsFingerDown = false;
    engine::Vector2 fingerDownPos;
    engine::Vector2 fingerUpPos;

    static inline float FingerMoveDistance = 0;
    static inline bool IsSwipe = false;

    // Swipes slower than this (pixels per second) are ignored.
    static constexpr float kMinSwipeVelocity = 1000;
    // Touches tested on finger-down.
    static constexpr int kMaxTestedTouches = 3;

    // The router of the current camera screen; null once it is destroyed.
    static TouchManager* Instance() { return _instance.Get(); }

    bool IsGIFRecording() const { return _IsGIFRecording; }
    // Also shows or hides the screen's effect controls (hidden while recording).
    void IsGIFRecording(bool value);
    bool IsGIFProcessing() const { return _IsGIFProcessing; }
    void IsGIFProcessing(bool value) { _IsGIFProcessing = value; }

    void AddOnHoverObject(engine::GameObject* target) override;
    void RemoveOnHoverObject(engine::GameObject* target) override;
    void ResetOnHoverFlags();
    std::vector<engine::GameObject*> GetUIObjectRayHits();

    void OnFingerDown(int fingerIndex, engine::Vector2 position);
    void OnFingerUp(int fingerIndex, engine::Vector2 position, float timeHeldDown);
    void OnTap(int fingerIndex, engine::Vector2 position);
    void OnSwipe(int fingerIndex, engine::Vector2 startPosition, engine::SwipeDirection direction, float velocity);
    // Kept for the recogniser's other gestures; the screen does not subscribe them.
    void OnLongPress(int fingerIndex, engine::Vector2 position) {}
    void OnDoubleTap(int fingerIndex, engine::Vector2 position) {}
    void OnMoveBegin(int fingerIndex, engine::Vector2 position) {}
    void OnMove(int fingerIndex, engine::Vector2 position) {}
    void OnMoveEnd(int fingerIndex, engine::Vector2 position) {}

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TestPosition(engine::Vector2 position);
    void MarkHit(engine::GameObject* hit);
    static bool IsNamed(const std::vector<engine::GameObject*>& hits, const std::string& name);

    bool _IsGIFRecording = false;
    bool _IsGIFProcessing = false;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;
    std::vector<int> m_Subscriptions;
    static inline engine::Ref<TouchManager> _instance;
};

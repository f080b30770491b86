// LenscoreQREncode: showing and hiding the panel, with its objects' animations together or queued.
#include <algorithm>

#include "camera/qr/LenscoreQREncode.h"
#include "engine/core/GameObject.h"

namespace {

// Names for the two delayed calls. Show and Hide cancel each other's pending call by these names,
// so Invoke and CancelInvoke must use the same ones.
constexpr const char* kDeactivateCall = "DeactivatePanel";
constexpr const char* kShownCall = "ShowCompleted";

}  // namespace

// Keeps the list's order, which PlayQueued relies on, and leaves out empty entries.
std::vector<SelfAnimation*> LenscoreQREncode::PresentAnimations() const {
    std::vector<SelfAnimation*> present;
    for (const auto& animation : m_AnimationObjects)
        if (animation) present.push_back(animation.Get());
    return present;
}

void LenscoreQREncode::SetPanelActive(bool active) {
    if (canvasTransform) canvasTransform->gameObject()->SetActive(active);
}

void LenscoreQREncode::Show(Callback onComplete) {
    // A hide still under way must not put the panel away after this show.
    CancelInvoke(kDeactivateCall);
    SetPanelActive(true);
    // With nothing to animate, the panel is already in its final state and the caller hears at
    // once.
    if (!m_EnableAnimation || PresentAnimations().empty()) {
        if (onComplete) onComplete();
        return;
    }
    if (m_QueueAnimation) PlayQueued(true, std::move(onComplete));
    else PlayTogether(true, std::move(onComplete));
}

void LenscoreQREncode::Hide(Callback onComplete) {
    // A show cut short by this hide never runs its callback, so the creator's late arrival cannot
    // hide the reader again.
    CancelInvoke(kShownCall);
    if (!m_EnableAnimation || PresentAnimations().empty()) {
        SetPanelActive(false);
        if (onComplete) onComplete();
        return;
    }
    if (m_QueueAnimation) PlayQueued(false, std::move(onComplete));
    else PlayTogether(false, std::move(onComplete));
}

// The callback's moment depends on the direction: after a show it waits 0.7 seconds, while a hide
// calls it at once and switches the panel off 0.7 seconds later. An animation running longer than
// that is cut off by the panel going inactive.
void LenscoreQREncode::PlayTogether(bool showing, Callback onComplete) {
    for (SelfAnimation* animation : PresentAnimations()) {
        if (showing) animation->StartAnimation();
        else animation->StartAnimationRevert(animation->delay_Revert);
    }
    if (showing) {
        Invoke(kShownCall, [onComplete = std::move(onComplete)] { if (onComplete) onComplete(); }, kTogetherSeconds);
        return;
    }
    if (onComplete) onComplete();
    Invoke(kDeactivateCall, [this] { SetPanelActive(false); }, kTogetherSeconds);
}

void LenscoreQREncode::PutAtStart(SelfAnimation& animation, engine::Vector3 value) {
    engine::Transform* transform = animation.transform();
    switch (animation.m_SelfAnimType) {
        case SelfAnimation::SelfAnimType::Move: transform->localPosition(value); break;
        case SelfAnimation::SelfAnimType::Rotate: transform->localEulerAngles(value); break;
        case SelfAnimation::SelfAnimType::Scale: transform->localScale(value); break;
        case SelfAnimation::SelfAnimType::Move_RelativePosition:
            // A relative move starts from the object's own origin: origin (0, 100, 0) with value
            // (0, -50, 0) puts it at (0, 50, 0).
            transform->localPosition(animation.OriginPosition() + value);
            break;
        case SelfAnimation::SelfAnimType::None: break;
    }
}

// Plays the objects one after another, each starting the next from its onComplete. The list must
// not be empty, which Show and Hide check beforehand.
void LenscoreQREncode::PlayQueued(bool showing, Callback onComplete) {
    std::vector<SelfAnimation*> queue = PresentAnimations();
    for (SelfAnimation* animation : queue) {
        // All objects are placed before the first one starts, so those still waiting do not stand
        // at their end positions.
        PutAtStart(*animation, showing ? animation->fromValue : animation->toValue);
        animation->delay = 0;
        animation->delay_Revert = 0;
        // Zero or less keeps each object's own time; otherwise the unified time is written into
        // the object and stays there.
        if (m_UnifyTimeForQueueAnim > 0) animation->time = m_UnifyTimeForQueueAnim;
    }
    auto start = [showing](SelfAnimation* animation) {
        if (showing) animation->StartAnimation();
        else animation->StartAnimationRevert();
    };
    for (std::size_t i = 0; i + 1 < queue.size(); ++i)
        queue[i]->onComplete = [start, next = engine::Ref<SelfAnimation>(queue[i + 1])] {
            if (next) start(next.Get());
        };
    // Only the last object closes the run. A show of A, B, C leaves the list as C, B, A for the
    // hide, and the hide turns it back.
    queue.back()->onComplete = [self = engine::Ref<LenscoreQREncode>(this), showing] {
        if (!self) return;
        // The next run goes the other way round, so a hide undoes a show from its last object.
        std::reverse(self->m_AnimationObjects.begin(), self->m_AnimationObjects.end());
        if (!showing) self->SetPanelActive(false);
    };
    // The caller is told as the queue starts, not when it ends.
    if (onComplete) onComplete();
    start(queue.front());
}

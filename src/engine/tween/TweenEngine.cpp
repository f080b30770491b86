/*
 * Runs timed interpolations from one shared pool of records. The typed makers pack their values
 * into a Vector4 and wrap the caller's function, then Start fills a slot and returns a handle of
 * slot and generation. Tick, hooked into the update phase by the first Start, advances the records
 * in start order and calls back. Stopping only marks a record dead; its slot is recycled after the
 * tick's loop, so callbacks may start or stop tweens freely.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// One tween's state; values of every supported type travel as four floats, with unused components
// zero.
struct TweenRecord {
    std::uint32_t generation = 1;
    bool alive = false;
    bool paused = false;
    bool forward = true;
    bool fresh = true;  // made during the current tick; first advances on the next
    Ref<Object> owner;
    const Object* ownerKey = nullptr;  // identity for the per-owner operations
    Vector4 from, to;
    TweenParams params;
    std::function<void(const Vector4&)> apply;
    // Counts down once; later cycles of a repeating tween do not wait again.
    float delayLeft = 0;
    // Seconds into the current cycle, without the delay.
    float elapsed = 0;
};

// Between calls a slot is in either active or free, never both. Dead records stay in active until
// the end of a tick or a Clear.
struct Tweens {
    std::deque<TweenRecord> slots;  // a deque: records stay put while callbacks start tweens
    std::vector<std::uint32_t> active;  // slot indices in start order
    std::vector<std::uint32_t> free;
    bool ticking = false;
    Tweens() { active.reserve(64); }
};

Tweens& T() {
    static Tweens tweens;
    return tweens;
}

// Finds the record a handle names, or null if it ended or its slot now serves another tween.
// Generations start at 1, so a default handle, with generation 0, finds nothing.
TweenRecord* Live(std::uint32_t slot, std::uint32_t generation) {
    auto& slots = T().slots;
    if (slot >= slots.size() || slots[slot].generation != generation || !slots[slot].alive) return nullptr;
    return &slots[slot];
}

// The callbacks stay until the slot is recycled: a tween may be stopped from inside its own.
void Kill(TweenRecord& record) {
    record.alive = false;
    // Outdates the tween's handles at once, before the slot is free again.
    ++record.generation;
}

// Releases whatever the callbacks captured and offers the slot for reuse. The record must be dead,
// and the caller must take the slot out of active, or two entries would share one record.
void Recycle(Tweens& t, std::uint32_t slot) {
    TweenRecord& record = t.slots[slot];
    record.apply = nullptr;
    record.params.onComplete = nullptr;
    record.owner.Reset();
    record.ownerKey = nullptr;
    t.free.push_back(slot);
}

// Frame times summed in floats fall just short of a duration they add up to.
constexpr float kDueSlack = 1e-6f;

// Not clamped, so overshooting curves pass the ends: from 0 to 10, an eased 1.1 gives 11.
Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

// Calls fn for the owner's live tweens, paused ones included. fn must not start tweens, as growing
// active would break the loop.
template <class Fn>
void ForOwner(const Object* owner, Fn fn) {
    if (!owner) return;
    for (std::uint32_t slot : T().active) {
        TweenRecord& record = T().slots[slot];
        // The owner is tested besides its address, since a new object may lie where a destroyed
        // one was.
        if (record.alive && record.ownerKey == owner && record.owner) fn(record);
    }
}

}  // namespace

// A paused tween is still active. The owner is checked here because its death is not recorded
// until the next tick.
bool TweenHandle::IsActive() const {
    TweenRecord* record = Live(m_Slot, m_Generation);
    return record && record->owner;
}

void TweenHandle::Stop() {
    if (TweenRecord* record = Live(m_Slot, m_Generation)) Kill(*record);
}

void TweenHandle::Pause() {
    if (TweenRecord* record = Live(m_Slot, m_Generation)) record->paused = true;
}

void TweenHandle::Resume() {
    if (TweenRecord* record = Live(m_Slot, m_Generation)) record->paused = false;
}

TweenHandle TweenEngine::Start(Ref<Object> owner, Vector4 from, Vector4 to, TweenParams params,
                               std::function<void(const Vector4&)> apply) {
    if (!owner) return {};
    // A static's initialiser runs once, so the hook is added a single time however many tweens
    // start.
    static const int hook =
        Engine::AddHook(FramePhase::Update, [] { TweenEngine::Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    (void)hook;
    Tweens& t = T();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    TweenRecord& record = t.slots[slot];
    // Kept across the reset, which would set it back to 1 and let handles of the slot's earlier
    // tweens match again.
    const std::uint32_t generation = record.generation;
    record = TweenRecord{};
    record.generation = generation;
    record.alive = true;
    record.owner = owner;
    record.ownerKey = owner.Get();
    record.from = from;
    record.to = to;
    // Read before params is moved from; a negative delay counts as none.
    record.delayLeft = std::max(0.0f, params.delay);
    record.params = std::move(params);
    record.apply = std::move(apply);
    t.active.push_back(slot);
    return {slot, generation};
}

// An empty onUpdate is allowed: the tween still keeps time and calls onComplete.
TweenHandle TweenEngine::Value(Ref<Object> owner, float from, float to, TweenParams params, std::function<void(float)> onUpdate) {
    return Start(owner, {from, 0, 0, 0}, {to, 0, 0, 0}, std::move(params),
                 [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn(v.x); });
}

TweenHandle TweenEngine::Value(Ref<Object> owner, Vector2 from, Vector2 to, TweenParams params, std::function<void(Vector2)> onUpdate) {
    return Start(owner, {from.x, from.y, 0, 0}, {to.x, to.y, 0, 0}, std::move(params),
                 [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn({v.x, v.y}); });
}

TweenHandle TweenEngine::Value(Ref<Object> owner, Vector3 from, Vector3 to, TweenParams params, std::function<void(Vector3)> onUpdate) {
    return Start(owner, {from.x, from.y, from.z, 0}, {to.x, to.y, to.z, 0}, std::move(params),
                 [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn({v.x, v.y, v.z}); });
}

TweenHandle TweenEngine::Value(Ref<Object> owner, Color from, Color to, TweenParams params, std::function<void(Color)> onUpdate) {
    return Start(owner, static_cast<Vector4>(from), static_cast<Vector4>(to), std::move(params),
                 [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn(Color::FromVector4(v)); });
}

// The owner is the transform's game object, so StopAll and its siblings need that object, not the
// transform. The setter is skipped if the transform itself is gone.
template <class Setter>
TweenHandle TweenEngine::OnTransform(Transform* target, Vector3 from, Vector3 to, TweenParams params, Setter set) {
    if (!target) return {};
    Ref<Transform> transform(target);
    return Start(Ref<Object>(target->gameObject()), {from.x, from.y, from.z, 0}, {to.x, to.y, to.z, 0}, std::move(params),
                 [transform, set](const Vector4& v) {
                     if (Transform* t = transform.Get()) set(*t, Vector3(v.x, v.y, v.z));
                 });
}

TweenHandle TweenEngine::LocalPosition(Transform* target, Vector3 from, Vector3 to, TweenParams params) {
    return OnTransform(target, from, to, std::move(params), [](Transform& t, Vector3 v) { t.localPosition(v); });
}

TweenHandle TweenEngine::LocalScale(Transform* target, Vector3 from, Vector3 to, TweenParams params) {
    return OnTransform(target, from, to, std::move(params), [](Transform& t, Vector3 v) { t.localScale(v); });
}

TweenHandle TweenEngine::LocalEulerAngles(Transform* target, Vector3 from, Vector3 to, TweenParams params) {
    return OnTransform(target, from, to, std::move(params), [](Transform& t, Vector3 v) { t.localEulerAngles(v); });
}

void TweenEngine::StopAll(const Object* owner) { ForOwner(owner, [](TweenRecord& r) { Kill(r); }); }
void TweenEngine::PauseAll(const Object* owner) { ForOwner(owner, [](TweenRecord& r) { r.paused = true; }); }
void TweenEngine::ResumeAll(const Object* owner) { ForOwner(owner, [](TweenRecord& r) { r.paused = false; }); }

int TweenEngine::CountOf(const Object* owner) {
    int n = 0;
    ForOwner(owner, [&](TweenRecord&) { ++n; });
    return n;
}

// Dead records may still be listed during a tick, so the size of active would count too many.
int TweenEngine::ActiveCount() {
    int n = 0;
    for (std::uint32_t slot : T().active) n += T().slots[slot].alive && T().slots[slot].owner;
    return n;
}

void TweenEngine::Tick(float deltaTime, float unscaledDeltaTime) {
    Tweens& t = T();
    t.ticking = true;
    for (std::uint32_t slot : t.active) t.slots[slot].fresh = false;
    // Callbacks may start tweens (appended, not advanced now) or stop any tween.
    const std::size_t count = t.active.size();
    // Indexed, because a tween started by a callback may reallocate active.
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = t.slots[t.active[i]];
        if (!record.alive || record.fresh) continue;
        // Tested before the pause, so that a paused tween is dropped with its owner too.
        if (!record.owner) {
            Kill(record);
            continue;
        }
        // Neither delay nor elapsed time moves, so resuming goes on from the same point.
        if (record.paused) continue;
        float dt = record.params.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        if (record.delayLeft > 0) {
            record.delayLeft -= dt;
            if (record.delayLeft > 0) continue;
            // Time left over from the delay goes to the cycle: with 0.01 s to wait and a 0.016 s
            // frame, the tween advances 0.006 s.
            dt = -record.delayLeft;
            record.delayLeft = 0;
        }
        record.elapsed += dt;
        const float duration = record.params.duration;
        const std::uint32_t generation = record.generation;
        // A callback may stop the tween or destroy its owner; then neither completion nor another
        // cycle may follow.
        auto stillLive = [&] { return record.alive && record.generation == generation && record.owner; };
        // Zero or negative durations skip this branch, which also keeps the division valid.
        if (duration > 0 && record.elapsed < duration - kDueSlack) {
            const float progress = record.elapsed / duration;
            // On the way back, progress 0.25 reads the curve at 0.75.
            const float eased = Easing::Evaluate(record.params.ease, record.forward ? progress : 1 - progress);
            if (record.apply) record.apply(Lerp(record.from, record.to, eased));
            continue;
        }
        if (record.apply) record.apply(record.forward ? record.to : record.from);
        if (!stillLive()) continue;
        if (record.params.onComplete) {
            record.params.onComplete();
            if (!stillLive()) continue;
        }
        if (record.params.loop == LoopMode::None) {
            Kill(record);
            continue;
        }
        // At most one cycle ends per frame; a zero-length cycle simply ends again next frame.
        record.elapsed = duration > 0 ? std::clamp(record.elapsed - duration, 0.0f, duration * 0.5f) : 0;
        if (record.params.loop == LoopMode::PingPong) record.forward = !record.forward;
    }
    t.ticking = false;
    // Runs after the loop because recycling destroys callbacks, which must not happen while one is
    // executing. The remaining tweens keep their start order.
    std::erase_if(t.active, [&](std::uint32_t slot) {
        if (t.slots[slot].alive) return false;
        Recycle(t, slot);
        return true;
    });
}

void TweenEngine::Clear() {
    Tweens& t = T();
    for (std::uint32_t slot : t.active) Kill(t.slots[slot]);
    if (t.ticking) return;  // the running tick recycles them
    for (std::uint32_t slot : t.active) Recycle(t, slot);
    t.active.clear();
}

}  // namespace engine

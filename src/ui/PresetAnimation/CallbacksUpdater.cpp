/*
 * Feeds a shared clock value to every registered callback. The first AddCallback creates a trigger
 * object whose looping tween calls _Update, and removing the last key destroys that object again.
 * The registry is static, but it counts only while a trigger lives.
 */
#include "ui/PresetAnimation/CallbacksUpdater.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "ui/Tween.h"

using Updater = PresetAnimation::CallbacksUpdater;

Updater* Updater::Trigger() {
    if (_Trigger) return _Trigger.Get();
    // Keys left from an earlier trigger, for instance one that went with its scene, are dropped
    // here.
    callbacks.clear();
    auto go = engine::New<engine::GameObject>("[CallbacksTrigger]");
    _Trigger = go->AddComponent<CallbacksUpdater>();
    Tween::ValueTo(go.Get(), 0.0f, 1.0f, 1.0f, &Updater::_Update, {}, 0, engine::Ease::Linear, engine::LoopMode::PingPong);
    return _Trigger.Get();
}

void Updater::AddCallback(const std::string& key, std::function<void(float)> callback) {
    // Has to come before the insertion: creating a trigger clears the registry and would take the
    // new key with it.
    Trigger();
    if (callbacks.contains(key)) {
        engine::Debug::LogWarning("Key existed!");
        return;
    }
    callbacks.emplace(key, std::move(callback));
}

bool Updater::HasCallback(const std::string& key) { return _Trigger && callbacks.contains(key); }

void Updater::RemoveCallback(const std::string& key) {
    if (!_Trigger) return;
    callbacks.erase(key);
    if (callbacks.empty()) Destroy();
}

void Updater::Destroy() {
    Stop();
    if (_Trigger) engine::Object::Destroy(_Trigger->gameObject());
}

// Ends the tween but keeps the trigger and its keys. Trigger starts a tween only along with a new
// object, so Pause and Resume are the pair for a temporary halt.
void Updater::Stop() {
    if (_Trigger) engine::TweenEngine::StopAll(_Trigger->gameObject());
}

void Updater::Pause() {
    if (_Trigger) engine::TweenEngine::PauseAll(_Trigger->gameObject());
}

void Updater::Resume() {
    if (_Trigger) engine::TweenEngine::ResumeAll(_Trigger->gameObject());
}

engine::GameObject* Updater::GetTweener() { return _Trigger ? _Trigger->gameObject() : nullptr; }

void Updater::_Update(float value) {
    // Keys added or removed by a callback count from the next frame; a callback that throws ends
    // this frame's pass.
    std::vector<std::function<void(float)>> snapshot;
    snapshot.reserve(callbacks.size());
    // Whole functions are copied, since a callback may remove its own key, which would destroy the
    // stored function while it runs and invalidate the map iterator.
    for (const auto& [key, callback] : callbacks) snapshot.push_back(callback);
    for (const auto& callback : snapshot)
        if (callback) callback(value);
}

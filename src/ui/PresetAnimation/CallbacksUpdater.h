#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "ui/PresetAnimation/PresetAnimation.h"

// Named callbacks that all receive one value running 0 to 1 and back every two seconds, from one
// ping-pong tween on the trigger object "[CallbacksTrigger]". The trigger goes with the last key.
class PresetAnimation::CallbacksUpdater : public engine::Behaviour {
public:
    static inline std::map<std::string, std::function<void(float)>> callbacks;

    // Made, with a new empty registry, when absent.
    static CallbacksUpdater* Trigger();
    // A key already registered keeps its callback ("Key existed!").
    static void AddCallback(const std::string& callbackUniqueName, std::function<void(float)> callback);
    static bool HasCallback(const std::string& callbackUniqueName);
    // Destroys the trigger once the registry is empty, also when the key was unknown.
    static void RemoveCallback(const std::string& callbackUniqueName);
    static void Destroy();
    static void Stop();
    static void Pause();
    static void Resume();
    // The object that owns the trigger's tween; null without a trigger.
    static engine::GameObject* GetTweener();
    static void _Update(float value);

private:
    static inline engine::Ref<CallbacksUpdater> _Trigger;
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace enginetest {

// Every hook a Recorder runs, as "object:Hook", in order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public engine::Behaviour {
public:
    int updates = 0;
    // Read by Awake: shows whether the builder's field values were in place.
    std::string label = "unset";
    std::string awakeLabel;

protected:
    void Awake() override {
        awakeLabel = label;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const char* hook) { HookLog().push_back(Name() + ":" + hook); }
};

// Makes a root object carrying a Recorder.
inline Recorder* MakeRecorder(const std::string& name, engine::Transform* parent = nullptr) {
    engine::Ref<engine::GameObject> go = engine::New<engine::GameObject>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->AddComponent<Recorder>();
}

}  // namespace enginetest

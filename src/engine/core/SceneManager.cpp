/*
 * Holds two scenes, the active one and one for objects that outlive loads, and replaces the active
 * one on request. LoadScene only records a registered name; a later ApplyPendingLoad destroys the
 * old scene's objects, runs the builder with the new scene active and raises sceneLoaded.
 * DontDestroyOnLoad moves a root object into the other scene's list, which is what spares it from
 * that destruction.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::SceneBuilder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    Scene kept{"DontDestroyOnLoad"};
    std::optional<std::string> pending;
};

SceneState& State() {
    // Never deleted, so the state stays usable while other statics are destroyed at exit.
    static SceneState* state = new SceneState;
    return *state;
}

// Hooks of dying objects may make new ones; those die too.
void DestroyAllRoots(Scene& scene) {
    while (scene.rootCount() > 0) Object::DestroyImmediate(scene.GetRootGameObjects().back());
}

}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return State().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("[SceneManager] Scene '" + name + "' is not registered");
        return;
    }
    State().pending = name;
}

Scene& SceneManager::GetActiveScene() { return *State().active; }
Scene& SceneManager::DontDestroyOnLoadScene() { return State().kept; }

std::vector<Scene*> SceneManager::LoadedScenes() { return {State().active.get(), &State().kept}; }

bool SceneManager::ApplyPendingLoad() {
    SceneState& state = State();
    if (!state.pending) return false;
    std::string name = std::move(*state.pending);
    // Cleared before any hook or builder runs, so a LoadScene call made by one of them is kept for
    // the next ApplyPendingLoad.
    state.pending.reset();
    // The new scene becomes active first, so objects made by dying ones' hooks land in it.
    std::unique_ptr<Scene> old = std::exchange(state.active, std::make_unique<Scene>(name));
    DestroyAllRoots(*old);
    // Comes before the builder, so timeSinceLevelLoad already reads 0 in the new scene's creation
    // code.
    Time::LevelLoaded();
    {
        BuildScope scope;
        state.builders.at(name)();
    }
    sceneLoaded.Invoke(*state.active);
    return true;
}

void SceneManager::Reset() {
    SceneState& state = State();
    state.pending.reset();
    // Hooks of kept objects may make objects in the active scene, so both are emptied until both stay empty.
    while (state.active->rootCount() > 0 || state.kept.rootCount() > 0) {
        DestroyAllRoots(*state.active);
        DestroyAllRoots(state.kept);
    }
    state.active = std::make_unique<Scene>("");
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    // A component stands for its whole object; null, or an object of another kind, leaves go null
    // and nothing happens.
    if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
    if (go) SceneManager::KeepAcrossLoads(go);
}

void SceneManager::KeepAcrossLoads(GameObject* go) {
    Transform* transform = go->transform();
    if (transform->parent()) {
        Debug::LogWarning("[SceneManager] DontDestroyOnLoad only works for root objects: '" + go->Name() + "'");
        return;
    }
    Scene* from = go->m_Scene;
    Scene& kept = State().kept;
    if (from == &kept) return;
    // Only the root is relisted; its children follow because they hang from its transform, not
    // from a scene list.
    std::erase(from->m_Roots, transform);
    kept.m_Roots.push_back(transform);
    go->m_Scene = &kept;
}

}  // namespace engine

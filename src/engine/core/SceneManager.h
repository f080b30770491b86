#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// Scenes by name. A scene is a builder function that makes its objects; loading one destroys
// every object of the active scene (not those kept with DontDestroyOnLoad), then runs the
// builder so that every creation hook of the new scene runs before any Start.
class SceneManager {
public:
    using SceneBuilder = std::function<void()>;

    // A second registration under the same name replaces the first.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);

    // The load happens at the end of the current frame; the last request of a frame wins. An
    // unknown name is logged and changes nothing.
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();
    // The scene of the objects kept across loads.
    static Scene& DontDestroyOnLoadScene();
    // The active scene, then the kept objects' scene.
    static std::vector<Scene*> LoadedScenes();

    // Raised after a scene's builder and its objects' creation hooks have run.
    static inline Event<Scene&> sceneLoaded;

    // Engine side: runs the requested load, if any; true when a scene was loaded.
    static bool ApplyPendingLoad();
    // Destroys every scene object and forgets a requested load; registrations stay.
    static void Reset();

private:
    friend class Object;
    static void KeepAcrossLoads(GameObject* root);
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded scene: a name and its root objects in order. Scenes are made by SceneManager; the
// scene of objects kept across loads is named "DontDestroyOnLoad".
class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    std::string m_Name;
    std::vector<Transform*> m_Roots;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

// A builder that makes an object tree with its components and returns its root.
using TemplateBuilder = std::function<Ref<GameObject>()>;

// A registered template ("prefab"), found by its resource path.
class Template {
public:
    Template(std::string path, TemplateBuilder builder) : m_Path(std::move(path)), m_Builder(std::move(builder)) {}
    const std::string& path() const { return m_Path; }

private:
    friend class Resources;
    friend Ref<GameObject> Instantiate(const Template*, Transform*, bool);
    std::string m_Path;
    TemplateBuilder m_Builder;
};

// Templates by resource path, such as "Prefabs/DDialog". Each lives beside the class it builds
// and registers itself at start-up.
class Resources {
public:
    // A second registration under the same path replaces the first.
    static void Register(std::string path, TemplateBuilder builder);
    // Null when nothing is registered under the path.
    static const Template* Load(std::string_view path);
};

// Builds a new tree from the template, under parent (local pose kept unless worldPositionStays),
// and then runs the creation hooks of the whole tree. Absent when the template is null or its
// builder made nothing (both logged).
Ref<GameObject> Instantiate(const Template* original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine

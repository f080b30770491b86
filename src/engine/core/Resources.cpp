/*
 * Keeps a process-wide map from path to template and builds object trees from its entries.
 * Register fills the map, Load looks a template up, and Instantiate runs its builder inside a
 * build scope.
 */
#include "engine/core/Resources.h"

#include <map>
#include <memory>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

// The transparent comparator lets Load search with a string_view without making a string.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Templates() {
    static auto* templates = new std::map<std::string, std::unique_ptr<Template>, std::less<>>;
    return *templates;
}

}  // namespace

void Resources::Register(std::string path, TemplateBuilder builder) {
    // Replaced in place: pointers handed out by Load stay valid.
    std::unique_ptr<Template>& entry = Templates()[path];
    if (entry)
        entry->m_Builder = std::move(builder);
    else
        entry = std::make_unique<Template>(std::move(path), std::move(builder));
}

const Template* Resources::Load(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : it->second.get();
}

Ref<GameObject> Instantiate(const Template* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("[Resources] The template to instantiate is null");
        return {};
    }
    Ref<GameObject> root;
    {
        // Closing this scope runs the held-back hooks, so the parent is set inside it and Awake
        // already sees the final hierarchy. The early return closes it as well.
        BuildScope build;
        root = original->m_Builder ? original->m_Builder() : Ref<GameObject>();
        if (!root) {
            Debug::LogError("[Resources] Template '" + original->path() + "' made nothing");
            return {};
        }
        if (parent) root->transform()->SetParent(parent, worldPositionStays);
    }
    return root;
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class Material;

// Materials by resource path, such as "Materials/ChromaKey". The layer that owns a material's
// shader registers a maker at start-up; Load makes the material on first use and hands out the same
// one afterwards (a new one when it was destroyed). Null for an unregistered path, or a maker that
// made nothing. Main thread only.
class MaterialResources {
public:
    using Maker = std::function<Ref<Material>()>;

    // A second registration under the same path replaces the maker and drops the material made so far.
    static void Register(std::string path, Maker maker);
    static Ref<Material> Load(std::string_view path);
};

}  // namespace engine

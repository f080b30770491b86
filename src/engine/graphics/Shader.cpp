/*
 * Holds the process-wide table of shaders by name, filled with the built-in ones on first use.
 * Find looks a shader up, and Register adds one or swaps the contents of an existing one. Each
 * shader sits behind its own unique_ptr and none is removed, so pointers handed out stay valid as
 * the table grows.
 */
#include "engine/graphics/Shader.h"

#include <memory>

#include "engine/graphics/BuiltinKernels.h"

namespace engine {
namespace {

using Registry = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

Registry& TheRegistry() {
    // Filled as part of the static's initialisation, so the built-in shaders are present whether
    // Find or Register comes first.
    static Registry registry = [] {
        Registry shaders;
        auto copy = std::make_unique<Shader>(BuiltinKernels::kBlitCopy, &BuiltinKernels::BlitCopy, ShaderProperties{});
        shaders.emplace(BuiltinKernels::kBlitCopy, std::move(copy));
        ShaderProperties sprite;
        sprite.colors.emplace("_Color", Color::white());
        sprite.textures.emplace_back("_MainTex");
        shaders.emplace(BuiltinKernels::kSpritesDefault,
                        std::make_unique<Shader>(BuiltinKernels::kSpritesDefault, &BuiltinKernels::BlitCopy, sprite));
        return shaders;
    }();
    return registry;
}

}  // namespace

Shader::Shader(std::string name, ShaderKernel kernel, ShaderProperties properties)
    : m_Name(std::move(name)), m_Kernel(std::move(kernel)), m_Properties(std::move(properties)) {}

Shader* Shader::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second.get();
}

Shader* Shader::Register(std::string name, ShaderKernel kernel, ShaderProperties properties) {
    Registry& registry = TheRegistry();
    auto found = registry.find(name);
    if (found != registry.end()) {
        // Replaced in place: materials holding the shader keep a valid pointer.
        found->second->m_Kernel = std::move(kernel);
        // Materials already made keep their values; newly declared defaults reach them only when
        // their shader is set again.
        found->second->m_Properties = std::move(properties);
        return found->second.get();
    }
    // The name is copied here because it is moved into the key below, and the raw pointer is taken
    // before ownership passes to the table.
    auto shader = std::make_unique<Shader>(name, std::move(kernel), std::move(properties));
    Shader* raw = shader.get();
    registry.emplace(std::move(name), std::move(shader));
    return raw;
}

}  // namespace engine

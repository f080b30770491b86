/*
 * Keeps shader parameters in four tables keyed by name, one per value type, which the setters and
 * getters reach through two shared helpers. Attaching a shader adds the defaults it declares. The
 * tables are independent, so one name can hold both a float and a colour. Lookups compare string
 * views directly, and a setter builds a std::string only for a name not yet stored.
 */
#include "engine/graphics/Material.h"

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

template <class Map, class T>
void Store(Map& map, std::string_view name, T value) {
    auto found = map.find(name);
    if (found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(name), std::move(value));
    }
}

// Returns a copy, or a value-initialised one for an absent name. It never inserts, so reading a
// name does not make HasProperty true for it.
template <class Map>
auto Read(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto found = map.find(name);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

Material::Material(Shader* shader) : m_Shader(shader) { AdoptDefaults(); }

void Material::shader(Shader* shader) {
    m_Shader = shader;
    AdoptDefaults();
}

// insert and emplace skip names already present, which is what preserves earlier values: a
// "_Color" set to red stays red under a new shader that defaults it to white. Nothing is erased,
// so parameters of the previous shader remain too. Textures are declared by name alone and start
// as null entries.
void Material::AdoptDefaults() {
    if (!m_Shader) return;
    const ShaderProperties& properties = m_Shader->Properties();
    m_Floats.insert(properties.floats.begin(), properties.floats.end());
    m_Colors.insert(properties.colors.begin(), properties.colors.end());
    m_Vectors.insert(properties.vectors.begin(), properties.vectors.end());
    for (const std::string& name : properties.textures) m_Textures.emplace(name, nullptr);
}

// The base is built fresh rather than copied, and only the name is carried over. Texture
// references are copied, so both materials point at the same textures.
Material::Material(const Material& source)
    : Object(),
      m_Shader(source.m_Shader),
      m_Floats(source.m_Floats),
      m_Colors(source.m_Colors),
      m_Vectors(source.m_Vectors),
      m_Textures(source.m_Textures) {
    Name(source.Name());
}

void Material::SetFloat(std::string_view name, float value) { Store(m_Floats, name, value); }
float Material::GetFloat(std::string_view name) const { return Read(m_Floats, name); }
void Material::SetColor(std::string_view name, Color value) { Store(m_Colors, name, value); }
Color Material::GetColor(std::string_view name) const { return Read(m_Colors, name); }
void Material::SetVector(std::string_view name, Vector4 value) { Store(m_Vectors, name, value); }
Vector4 Material::GetVector(std::string_view name) const { return Read(m_Vectors, name); }
void Material::SetTexture(std::string_view name, Texture* texture) { Store(m_Textures, name, Ref<Texture>(texture)); }
Texture* Material::GetTexture(std::string_view name) const { return Read(m_Textures, name).Get(); }

// Presence counts, not value: a parameter holding zero or a null texture is still a property.
bool Material::HasProperty(std::string_view name) const {
    return m_Floats.contains(name) || m_Colors.contains(name) || m_Vectors.contains(name) || m_Textures.contains(name);
}

}  // namespace engine

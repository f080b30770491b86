#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Vector.h"

namespace engine {

class Shader;
class Texture;

// A shader with its named parameters. A material made from a shader starts with the shader's
// declared defaults; unknown names read as zero (textures as null).
class Material : public Object {
public:
    explicit Material(Shader* shader);
    // A material's own copy, as a renderer keeps one: same shader, same values.
    Material(const Material& source);

    Shader* shader() const { return m_Shader; }
    // Values already set stay; parameters the new shader declares and this material lacks get its defaults.
    void shader(Shader* shader);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    // Null when unset or when the texture was destroyed.
    Texture* GetTexture(std::string_view name) const;
    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    // "_MainTex" and "_Color".
    Texture* mainTexture() const { return GetTexture(kMainTex); }
    void mainTexture(Texture* texture) { SetTexture(kMainTex, texture); }
    Color color() const { return GetColor(kColor); }
    void color(Color value) { SetColor(kColor, value); }

    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    void AdoptDefaults();

    Shader* m_Shader = nullptr;
    Table<float> m_Floats;
    Table<Color> m_Colors;
    Table<Vector4> m_Vectors;
    Table<Ref<Texture>> m_Textures;
};

}  // namespace engine

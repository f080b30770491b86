/*
 * Covers the link between shaders and materials. A shader is registered under a name with default
 * values and an optional kernel; a material built on it starts from those defaults and then holds
 * its own values. Registering a name again updates the shader behind the existing pointer, so
 * materials made earlier see the change.
 */
#include <gtest/gtest.h>

#include "engine/graphics/BuiltinKernels.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Vector4;

// Callable from several tests, because registering the same name again returns the same shader.
// The null kernel means that it carries just properties.
Shader* KeyShader() {
    return Shader::Register("Test/Key", nullptr,
                            {.floats = {{"_RangeRed", 0.1f}},
                             .colors = {{"_TransColor", Color::green()}},
                             .vectors = {{"_ScreenResolution", {1, 2, 0, 0}}},
                             .textures = {"_MainTex"}});
}

TEST(MaterialTest, StartsWithTheShadersDefaultsAndReadsUnknownNamesAsZero) {
    Material material(KeyShader());
    EXPECT_FLOAT_EQ(material.GetFloat("_RangeRed"), 0.1f);
    EXPECT_EQ(material.GetColor("_TransColor"), Color::green());
    EXPECT_EQ(material.GetVector("_ScreenResolution"), Vector4(1, 2, 0, 0));
    // A declared texture counts as a property even while no texture is assigned to it.
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_EQ(material.mainTexture(), nullptr);

    EXPECT_FALSE(material.HasProperty("_Fade"));
    EXPECT_EQ(material.GetFloat("_Fade"), 0.0f);
    EXPECT_EQ(material.GetColor("_Fade"), Color());
    // Setting a name that the shader never declared adds it to this material.
    material.SetFloat("_Fade", 0.6f);
    EXPECT_TRUE(material.HasProperty("_Fade"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Fade"), 0.6f);

    material.color(Color::red());
    EXPECT_EQ(material.GetColor("_Color"), Color::red());
}

TEST(MaterialTest, CopiesAreIndependentAndChangingShaderKeepsValues) {
    Material original(KeyShader());
    engine::Texture2D texture(1, 1);
    original.mainTexture(&texture);
    original.SetFloat("_RangeRed", 0.5f);

    Material copy(original);
    copy.SetFloat("_RangeRed", 0.9f);
    EXPECT_FLOAT_EQ(original.GetFloat("_RangeRed"), 0.5f);
    EXPECT_EQ(copy.mainTexture(), &texture);
    EXPECT_EQ(copy.shader(), original.shader());

    Shader* other = Shader::Register("Test/Other", nullptr, {.floats = {{"_RangeRed", 0.0f}, {"_Speed", 3.0f}}});
    copy.shader(other);
    // The 0.9 set earlier wins over the new shader's default of 0, while _Speed, which the
    // material did not have yet, takes the default of 3.
    EXPECT_FLOAT_EQ(copy.GetFloat("_RangeRed"), 0.9f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Speed"), 3.0f);
}

TEST(ShaderTest, RegistryFindsBuiltinsAndReplacesInPlace) {
    EXPECT_NE(Shader::Find(engine::BuiltinKernels::kBlitCopy), nullptr);
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);

    Shader* first = Shader::Register("Test/Replace", nullptr);
    Material material(first);
    Shader* second = Shader::Register("Test/Replace", [](const engine::BlitContext&, int, int) {});
    EXPECT_EQ(first, second);
    // The material was built while the shader had no kernel; it finds the new one through its
    // unchanged pointer.
    EXPECT_TRUE(material.shader()->Kernel());
    EXPECT_EQ(Shader::Find("Test/Replace")->name(), "Test/Replace");
}

}  // namespace

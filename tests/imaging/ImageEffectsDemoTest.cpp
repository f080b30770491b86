/*
 * Drives the effects demo component by setting its flags and running one host frame for each step.
 * A flag is a one-time request: the component acts on it in the next frame and clears it. The test
 * checks the display object's scale, the saved file and the rule that one instance exists at a
 * time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/graphics/Shader.h"
#include "engine/host/TestHost.h"
#include "imaging/demo/ImageEffects.h"

namespace {

TEST(ImageEffectsDemoTest, FlagsRunOnceAndTheObjectTakesThePicturesProportions) {
    engine::TestHost host;
    const auto data = std::filesystem::temp_directory_path() / "lumora-image-effects-demo";
    std::filesystem::remove_all(data);
    engine::Application::OverridePersistentDataPath(data);

    auto object = engine::New<engine::GameObject>("Effects");
    auto* effects = object->AddComponent<ImageEffects>();
    EXPECT_EQ(ImageEffects::instance.Get(), effects);
    auto display = engine::New<engine::GameObject>("Display");
    effects->testObject = display;
    effects->imageOne.sourceMesh = engine::New<engine::Material>(static_cast<engine::Shader*>(nullptr));
    effects->imageOne.sourceTex = engine::New<engine::Texture2D>(200, 100);
    effects->toImage = true;
    host.RunFrames(1);
    EXPECT_FALSE(effects->toImage);
    // The source is 200x100, so the width scale is 200 / 100 = 2; the square picture below brings
    // it to 1.
    EXPECT_FLOAT_EQ(display->transform()->localScale().x, 2.0f);

    effects->toSquare = true;
    effects->fileName = "square";
    effects->save = true;
    host.RunFrames(1);
    EXPECT_FLOAT_EQ(display->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(std::filesystem::exists(data / "square.png"));

    // A second driver removes itself; the first stays the instance.
    auto second = engine::New<engine::GameObject>("Effects 2");
    second->AddComponent<ImageEffects>();
    host.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ImageEffects::instance.Get(), effects);

    engine::Object::DestroyImmediate(object.Get());
    // The path override is static, so it is reset before the next test in this process.
    engine::Application::OverridePersistentDataPath({});
    std::filesystem::remove_all(data);
}

}  // namespace

/*
 * Exercises an index-driven filter switcher, the tiled-screens shader, a photo-taking controller
 * and a gyroscope-driven rotation. The fixture puts one camera and one switcher in the scene, and
 * the switcher tests read their result back from the filter components found on the camera's
 * object. The shader tests go round the components and blit a texture straight into a render
 * target, so that single pixels can be checked. The capture and head tracking tests build objects
 * of their own and run frames where the components' callbacks have to do their work first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "CameraScene.h"
#include "camera/filters/CameraFilters.h"
#include "camera/filters/FilterShaders.h"
#include "camera/legacy/CameraController.h"
#include "camera/legacy/CameraFilterEffectController.h"
#include "camera/legacy/CameraFilter_TechScreens.h"
#include "camera/legacy/HeadTracking.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Shader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "../platform/support/TempFolder.h"

namespace cameratest {
namespace {

class OlderCameraControllersTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        // The shaders are registered before any switch, since a filter looks its shader up by
        // name. The switcher's Setup comes last because it takes the finished camera.
        FilterShaders::Register();
        auto cameraObject = engine::New<engine::GameObject>("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        auto controllerObject = engine::New<engine::GameObject>("Switcher");
        switcher = controllerObject->AddComponent<CameraFilterEffectController>();
        switcher->Setup(camera);
    }
    // Queried afresh on each call, so the size also shows whether a switch took the previous
    // filter off.
    std::vector<CameraFilterBase*> Filters() const { return camera->gameObject()->GetComponents<CameraFilterBase>(); }

    engine::Camera* camera = nullptr;
    CameraFilterEffectController* switcher = nullptr;
};

// The ID cannot be computed from the index: 18 gives 29, 19 gives 49, 20 drops back to 39, and 24
// and 25 share 45. The expected pairs are therefore written out.
TEST_F(OlderCameraControllersTest, TheOlderSwitcherAppliesItsOwnRowsByIndexThroughTheTablesSteps) {
    struct Case {
        int index;
        int id;
    };
    // Its rows leave out four of the live table's and hold the tiled screens at 20.
    const Case cases[] = {{0, 1}, {18, 29}, {19, 49}, {20, 39}, {21, 41}, {24, 45}, {25, 45}, {68, 54}, {69, 55}, {71, 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        switcher->SetCameraFilterEffect(c.index);
        // One filter, not two, right after the call: the old one is gone before any frame runs. It
        // is an ASSERT because the next lines read element 0.
        ASSERT_EQ(Filters().size(), 1u);
        EXPECT_EQ(Filters()[0]->ID, c.id);
        EXPECT_EQ(switcher->m_EffectID, c.id);
        EXPECT_EQ(switcher->cameraFilterBase(), Filters()[0]);
        EXPECT_EQ(switcher->m_EffectTotal, 72);
        // A frame passes so that the next case switches away from a filter that has been through
        // one.
        host.RunFrames(1);
    }
    // Row 20 is applied again to check what a slider would be built from: names, start values and
    // upper limits. The third slot must stay switched off.
    switcher->SetCameraFilterEffect(20);
    auto* screens = camera->gameObject()->GetComponent<CameraFilter_TechScreens>();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->name1, "Tiles");
    EXPECT_FLOAT_EQ(screens->value1, 8);
    EXPECT_FLOAT_EQ(screens->maxValue1, 256);
    EXPECT_EQ(screens->name2, "Speed");
    EXPECT_FLOAT_EQ(screens->maxValue2, 5);
    EXPECT_FALSE(screens->enable3);

    // With 72 rows the valid indexes are 0 to 71, so these are one below, one past the end and far
    // past it. The ID stays at 39 from row 20.
    for (int outside : {-1, 72, 500}) switcher->SetCameraFilterEffect(outside);
    EXPECT_EQ(switcher->m_EffectID, 39) << "an index outside the rows does nothing";
    // ID 0 means no filter, which is free for that use because row 0 already has ID 1.
    switcher->RemoveEffectAndClearID();
    EXPECT_TRUE(Filters().empty());
    EXPECT_EQ(switcher->m_EffectID, 0);
}

TEST_F(OlderCameraControllersTest, TheOlderSwitchersPositionListStaysEmptySoSteppingRunsNothing) {
    switcher->SetCameraFilterEffect(3);
    EXPECT_TRUE(switcher->effectActionList.empty());
    // None of these four calls may touch the filter from index 3, not even EffectOnOff(false),
    // because there are no list entries for them to run.
    switcher->NextEffect();
    switcher->PreviousEffect();
    switcher->SetEffectByIndex(7);
    switcher->EffectOnOff(false);
    EXPECT_EQ(switcher->m_EffectID, 4) << "index 3 is the fourth row";
    EXPECT_EQ(Filters().size(), 1u);
}

TEST_F(OlderCameraControllersTest, TheTiledScreensRepeatTheFrameWithDarkBezels) {
    // Shader::Find can only return a registered shader, and this one has a registration call of
    // its own.
    RegisterTechScreensShader();
    engine::Material material(engine::Shader::Find(filterkinds::kTechScreens.shader));
    material.SetFloat("_Tiles", 4);
    material.SetFloat("_Speed", 0);
    auto source = engine::New<engine::Texture2D>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) source->SetPixel(x, y, x < 20 ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
    source->Apply();
    engine::RenderTexture dest(40, 40, 0);
    engine::Graphics::Blit(source.Get(), &dest, &material);
    // Pixels are stored row by row, so at(3, 5) reads element 5 * 40 + 3 = 203.
    auto at = [&](int x, int y) { return dest.Pixels()[static_cast<std::size_t>(y) * 40 + x]; };
    // Four screens across, ten pixels each: the white left half of the frame in each screen's left.
    EXPECT_GT(at(3, 5).g, 200);
    // x = 13 is pixel 3 of the second screen and must match at(3, 5). Pixel 7 of a ten-pixel
    // screen lies at 0.7 of the frame, in the black half, although an untiled frame would still be
    // white there.
    EXPECT_GT(at(13, 5).g, 200);
    EXPECT_LT(at(7, 5).g, 10) << "the frame's black right half";
    // Column 10 and row 0 are the first pixels of a screen, where the frame itself is white, so
    // darkness here can only come from the bezel.
    EXPECT_LT(at(10, 5).g, 60) << "a bezel";
    EXPECT_LT(at(3, 0).g, 60) << "a bezel";
}

TEST_F(OlderCameraControllersTest, TheTiledScreensStayInsideEveryFrameWhateverTheSizesAndParameters) {
    RegisterTechScreensShader();
    engine::Material material(engine::Shader::Find(filterkinds::kTechScreens.shader));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ordinary, negative, huge, NaN and large finite values. Converting 1e30f or NaN to an int is
    // undefined in C++, so these rows matter wherever the kernel turns a coordinate into a pixel
    // index.
    const float parameters[][3] = {{8, 0.5f, 0}, {-5, -9, -1}, {1e30f, 1e30f, 1e30f}, {nan, nan, nan}, {256, 100, 86400}};
    // Source width and height, then target width and height. One-pixel sides and targets smaller
    // than the tile count are the edge cases.
    const int sizes[][4] = {{1, 1, 1, 1}, {1, 37, 5, 1}, {37, 1, 1, 9}, {7, 5, 13, 11}, {64, 48, 3, 2}};
    for (const auto& p : parameters)
        for (const auto& size : sizes) {
            material.SetFloat("_Tiles", p[0]);
            material.SetFloat("_Speed", p[1]);
            material.SetFloat("_TimeX", p[2]);
            auto source = engine::New<engine::Texture2D>(size[0], size[1]);
            for (engine::Color32& pixel : source->Pixels()) pixel = {200, 100, 50, 255};
            source->Apply();
            engine::RenderTexture dest(size[2], size[3], 0);
            engine::Graphics::Blit(source.Get(), &dest, &material);
            // Colour depends on the parameters, so alpha is the one value that can be expected
            // across all 25 combinations.
            for (const engine::Color32& pixel : dest.Pixels()) EXPECT_EQ(pixel.a, 255);
            engine::Object::DestroyImmediate(source.Get());
        }
}

// Starting from 15, the first call wraps to option 1, 480 by 640, and the second moves on to 480
// by 720. The two scale factors are worked out per axis from a reference of 1920 by 1080: 1920 /
// 480 = 4 and 1080 / 640 = 1.6875.
TEST_F(OlderCameraControllersTest, TheCaptureScreenStepsItsSizesOnEachRefitAndScalesThePreview) {
    // The object is made with a RectTransform, which the static_cast below relies on.
    auto preview = engine::New<engine::GameObject>("Preview", std::make_unique<engine::RectTransform>());
    preview->AddComponent<engine::RawImage>();
    auto object = engine::New<engine::GameObject>("Capture");
    auto* controller = object->AddComponent<CameraController>();
    controller->rawImage = preview;
    controller->resolutionOption = 15;
    controller->ChangePreviewScaleRatio();
    EXPECT_EQ(controller->resolutionOption, 1) << "after the last size the list starts again";
    EXPECT_EQ(controller->GetResolution(), engine::Vector2(480, 640));
    const auto* rect = static_cast<engine::RectTransform*>(preview->transform());
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(480, 640));
    // refW / resWidth = 4 is above refH / resHeight = 1.6875.
    EXPECT_EQ(preview->transform()->localScale(), engine::Vector3(4, 1.6875f, 1));
    controller->ChangePreviewScaleRatio();
    EXPECT_EQ(controller->GetResolution(), engine::Vector2(480, 720));
}

TEST_F(OlderCameraControllersTest, TheCaptureScreenWritesItsPhotoUnderTheGalleryRootOnlyWhenSavesAreOn) {
    // Declared before the environment override, so it is destroyed after it: the variable is
    // restored before the folder goes. Both must exist before the controller works out its path.
    platform::testing::TempFolder galleryRoot;
    platform::testing::ScopedEnv gallery{"LUMORA_GALLERY_DIR", galleryRoot.Path().string()};
    camera->gameObject()->tag("MainCamera");
    auto object = engine::New<engine::GameObject>("Capture");
    auto* controller = object->AddComponent<CameraController>();
    host.RunFrames(2);
    const std::filesystem::path folder = galleryRoot.Path() / "Morrowlux" / "Image";
    EXPECT_EQ(controller->fullFolderPath, folder.string());
    controller->resWidth = 32;
    controller->resHeight = 48;
    controller->TakePhoto();
    // An ASSERT, because is_empty throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "saves are off at creation";
    // Clearing this flag is what lets a photo through: the call before it leaves the folder empty,
    // the call after it adds one file.
    controller->enableUMSave = false;
    controller->TakePhoto();
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++photos;
        EXPECT_EQ(entry.path().extension(), ".jpg");
        // The moment of the photo is not known here, so only the length of the time stamp is
        // compared, 19 characters.
        EXPECT_EQ(entry.path().stem().string().size(), std::string("yyyy-MM-dd_HH-mm-ss").size());
    }
    EXPECT_EQ(photos, 1);
}

TEST_F(OlderCameraControllersTest, HeadTrackingTurnsByTheRatesDistanceFromItsStart) {
    engine::Gyroscope& gyro = engine::Input::gyro();
    gyro.Reset();
    gyro.enabled(true);
    gyro.FeedRotationRate({2.7f, -1.2f, 0.5f});
    // Switched off again so that the enabled() check below proves the component turned it on.
    gyro.enabled(false);
    auto object = engine::New<engine::GameObject>("Head");
    object->AddComponent<HeadTracking>();
    host.RunFrames(1);
    EXPECT_TRUE(gyro.enabled());
    EXPECT_FLOAT_EQ(gyro.updateInterval(), 0.01f);
    const auto* tracking = object->GetComponent<HeadTracking>();
    // The start rates are cut towards zero, not rounded down: 2.7 becomes 2, -1.2 becomes -1 and
    // 0.5 becomes 0.
    EXPECT_EQ(tracking->initialOrientationX, 2);
    EXPECT_EQ(tracking->initialOrientationY, -1);
    EXPECT_EQ(tracking->initialOrientationZ, 0);

    object->transform()->localEulerAngles({0, 0, 0});
    // Less the stored start of (2, -1, 0) this leaves (0, 0, 30), a turn about z alone.
    gyro.FeedRotationRate({2, -1, 30});
    host.RunFrames(1);
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 30, 0.01f);
    // The gyroscope is shared by the whole process, so the rate fed here must not reach another
    // test.
    gyro.Reset();
}

}  // namespace
}  // namespace cameratest

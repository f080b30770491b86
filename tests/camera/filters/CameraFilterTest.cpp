// The filter components on a camera: the tint's parameters, one filter per camera across a swap,
// parameters by kind and live slots, the frame time, pictures loaded and unloaded, and the plain
// image when a shader or picture is missing.
#include <gtest/gtest.h>

#include "FilterFrames.h"
#include "camera/filters/CameraFilters.h"
#include "camera/filters/CustomCameraFilter_ColorFilter.h"
#include "camera/filters/FilterShaders.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/PictureResources.h"
#include "engine/host/TestHost.h"
#include "engine/render/Camera.h"

namespace {

using engine::Color32;

// A camera that draws a flat background into a small target; filters go on its object.
struct CameraRig {
    // Members are built in this order and destroyed in reverse, so the host is there before the
    // engine objects and outlives them. The camera comes after the object it is added to.
    engine::TestHost host;
    engine::Ref<engine::RenderTexture> target = engine::New<engine::RenderTexture>(16, 9, 0);
    engine::Ref<engine::GameObject> object = engine::New<engine::GameObject>("Main Camera");
    engine::Camera* camera = object->AddComponent<engine::Camera>();

    CameraRig() {
        FilterShaders::Register();
        camera->backgroundColor({0.4f, 0.6f, 0.2f, 1});
        camera->targetTexture(target.Get());
    }
    // Returns a copy, so an image kept from one render is not changed by the next.
    std::vector<Color32> Render() {
        camera->Render();
        return {target->Pixels().begin(), target->Pixels().end()};
    }
    // The camera's image with its filters switched off for one render.
    std::vector<Color32> Plain() {
        // Switching a filter off can cost it its material, as the tint test below shows, so the
        // next render may start from a new one. All filters are on afterwards, even one that was
        // off before.
        std::vector<CameraFilterBase*> filters = object->GetComponents<CameraFilterBase>();
        for (auto* filter : filters) filter->enabled(false);
        auto pixels = Render();
        for (auto* filter : filters) filter->enabled(true);
        return pixels;
    }
};

TEST(CameraFilterTest, TintRowSetsItsChangesAndFadeAndIgnoresTheFifthValue) {
    CameraRig rig;
    const std::vector<Color32> plain = rig.Render();
    std::vector<Color32> seen[2];
    for (float fifth : {0.0f, 9.0f}) {
        auto* tint = rig.object->AddComponent<CustomCameraFilter_ColorFilter>();
        tint->value1 = 0.2f, tint->value2 = 0.15f, tint->value3 = 0.22f, tint->value4 = 0.15f, tint->value5 = fifth;
        // The comparison picks the slot: 0 goes to seen[0] and 9 to seen[1].
        seen[fifth > 0] = rig.Render();  // the first image comes before the frame's Start
        EXPECT_FLOAT_EQ(tint->ChangeRed, 0.2f);
        EXPECT_FLOAT_EQ(tint->ChangeGreen, 0.15f);
        EXPECT_FLOAT_EQ(tint->ChangeBlue, 0.22f);
        EXPECT_FLOAT_EQ(tint->Fade, 0.15f);
        ASSERT_TRUE(tint->SCMaterial);
        EXPECT_FLOAT_EQ(tint->SCMaterial->GetFloat("_ChangeBlue"), 0.22f);
        EXPECT_FLOAT_EQ(tint->SCMaterial->GetFloat("_Value"), 0) << "no wave";
        // Removed at the end of each round, so the second image has one tint and not two on top of
        // each other.
        tint->RemoveEffect();
    }
    EXPECT_EQ(seen[0], seen[1]);
    // Guards the comparison above: two images that the tint never changed would be equal as well.
    EXPECT_GT(filterframes::MaxDifference(seen[0], plain), 10);
}

// Parameters reach the shader once per material. A ChangeRed of -0.5 set after the first render
// stays out of the old material and arrives with the new one, and it is not reset to the 0.2 in
// value1 on the way.
TEST(CameraFilterTest, TintWritesItsParametersOnceAndAgainIntoANewMaterial) {
    CameraRig rig;
    auto* tint = rig.object->AddComponent<CustomCameraFilter_ColorFilter>();
    tint->value1 = 0.2f, tint->value4 = 0.15f;
    rig.Render();
    EXPECT_EQ(tint->count, 0);
    tint->ChangeRed = -0.5f;
    rig.Render();
    EXPECT_FLOAT_EQ(tint->SCMaterial->GetFloat("_ChangeRed"), 0.2f) << "the material keeps the first frame's values";
    // Switching off destroys the material; the new one must not fall back to the kernel's wobble.
    tint->enabled(false);
    EXPECT_FALSE(tint->SCMaterial);
    tint->enabled(true);
    rig.Render();
    ASSERT_TRUE(tint->SCMaterial);
    EXPECT_FLOAT_EQ(tint->SCMaterial->GetFloat("_Value"), 0);
    EXPECT_FLOAT_EQ(tint->SCMaterial->GetFloat("_ChangeRed"), -0.5f);
}

TEST(CameraFilterTest, RemovingAFilterAndAddingTheNextInOneStepLeavesOne) {
    CameraRig rig;
    rig.object->AddComponent<CameraFilter_Caustic>();
    rig.Render();
    // Removal goes through the base type, as a switcher that does not know the filter's kind would
    // do it.
    rig.object->GetComponent<CameraFilterBase>()->RemoveEffect();
    EXPECT_EQ(rig.object->GetComponent<CameraFilterBase>(), nullptr) << "gone at once";
    auto* next = rig.object->AddComponent<CameraFilter_Caustic>();
    next->value3 = 0.7f, next->value4 = 2;
    EXPECT_EQ(rig.object->GetComponents<CameraFilterBase>().size(), 1u);
    // Any destruction left for the end of the frame must take the old filter only and leave the
    // new one.
    rig.host.RunFrames(1);
    EXPECT_EQ(rig.object->GetComponents<CameraFilterBase>().size(), 1u);
}

TEST(CameraFilterTest, EachKindFeedsOnlyTheValuesItReads) {
    CameraRig rig;
    auto* blur = rig.object->AddComponent<CameraFilter_Blur>();
    // The third value has no place in this kind; the first two arrive as _Amount and _Steps.
    blur->value1 = 3, blur->value2 = 1, blur->value3 = 50;
    rig.Render();
    auto* material = static_cast<ShaderCameraFilter*>(blur)->FilterMaterial();
    ASSERT_TRUE(material);
    EXPECT_FLOAT_EQ(material->GetFloat("_Amount"), 3);
    EXPECT_FLOAT_EQ(material->GetFloat("_Steps"), 1);
    blur->RemoveEffect();

    auto* spot = rig.object->AddComponent<CameraFilter_Spot>();
    // Only the radius is read. The 7 is far from the default softness of 0.12, so it would be
    // noticed if it got through.
    spot->value1 = 0.25f, spot->value2 = 7;
    rig.Render();
    EXPECT_FLOAT_EQ(spot->FilterMaterial()->GetFloat("_Radius"), 0.25f);
    EXPECT_FLOAT_EQ(spot->FilterMaterial()->GetFloat("_Soft"), 0.12f) << "a value the kind does not read changes nothing";
    spot->RemoveEffect();

    // Table rows of kinds that run on their own defaults pass zeros; the defaults stay.
    auto* pin = rig.object->AddComponent<CameraFilter_PinLight>();
    // Given a value other than zero and other than the default, so that 0.8 below proves it was
    // ignored.
    pin->value1 = 0.7f;
    rig.Render();
    EXPECT_FLOAT_EQ(pin->FilterMaterial()->GetFloat("_Strength"), 0.8f);
}

// Both slots are read at the first render. After that, the enabled third slot follows its slider
// from 10 to 3, while the fourth stays at 0.45 although its value is now -2.
TEST(CameraFilterTest, LiveSlotsFollowTheirSlidersOnlyWhenEnabled) {
    CameraRig rig;
    auto* caustic = rig.object->AddComponent<CameraFilter_Caustic>();
    caustic->name3 = "Distance", caustic->enable3 = true, caustic->value3 = 10;
    caustic->name4 = "Speed", caustic->value4 = 0.45f;  // set, but not enabled
    rig.Render();
    EXPECT_FLOAT_EQ(caustic->FilterMaterial()->GetFloat("_Distance"), 10);
    EXPECT_FLOAT_EQ(caustic->FilterMaterial()->GetFloat("_Speed"), 0.45f) << "read once at the start";
    caustic->value3 = 3, caustic->value4 = -2;
    rig.Render();
    EXPECT_FLOAT_EQ(caustic->FilterMaterial()->GetFloat("_Distance"), 3);
    EXPECT_FLOAT_EQ(caustic->FilterMaterial()->GetFloat("_Speed"), 0.45f);
}

TEST(CameraFilterTest, TimeDrivenFiltersRunOnTheEngineClock) {
    CameraRig rig;
    auto* film = rig.object->AddComponent<CameraFilter_OldFilm>();
    rig.host.RunFrames(30);
    rig.Render();
    EXPECT_FLOAT_EQ(film->FilterMaterial()->GetFloat("_TimeX"), engine::Time::time());
    // Makes sure the clock has moved, since the equality above would also hold with both sides at
    // 0.
    EXPECT_GT(engine::Time::time(), 0.4f);
}

TEST(CameraFilterTest, APictureIsHeldWhileItsFilterRunsAndUnloadedWithIt) {
    CameraRig rig;
    // Clears pictures left by earlier tests, so that the counts below are this filter's alone.
    engine::PictureResources::UnloadUnused();
    auto* snow = rig.object->AddComponent<CameraFilter_Particles>();
    snow->textureFileName = "Drov_SnowDrop01";
    snow->value1 = 0.7f, snow->value2 = 1, snow->value3 = 2, snow->value4 = 2, snow->value5 = 0.03f;
    // Taken with the filter already on the object. Plain() switches it off and on again, so the
    // render that follows also covers a restart.
    const auto plain = rig.Plain();
    const auto snowing = rig.Render();
    EXPECT_EQ(engine::PictureResources::LoadedCount(), 1);
    EXPECT_GT(filterframes::MaxDifference(snowing, plain), 30) << "flakes show";
    engine::Ref<engine::Texture2D> picture = engine::PictureResources::Load("Drov_SnowDrop01");
    // Gives back the hold taken by Load, leaving the filter's as the only one. The Ref does not
    // keep the picture alive and reads as false once it is destroyed.
    engine::PictureResources::Release("Drov_SnowDrop01");
    snow->RemoveEffect();
    EXPECT_FALSE(picture) << "nothing uses it any more";
    EXPECT_EQ(engine::PictureResources::LoadedCount(), 0);
}

// Stands for a kind whose shader is not registered.
constexpr FilterKind kUnknownKind{"Unknown", "Lumora/Filters/NoSuchShader"};

TEST(CameraFilterTest, AMissingShaderOrPictureShowsThePlainImage) {
    CameraRig rig;
    const auto plain = rig.Render();
    {
        engine::LogCapture quiet;
        rig.object->AddComponent<KindFilter<kUnknownKind>>();
        // Compared for exact equality: without a shader the image has to pass through unchanged.
        EXPECT_EQ(rig.Render(), plain);
        rig.object->GetComponent<CameraFilterBase>()->RemoveEffect();
    }
    {
        engine::LogCapture quiet;
        auto* stars = rig.object->AddComponent<CameraFilter_Particles>();
        stars->textureFileName = "NoSuchPicture";
        // The first four values match those of the snow test, where flakes show, so a plain image
        // here comes from the missing picture and not from weak settings.
        stars->value1 = 0.7f, stars->value2 = 1, stars->value3 = 2, stars->value4 = 2;
        EXPECT_EQ(rig.Render(), plain);
        stars->RemoveEffect();
    }
}

}  // namespace

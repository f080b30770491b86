/*
 * Checks screen, rectangle and camera captures by looking at where their pixels came from. The
 * camera carries an image effect that writes each pixel's position into its colour, and Source
 * turns a captured colour back into that position. A capture is only a request: the callback runs
 * while the host runs frames, so the tests ask, run frames and then look at what arrived. The
 * capture helper keeps its current picture, listeners and pending request in static state, which
 * the fixture clears after each test. A second fixture adds the component that saves captures to
 * files, singly or in bursts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/ui/ScreenCompositor.h"
#include "engine/Application.h"
#include "imaging/files/FilePathName.h"
#include "media/capture/CameraOnRender.h"
#include "media/capture/CameraOnUpdateRender.h"
#include "media/capture/CodelessScreenshotHelper.h"
#include "media/capture/ScreenshotHelper.h"
#include "platform/support/TempFolder.h"

namespace {

using namespace engine;

// Paints every pixel with its own position: red = x, green = y (each / 4 so 1080 x 1920 fits
// 8 bits), blue 0, so a captured pixel tells where on the camera's picture it came from.
class PositionPattern : public ImageEffect {
public:
    void OnRenderImage(RenderTexture*, RenderTexture* destination) override {
        if (!destination->EnsurePixels()) return;
        // On the 216 x 384 screen of these tests the largest values written are 53 for red and 95
        // for green.
        for (int y = 0; y < destination->height(); ++y) {
            std::span<Color32> row = destination->Row(y);
            for (int x = 0; x < destination->width(); ++x)
                row[static_cast<std::size_t>(x)] = Color32(static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4), 0, 255);
        }
        destination->MarkChanged();
    }
};

class ScreenshotHelperTest : public ::testing::Test {
protected:
    ScreenshotHelperTest() {
        Screen::SetResolution(216, 384);
        auto object = New<GameObject>("Main Camera");
        object->tag("MainCamera");
        camera = object->AddComponent<Camera>();
        object->AddComponent<PositionPattern>();
        host.RunFrames(1);
    }
    ~ScreenshotHelperTest() override {
        // The helper's state is static, so without this a picture or a listener would reach the
        // next test.
        ScreenshotHelper::iClear(true, true);
        Screen::Reset();
    }
    // Where a captured pixel came from on the camera's picture.
    static Vector2Int Source(Texture2D* texture, int x, int y) {
        // The division by 4 dropped the remainder, so the answer is the next multiple of 4 at or
        // below the true position: 99 is stored as 24 and comes back as 96.
        Color32 c = texture->GetPixels32(x, y, 1, 1)[0];
        return {c.r * 4, c.g * 4};
    }

    TestHost host;
    Camera* camera = nullptr;
};

TEST_F(ScreenshotHelperTest, RectanglesStayOnScreenAndOnlyOneIsPendingAtATime) {
    std::vector<Texture2D*> got;
    LogCapture log;
    ScreenshotHelper::iCapture({10, 10}, {100, 60}, [&](Texture2D* t) { got.push_back(t); });
    // Asked for while the first capture still waits for its frame. It is dropped with a warning,
    // not queued, which is why only one picture arrives.
    ScreenshotHelper::iCapture({100, 100}, {10, 10}, [&](Texture2D* t) { got.push_back(t); });
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Screenshot being captured, please wait for at least 1 frame for starting another capture!"));
    EXPECT_TRUE(got.empty()) << "delivered at the end of the frame";
    host.RunFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->width(), 100);
    EXPECT_EQ(got[0]->height(), 60);
    // Centred on (10, 10), a 100 x 60 rectangle would start at (-40, -20). It keeps its size and
    // is shifted until it starts at (0, 0).
    EXPECT_EQ(Source(got[0], 0, 0), (Vector2Int{0, 0})) << "moved to the centre (50, 30)";
    EXPECT_EQ(Source(got[0], 99, 59), (Vector2Int{96, 56}));
    EXPECT_EQ(got[0]->format(), TextureFormat::RGB24);

    // Wider than the screen: cut to the screen, whatever the centre.
    ScreenshotHelper::iCapture({500, 500}, {400, 100}, [&](Texture2D* t) { got.push_back(t); });
    host.RunFrames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1]->width(), 216);
    // The height of 100 fits, so the centre only moves down to y = 334 and the rows run from 284
    // to 383. The top row, 383, is stored as 95 and reads back as 380.
    EXPECT_EQ(Source(got[1], 0, 99), (Vector2Int{0, 380}));
}

TEST_F(ScreenshotHelperTest, ScreenCapturesShareOneSpriteAndRenderTexturePerPicture) {
    int captured = 0;
    // The listener stays registered from capture to capture, so the count goes on rising until
    // iClear removes it.
    ScreenshotHelper::iSetMainOnCapturedCallback([&] { ++captured; });
    Sprite* first = nullptr;
    ScreenshotHelper::iCaptureScreen_Sprite([&](Sprite* s) { first = s; });
    host.RunFrames(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(captured, 1);
    EXPECT_EQ(ScreenshotHelper::CurrentSprite(), first);
    EXPECT_EQ(first->texture(), ScreenshotHelper::CurrentTexture());
    EXPECT_EQ(first->texture()->width(), 216);
    // Asked for twice to show that the render texture is made once for a picture and then handed
    // out again.
    RenderTexture* rt = ScreenshotHelper::CurrentRenderTexture();
    EXPECT_EQ(ScreenshotHelper::CurrentRenderTexture(), rt);

    // Holds on to the first picture while the next capture replaces it as the current one.
    Ref<Texture2D> kept = ScreenshotHelper::CurrentTexture();
    ScreenshotHelper::iCaptureScreen([](Texture2D*) {});
    host.RunFrames(1);
    EXPECT_EQ(captured, 2);
    EXPECT_NE(ScreenshotHelper::CurrentSprite(), first) << "a new picture, a new sprite";
    EXPECT_TRUE(kept) << "the earlier picture belongs to whoever received it";

    // Drops the current picture and the listeners together; the capture after it still works but
    // is no longer counted.
    ScreenshotHelper::iClear(true, true);
    EXPECT_FALSE(ScreenshotHelper::CurrentTexture());
    ScreenshotHelper::iCaptureScreen([](Texture2D*) {});
    host.RunFrames(1);
    EXPECT_EQ(captured, 2) << "listeners cleared";
}

TEST_F(ScreenshotHelperTest, CameraCapturesDeliverTheCamerasPictureAtTheAskedSize) {
    struct Case {
        ScreenshotHelper::RenderMode mode;
        int width, height;
        float scale;
        Vector2Int size;
        Vector2Int centre;  // where the middle pixel of the capture came from
    };
    using Mode = ScreenshotHelper::RenderMode;
    // Both render modes have to give the same sizes. Without a width the scale decides, so 0.5
    // gives 108 x 192, and 5 is held at 4, giving 864 x 1536. With a width the asked size is
    // exact, even where its shape differs from the screen's.
    const Case cases[] = {
        {Mode::OnUpdateRender, 0, 0, 1, {216, 384}, {108, 192}},
        {Mode::OnRenderImage, 0, 0, 1, {216, 384}, {108, 192}},
        {Mode::OnUpdateRender, 0, 0, 5, {864, 1536}, {108, 192}},  // scale 4 at most
        {Mode::OnRenderImage, 0, 0, 0.5f, {108, 192}, {108, 192}},
        {Mode::OnRenderImage, 100, 100, 1, {100, 100}, {108, 192}},
        {Mode::OnUpdateRender, 100, 100, 1, {100, 100}, {108, 192}},
    };
    for (const Case& c : cases) {
        ScreenshotHelper::SetRenderMode(c.mode);
        std::vector<Texture2D*> got;
        // A width of 0 marks the cases that go through the overload with a scale.
        if (c.width > 0) ScreenshotHelper::iCaptureWithCamera(camera, [&](Texture2D* t) { got.push_back(t); }, c.width, c.height);
        else ScreenshotHelper::iCaptureWithCamera(camera, c.scale, [&](Texture2D* t) { got.push_back(t); });
        // Runs one frame more than a single delivery needs in the other tests, so a request that
        // repeated itself would show up as a second picture.
        host.RunFrames(2);
        ASSERT_EQ(got.size(), 1u) << static_cast<int>(c.mode) << " " << c.width << " " << c.scale;
        EXPECT_EQ((Vector2Int{got[0]->width(), got[0]->height()}), c.size) << c.width << " " << c.scale;
        // The middle of the capture shows the middle of the screen, (108, 192), at whatever size
        // was asked for. The tolerance of 8 is two steps of the pattern's resolution.
        const Vector2Int from = Source(got[0], got[0]->width() / 2, got[0]->height() / 2);
        EXPECT_NEAR(from.x, c.centre.x, 8) << c.width << " " << c.scale;
        EXPECT_NEAR(from.y, c.centre.y, 8) << c.width << " " << c.scale;
        // The test received the picture, so it also destroys it before the next case.
        Object::DestroyImmediate(got[0]);
    }
}

TEST_F(ScreenshotHelperTest, APartViewIsCutFromItsOwnRectangleAndRenderTexturesHaveTheExactSize) {
    // On the 216 x 384 screen this view is 216 x 192 and starts at y = 192.
    camera->rect(Rect(0, 0.5f, 1, 0.5f));  // the upper half
    std::vector<Texture2D*> got;
    ScreenshotHelper::iCaptureWithCamera(camera, [&](Texture2D* t) { got.push_back(t); });
    host.RunFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->width(), 216);
    EXPECT_EQ(got[0]->height(), 192);
    EXPECT_NEAR(Source(got[0], 0, 0).y, 192, 4) << "its lowest row is the middle of the screen";

    camera->rect(Rect(0, 0, 1, 1));
    std::vector<RenderTexture*> textures;
    ScreenshotHelper::iCaptureRenderTextureWithCamera(camera, [&](RenderTexture* t) { textures.push_back(t); }, 90, 160);
    // The mode changes while the first request still waits, and no frame runs in between. The
    // second request therefore needs the other hook component, and the first one with its 90 x 160
    // texture never arrives.
    ScreenshotHelper::SetRenderMode(ScreenshotHelper::RenderMode::OnRenderImage);
    ScreenshotHelper::iCaptureRenderTextureWithCamera(camera, [&](RenderTexture* t) { textures.push_back(t); }, 50, 50);
    host.RunFrames(2);
    ASSERT_EQ(textures.size(), 1u) << "the second request replaced the first on a hook of the other kind";
    EXPECT_EQ(textures[0]->width(), 50);
    EXPECT_EQ(textures[0]->height(), 50);
    EXPECT_NE(camera->GetComponent<CameraOnRender>(), nullptr);
    EXPECT_EQ(camera->GetComponent<CameraOnUpdateRender>(), nullptr);
    // Takes the hook component off the camera at once; no frame has to run before the check.
    ScreenshotHelper::iUnRegisterAllRenderCameras();
    EXPECT_EQ(camera->GetComponent<CameraOnRender>(), nullptr);
    Object::DestroyImmediate(textures[0]);
}

TEST(CaptureSizesTest, AntiAliasingLevelsAndTextureLimits) {
    struct Level {
        int asked, mapped;
    };
    // The table fits rounding to the nearest of 1, 2, 4 and 8 with ties going up: 3 lies halfway
    // and becomes 4, 5 is nearer to 4, and 6 lies halfway and becomes 8. Values above 8 stay at 8,
    // and 0 becomes 1.
    for (const Level& l : {Level{0, 1}, Level{1, 1}, Level{2, 2}, Level{3, 4}, Level{4, 4}, Level{5, 4}, Level{6, 8},
                           Level{7, 8}, Level{8, 8}, Level{12, 8}})
        EXPECT_EQ(CameraOnUpdateRender::MappedAntiAliasingLevel(l.asked), l.mapped) << l.asked;

    TestHost host;
    auto object = New<GameObject>("Camera");
    object->AddComponent<Camera>();
    CameraOnUpdateRender* hook = object->AddComponent<CameraOnUpdateRender>();
    // The screen's level is a global setting, so it is kept here and put back after the two
    // checks.
    const int global = ScreenCompositor::antiAliasing();
    // The higher of the two levels is used. The hook's 6 first maps to 8, which beats the screen's
    // 1; later its 2 loses to the screen's 4.
    hook->m_AntiAliasingLevel = 6;
    ScreenCompositor::antiAliasing(1);
    EXPECT_EQ(hook->RenderAntiAliasingLevel(), 8) << "the screen's level is lower";
    hook->m_AntiAliasingLevel = 2;
    ScreenCompositor::antiAliasing(4);
    EXPECT_EQ(hook->RenderAntiAliasingLevel(), 4) << "the screen's level is higher";
    ScreenCompositor::antiAliasing(global);

    struct Limit {
        int w, h;
        Vector2Int limited;
    };
    // The shape is kept while the size shrinks. 20000 x 10000 has 200,000,000 pixels; scaled by
    // about 0.579 it fits into 8192 x 8192 = 67,108,864 pixels, and dropping the fractions gives
    // 11585 x 5792. The first size is small enough to pass unchanged.
    for (const Limit& l : {Limit{4320, 7680, {4320, 7680}}, Limit{20000, 10000, {11585, 5792}},
                           Limit{10000, 40000, {4096, 16384}}, Limit{20000, 20000, {8192, 8192}}})
        EXPECT_EQ(CameraRenderBase::_SystemTextureLimit(l.w, l.h), l.limited) << l.w << " x " << l.h
                                                                              << ": sides and pixel count bounded";

    // The result is the largest rectangle of the asked shape that fits inside. For 4:3 in 1920 x
    // 1080 the full width would need a height of 1440, so the height decides and the width becomes
    // 1080 * 4 / 3 = 1440.
    EXPECT_EQ(CameraRenderBase::_CalSizeWithAspectRatio(1080, 1920, {1, 1}), (Vector2{1080, 1080}));
    EXPECT_EQ(CameraRenderBase::_CalSizeWithAspectRatio(1080, 1920, {4, 3}), (Vector2{1080, 810}));
    EXPECT_EQ(CameraRenderBase::_CalSizeWithAspectRatio(1920, 1080, {4, 3}), (Vector2{1440, 1080}));
}

}  // namespace

namespace {

// Adds a temporary data folder and the saving component to the capture fixture. The destructor
// body runs before the folder member and the base fixture are destroyed, so the path override is
// gone before the folder object.
class CodelessScreenshotHelperTest : public ScreenshotHelperTest {
protected:
    CodelessScreenshotHelperTest() {
        engine::Application::OverridePersistentDataPath(root.Path());
        codeless = New<GameObject>("Codeless")->AddComponent<CodelessScreenshotHelper>();
        codeless->m_OptionalSubFolder = "Shots";
    }
    ~CodelessScreenshotHelperTest() override { engine::Application::OverridePersistentDataPath({}); }
    platform::testing::TempFolder root;
    CodelessScreenshotHelper* codeless = nullptr;
};

TEST_F(CodelessScreenshotHelperTest, EachPictureIsSavedWhereTheSettingsSay) {
    struct Case {
        int source;
        bool fullScreen;
        CodelessScreenshotHelper::SaveFormat format;
        const char* name;
        Vector2Int size;
    };
    using Format = CodelessScreenshotHelper::SaveFormat;
    // The image scale of 0.5 is set in each round but shows only with source 1, the camera, whose
    // picture is 108 wide. The full screen stays at 216.
    for (const Case& c : {Case{0, true, Format::PNG, "screen", {216, 384}}, Case{0, false, Format::JPG, "rect", {360, 360}},
                          Case{1, true, Format::PNG, "camera", {108, 192}}}) {
        codeless->m_CaptureSourceIndex = c.source;
        codeless->m_IsFullscreen = c.fullScreen;
        codeless->m_Width = 360;
        codeless->m_SaveFormat = c.format;
        codeless->m_ImageScale = 0.5f;
        codeless->m_OptionalFileNameWithoutExtension = c.name;
        codeless->Capture();
        host.RunFrames(2);
        const std::string expected = (root.Path() / "Shots" / c.name).string() + (c.format == Format::JPG ? ".jpg" : ".png");
        EXPECT_EQ(codeless->m_SavePath, expected);
        // Reading the file back proves that it was written as a real picture under the expected
        // name.
        Ref<Texture2D> saved = FilePathName::Instance().LoadImage(expected);
        ASSERT_TRUE(saved) << c.name;
        // A rectangle is cut to the screen's width.
        EXPECT_EQ(saved->width(), std::min(c.size.x, 216)) << c.name;
        EXPECT_FALSE(ScreenshotHelper::CurrentTexture()) << "the helper lets the picture go";
    }
}

TEST_F(CodelessScreenshotHelperTest, ABurstCountsItsPicturesAndCanBeStopped) {
    codeless->m_BurstCount = 3;
    codeless->m_BurstInterval = 0.1f;
    codeless->BurstCapture();
    EXPECT_EQ(codeless->m_BurstState, "On Going..");
    // Three pictures at 0.1 s intervals fit well into 0.5 s, so the burst has ended by itself.
    host.RunFor(0.5f);
    EXPECT_EQ(codeless->m_BurstProgress, "3 / 3");
    EXPECT_EQ(codeless->m_BurstState, "Stopped");
    // Three files for three pictures: each got a name of its own and none replaced another.
    // Counted before the next burst adds more.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.Path() / "Shots"), std::filesystem::directory_iterator()), 3);

    codeless->m_BurstCount = 10;
    codeless->BurstCapture();
    // Long enough for the picture at the start and the one after 0.1 s, hence 2 of 10 when it is
    // stopped.
    host.RunFor(0.15f);
    codeless->StopBurstCapture();
    EXPECT_EQ(codeless->m_BurstProgress, "2 / 10 (Manually Stopped)");
    EXPECT_EQ(codeless->m_BurstState, "Stopped");
}

}  // namespace

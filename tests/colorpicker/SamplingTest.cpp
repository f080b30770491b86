/*
 * Runs the picker's screen sampling from start to saved file against a backdrop whose pixels are
 * known. The fixture draws a 540 x 960 picture one to one under the panel and freezes the clock
 * used for file names; Sample then walks through the mode in its required order of placing the
 * square, entering, waiting and confirming. The tests compare the texture and colour that result
 * with MeanOf, which computes the same average straight from the picture. Cancelling, squares over
 * the edge, saving and size limits are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PickerFixture.h"
#include "colorpicker/ColorSampleName.h"
#include "colorpicker/PickerRectComponent.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "imaging/files/FilePathName.h"

namespace {

using Usage = TintPicker::GradientBarUsage;

// A picture filling the 540 x 960 screen under the panel, each pixel's colour a function of its place.
class SamplingTest : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        picture = engine::New<engine::Texture2D>(540, 960);
        auto pixels = picture->Pixels();
        // One step to the side changes red by 7 and one step up changes green by 3, modulo 256, so
        // a sample read even one pixel off fails the comparison.
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                pixels[static_cast<std::size_t>(y) * 540 + x] = {static_cast<std::uint8_t>(x * 7 % 256),
                                                                 static_cast<std::uint8_t>(y * 3 % 256),
                                                                 static_cast<std::uint8_t>((x + y) % 256), 255};
        picture->Apply();
        auto go = engine::New<engine::GameObject>("Backdrop", std::make_unique<engine::RectTransform>());
        // The negative order puts the backdrop's canvas behind canvases of a higher order, so the
        // panel is drawn over it.
        go->AddComponent<engine::Canvas>()->sortingOrder(-10);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        engine::RectTransform* child =
            static_cast<engine::RectTransform*>(engine::New<engine::GameObject>("Picture", std::make_unique<engine::RectTransform>())->transform());
        child->SetParent(rt, false);
        // Anchors at opposite corners with no extra size stretch the picture over its whole
        // parent, which keeps one texel on one screen pixel.
        child->anchorMin({0, 0});
        child->anchorMax({1, 1});
        child->sizeDelta({0, 0});
        child->gameObject()->AddComponent<engine::RawImage>()->texture(picture.Get());
        // A fixed time makes the saved names predictable: this one is written as 20240131235959.
        FilePathName::Clock = [] { return *DateTime::FromParts(2024, 1, 31, 23, 59, 59); };
    }
    void TearDown() override {
        // The clock is static and would otherwise stay frozen for tests that run later in the same
        // process.
        FilePathName::Clock = {};
        PickerFixture::TearDown();
    }

    // The exact 8-bit mean of the picture's s x s square with that lower-left corner.
    engine::Color32 MeanOf(int left, int bottom, int s) const {
        std::uint64_t r = 0, g = 0, b = 0;
        for (int y = bottom; y < bottom + s; ++y)
            for (int x = left; x < left + s; ++x) {
                const engine::Color32 p = picture->Pixels()[static_cast<std::size_t>(y) * 540 + x];
                r += p.r, g += p.g, b += p.b;
            }
        const double n = static_cast<double>(s) * s;
        // The division by 255 gives the 0 to 1 range that FromColor turns back into bytes, so the
        // expected value goes through the same rounding as the picked colours in these tests.
        return engine::Color32::FromColor({static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
                                           static_cast<float>(b / n / 255), 1});
    }

    // Enters sampling mode with the square centred at `at`, waits, and confirms with the guide's OK,
    // which also takes the handle out of the picture.
    void Sample(TintPicker* picker, engine::Vector3 at, float waitSeconds = 0.6f) {
        // The square is placed before the mode is entered, because leaving the mode puts it back
        // where it was on entry. The default wait of 0.6 s outlasts the first half second, in
        // which a confirm is ignored, and the two frames after the click let the read finish.
        picker->rectPicker->position(at);
        picker->ReadColorFromRectPicker();
        host.RunFor(waitSeconds);
        picker->GetAddOn<PickerRectComponent>()->ConfrimButtonClicked();
        host.RunFrames(2);
    }

    engine::Ref<engine::Texture2D> picture;
};

TEST_F(SamplingTest, TheSampleIsTheScreenUnderTheSquareAndItsMeanBecomesTheColour) {
    TintPicker* picker = Open(Usage::ColorGradient);
    picker->SetAlpha(0.5f);
    std::vector<engine::Color> heard;
    picker->AddOnPickedSampleTextureCallback([&](engine::Texture2D* texture, engine::Color c) {
        EXPECT_EQ(texture, picker->readTex.Get());
        heard.push_back(c);
    });
    Sample(picker, {270, 700, 0});
    ASSERT_TRUE(picker->readTex);
    const int s = picker->pickRectSize;
    ASSERT_EQ(picker->readTex->width(), s);
    // Steps of 17 and 13 keep the number of comparisons small while still touching rows and
    // columns across the square.
    for (int y = 0; y < s; y += 17)
        for (int x = 0; x < s; x += 13)
            ASSERT_EQ(picker->readTex->Pixels()[static_cast<std::size_t>(y) * s + x],
                      picture->Pixels()[static_cast<std::size_t>(700 - s / 2 + y) * 540 + 270 - s / 2 + x]);
    const engine::Color32 mean = MeanOf(270 - s / 2, 700 - s / 2, s);
    const engine::Color32 picked = engine::Color32::FromColor(picker->CurrentColor());
    // The picked colour carries the alpha set above, while the mean is opaque, so alpha is
    // replaced by 255 here and checked separately below.
    EXPECT_EQ(engine::Color32(picked.r, picked.g, picked.b, 255), mean);
    // The first seven characters are the # and six colour digits; the two alpha digits after them
    // are cut off.
    EXPECT_EQ(picker->labelHexCode->GetText(true).substr(0, 7), TintPicker::_ColorToHexWithOutAlpha(mean));
    EXPECT_NEAR(picker->CurrentColor().a, 128.0f / 255, 1e-6f) << "the alpha is kept";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(picker->enableRectPicker);
    EXPECT_TRUE(picker->pallettePanelGO->activeSelf());
    EXPECT_TRUE(picker->btn_Save->transform()->parent()->gameObject()->activeSelf());
    EXPECT_NEAR(picker->rectPicker->position().x, 270, 1e-3f) << "back where it was";
}

TEST_F(SamplingTest, AConfirmInTheFirstHalfSecondIsIgnoredAndCancelRestoresTheSquare) {
    TintPicker* picker = Open();
    const engine::Vector3 start = picker->rectPicker->position();
    picker->ReadColorFromRectPicker();
    EXPECT_TRUE(picker->enableRectPicker);
    EXPECT_FALSE(picker->pallettePanelGO->activeSelf());
    EXPECT_FALSE(picker->btn_Close->gameObject()->activeSelf());
    host.RunFor(0.3f);
    // The same call that enters the mode acts as the confirm when the mode is already on. At 0.3 s
    // it is too early, so the mode stays on and no texture is made.
    picker->ReadColorFromRectPicker();
    host.RunFrames(2);
    EXPECT_TRUE(picker->enableRectPicker);
    EXPECT_FALSE(picker->readTex);

    // Sampling mode moves the square's centre to the pressed pointer, kept on the screen.
    engine::InputScript::Drag({{500, 900}, {530, 950}}, 3);
    host.RunFrames(5);
    // The pointer ends at (530, 950), nearer to the corner than half a square, so the centre stops
    // half a side from the right and top edges.
    const float half = static_cast<float>(picker->pickRectSize) / 2;
    EXPECT_NEAR(picker->rectPicker->position().x, 540 - half, 1e-3f);
    EXPECT_NEAR(picker->rectPicker->position().y, 960 - half, 1e-3f);

    // Together with the earlier waits this passes half a second, so the cancel is not tested
    // inside the early window.
    host.RunFor(0.3f);
    picker->CancelReadColorFromRectPicker();
    host.RunFrames(2);
    EXPECT_FALSE(picker->enableRectPicker);
    EXPECT_FALSE(picker->readTex);
    EXPECT_NEAR(picker->rectPicker->position().x, start.x, 1e-3f);
    EXPECT_NEAR(picker->rectPicker->position().y, start.y, 1e-3f);
    EXPECT_TRUE(picker->pallettePanelGO->activeSelf());
    EXPECT_FALSE(picker->btn_Save->transform()->parent()->gameObject()->activeSelf()) << "no save after a cancel";
}

TEST_F(SamplingTest, ASquareReachingPastTheEdgeIsReadInsideWithItsSizeKept) {
    TintPicker* picker = Open();
    // Centred here, the square would reach past the left and top edges. It is shifted inward
    // instead of being cut, so its lower-left corner becomes (0, 960 - s) and its side stays s.
    Sample(picker, {5, 930, 0});
    ASSERT_TRUE(picker->readTex);
    const int s = picker->pickRectSize;
    EXPECT_EQ(picker->readTex->width(), s);
    EXPECT_EQ(picker->readTex->Pixels()[0], picture->Pixels()[static_cast<std::size_t>(960 - s) * 540]);
    EXPECT_EQ(engine::Color32::FromColor(picker->CurrentColor()), MeanOf(0, 960 - s, s));
}

TEST_F(SamplingTest, SavedSamplesAreNamedByTimeAndMeanAndWrittenWhole) {
    struct Case {
        TintPicker::SaveFileFormat format;
        const char* extension;
    };
    for (const Case& c : {Case{TintPicker::SaveFileFormat::JPG, ".jpg"}, Case{TintPicker::SaveFileFormat::PNG, ".png"}}) {
        SCOPED_TRACE(c.extension);
        TintPicker* picker = Open();
        picker->saveFileFormat = c.format;
        Sample(picker, {270, 700, 0});
        ASSERT_TRUE(picker->readTex);
        const engine::Color32 mean = MeanOf(270 - picker->pickRectSize / 2, 700 - picker->pickRectSize / 2, picker->pickRectSize);
        picker->SaveCurrentColorSample();
        const std::filesystem::path folder = m_Data / "ColorSamples";
        // The name uses the hex form with alpha, eight digits, without the leading #.
        const std::string hex = TintPicker::_ColorToHex(mean).substr(1);
        const std::filesystem::path file = folder / ("ColorSample_20240131235959_" + hex + c.extension);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        // Counting the folder's entries shows that the image is the one file there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
        engine::Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(*engine::FileBytes::Read(file)));
        // Only the size is compared, since JPG does not keep exact pixels. The exact mean is
        // recovered through the file name below.
        EXPECT_EQ(back.width(), picker->pickRectSize);
        EXPECT_FALSE(picker->btn_Save->transform()->parent()->gameObject()->activeSelf());
        const auto reading = ColorSampleName::Read(file.string());
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->color, mean);
        // The folder is emptied so that the next format again finds a single file, and the wait
        // after Close lets this panel go before another one opens.
        std::filesystem::remove_all(folder);
        picker->Close();
        host.RunFor(0.2f);
    }
}

TEST_F(SamplingTest, AUniformSampleGivesItsColourAndWithoutAFormatNothingIsSaved) {
    TintPicker* picker = Open();
    auto uniform = engine::New<engine::Texture2D>(8, 8);
    // The bytes are 51, 102 and 153, or 33, 66 and 99 in hex, which explains the 336699ff in the
    // file name below.
    for (auto& p : uniform->Pixels()) p = engine::Color32::FromColor({0.2f, 0.4f, 0.6f, 1});
    picker->SetColorWithTexture(uniform.Get());
    ExpectColor(picker->CurrentColor(), {0.2f, 0.4f, 0.6f, 1}, 1e-6f);
    picker->saveFileFormat = TintPicker::SaveFileFormat::NONE;
    picker->SaveColorSample(uniform.Get());
    // With NONE not even the folder is created.
    EXPECT_FALSE(std::filesystem::exists(m_Data / "ColorSamples"));
    picker->saveFileFormat = TintPicker::SaveFileFormat::JPG;
    picker->SaveColorSample(uniform.Get());
    EXPECT_TRUE(std::filesystem::exists(m_Data / "ColorSamples" / "ColorSample_20240131235959_336699ff.jpg"));
}

TEST_F(SamplingTest, SquareSizesAreKeptOnTheScreenAndTypedSizesBelowOneBecomeOne) {
    engine::Screen::SetResolution(1080, 1920);
    TintPicker* picker = Open();
    // 5000 is cut to the shorter side of the 1080 x 1920 screen.
    picker->SetPickerRectSize(5000, 0);
    EXPECT_EQ(picker->pickRectSize, 1080);
    engine::InputField* field = picker->labelHexCode->m_InputField.Get();  // any field will do
    struct Case {
        const char* typed;
        int size;
        const char* shown;
    };
    // Text that is no number gives size 1 but stays as typed, while a number below one is also
    // rewritten in the field as 1.
    for (const Case& c : {Case{"abc", 1, "abc"}, Case{"-5", 1, "1"}, Case{"0", 1, "1"}, Case{"64", 64, "64"}}) {
        field->SetTextWithoutNotify(c.typed);
        picker->OnPickerSizeInputFieldChange(field);
        EXPECT_EQ(picker->pickRectSize, c.size) << c.typed;
        EXPECT_EQ(field->text(), c.shown) << c.typed;
    }
    // The last case left the size at 64. The rect is measured in canvas units, so multiplying by
    // its scale must give back 64 pixels.
    const float scale = picker->rectPickerReadPixelArea->lossyScale().x;
    EXPECT_NEAR(picker->rectPickerReadPixelArea->sizeDelta().x * scale, 64, 1e-3f) << "64 screen pixels";
}

}  // namespace

/*
 * Drives the code creator of the QR scene through its input field and buttons, then checks the
 * status line, the generated and picked textures, the files in the album and the links opened. The
 * fixture loads the scene over a replayed picture and switches to the creator; the helpers then
 * set the code type, fill in the text and tap buttons by path. Storage permission and picker
 * answers have to be scripted before the tap that uses them. Refs kept across a tap turn false
 * once their texture is destroyed, which is how ownership is checked.
 */
#include <gtest/gtest.h>

#include "QRScene.h"
#include "engine/codec/PictureCodec.h"
#include "platform/qr/BarcodeReader.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"

namespace qrtest {
namespace {

using Type = QRCodeEncodeController::CodeType;

class LenscoreQREncodeTest : public QRScene {
protected:
    void SetUp() override {
        QRScene::SetUp();
        // ReplayCamera takes a folder, so the parent of the single picture is passed. The service
        // is installed before Open loads the scene.
        ReplayCamera(CodePicture("idle", platform::CodeFormat::QRCode, "idle").parent_path());
        Open();
        manager->ShowQRCodeCreator();
        host.RunFor(1);
    }
    void EncodeAs(Type type, const std::string& text) {
        // The type is set straight on the controller, so no type selector of the panel takes part
        // in these tests.
        creator->e_qrController->eCodeFormat = type;
        creator->m_inputfield->text(text);
        Tap("QRCodeCreator/Group_Actions/Button_Encode");
    }
    std::string Info() const { return creator->infoText->text(); }
    // Tells red from white or yellow, whose green is high. Blue is not looked at.
    bool InfoIsRed() const { return creator->infoText->color().r > 0.5f && creator->infoText->color().g < 0.5f; }

    // A picture file for the logo picker.
    fs::path LogoFile(int width, int height) {
        // One flat colour, so a test can recognise the logo by a single pixel: 0.9 red is about
        // 229 of 255 and 0.2 green is 51.
        auto logo = engine::New<engine::Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) logo->SetPixel(x, y, engine::Color(0.9f, 0.2f, 0.1f, 1));
        logo->Apply();
        const fs::path path = folder.Path() / ("logo" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        WriteFile(path, logo->EncodeToPNG());
        return path;
    }
    // Scripts the picker's answer before the tap asks for it; an empty optional is a pick without
    // a file. Storage must already be granted, because a refused permission keeps the picker from
    // opening.
    void PickLogo(std::optional<fs::path> file) {
        platform::MediaPicker::Instance().ScriptAnswer(std::move(file));
        Tap("QRCodeCreator/Group_Actions/Button_AddLogo");
        host.RunFrames(5);
    }
};

TEST_F(LenscoreQREncodeTest, StatusLinesOfTheCreator) {
    const std::string qr1274(1274, 'q');
    // Each failing row breaks one rule, and the lengths sit on the limits: 1273 passes and 1274
    // does not, 81 is one over 80. For the EAN types a wrong length and a wrong character give
    // texts that differ only in the space after the comma, so the strings must be kept exactly:
    // "123456" is too short, while "123456a" has the right seven characters but a letter among
    // them.
    const struct {
        Type type;
        std::string text;
        std::string info;
        bool encoded;
    } cases[] = {
        {Type::QRCode, "Lumora", "Encode successfully !", true},
        {Type::QRCode, std::string(1273, 'q'), "Encode successfully !", true},
        {Type::QRCode, qr1274, "Data length must between 1 and 1273 characters !", false},
        {Type::Code128, std::string(81, 'A'), "Data length must between 1 and 80 characters !", false},
        {Type::Code39, "ABC-1", "Data length must between 1 and 80, English and Digit characters only !", false},
        {Type::Code128, "ab c", "Data length must between 1 and 80, English and Digit characters only !", false},
        {Type::EAN8, "123456", "Must contain 7 digits, the 8th digit is automatically added !", false},
        {Type::EAN8, "123456a", "Must contain 7 digits,the 8th digit is automatically added !", false},
        {Type::EAN13, "1234567890123", "Must contain 12 digits, the 13th digit is automatically added !", false},
        {Type::EAN13, "12345678901x", "Must contain 12 digits,the 13th digit is automatically added !", false},
        {Type::None, "anything", "Please select one code type !", false},
        {Type::EAN13, "400638133393", "Encode successfully !", true},
    };
    for (const auto& c : cases) {
        // Only the first 20 characters go into the trace, as some texts are over a thousand long.
        SCOPED_TRACE(std::string(QRCodeEncodeController::CodeTypeName(c.type)) + " " + c.text.substr(0, 20));
        // A failed encode keeps the earlier texture, so without clearing, a failing row after a
        // successful one would still find codeTex set.
        creator->ClearCode();
        EncodeAs(c.type, c.text);
        EXPECT_EQ(Info(), c.info);
        EXPECT_EQ(InfoIsRed(), !c.encoded);
        EXPECT_EQ(static_cast<bool>(creator->codeTex), c.encoded);
    }
}

TEST_F(LenscoreQREncodeTest, AWriterFailureNeverLeavesTheLastStatus) {
    EncodeAs(Type::QRCode, "fine");
    ASSERT_EQ(Info(), "Encode successfully !");
    // Held to show that the failure below neither replaces nor destroys the texture already on
    // display.
    engine::Ref<engine::Texture2D> last = creator->codeTex;
    // 1273 characters of three bytes each do not fit in any QR code.
    std::string wide;
    // The limit counts characters, not bytes: this text has exactly 1273 characters and passes the
    // length check, but its 3819 bytes exceed the 2953 that the largest QR code can hold. The
    // failure therefore comes from the writer, with its own status text.
    for (int i = 0; i < 1273; ++i) wide += "\xE2\x9C\x93";
    EncodeAs(Type::QRCode, wide);
    EXPECT_EQ(Info(), "Encode failed !");
    EXPECT_TRUE(InfoIsRed());
    EXPECT_EQ(creator->codeTex, last);
    // An empty text does nothing at all.
    EncodeAs(Type::QRCode, "");
    // The status is still that of the failed encode, so the empty text neither reported a length
    // error nor cleared the line.
    EXPECT_EQ(Info(), "Encode failed !");
}

TEST_F(LenscoreQREncodeTest, ReplacedAndClearedCodesAreDestroyed) {
    EncodeAs(Type::QRCode, "first");
    // A second handle to the creator's texture. It does not keep the texture alive, so it turns
    // false when the next encode destroys it.
    engine::Ref<engine::Texture2D> first = creator->codeTex;
    EncodeAs(Type::Code128, "second");
    EXPECT_FALSE(first);
    engine::Ref<engine::Texture2D> second = creator->codeTex;
    ASSERT_TRUE(second);
    // Barcodes keep the display width and their own ratio.
    auto* rect = static_cast<engine::RectTransform*>(creator->qrCodeImage->transform());
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 600);
    // The height follows the texture's ratio: a texture of 400 x 200 would be shown as 600 x 300.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 600.0f * second->height() / second->width());

    Tap("QRCodeCreator/Group_Text/Button_ClearCode");
    EXPECT_FALSE(second);
    EXPECT_FALSE(creator->codeTex);
    EXPECT_EQ(creator->qrCodeImage->texture(), nullptr);
    EXPECT_EQ(creator->m_inputfield->text(), "");
    EXPECT_EQ(Info(), "");
    // Nothing left to save.
    StorageAnswer(platform::PermissionStatus::Granted);
    // Storage was granted just before, so an empty album can only mean that there was no code to
    // save.
    Tap("QRCodeCreator/Group_Actions/Button_SaveCode");
    host.RunFrames(3);
    EXPECT_TRUE(AlbumFiles().empty());
}

TEST_F(LenscoreQREncodeTest, ASavedCodeReadsBackFromTheAlbum) {
    StorageAnswer(platform::PermissionStatus::Granted);
    // Seven digits go in and the writer adds the eighth. Weighted 3 and 1 in turn, 9638507 sums to
    // 27+6+9+8+15+0+21 = 86, and 4 more reach 90, so the code reads 96385074.
    EncodeAs(Type::EAN8, "9638507");
    Tap("QRCodeCreator/Group_Actions/Button_SaveCode");
    host.RunFrames(3);
    const auto files = AlbumFiles();
    ASSERT_EQ(files.size(), 1u);
    // The name comes from the clock that QRScene fixes at 2026-12-27 18:30:05.
    EXPECT_EQ(files[0].filename(), "Code_2026-12-27-18-30-05.png");
    platform::PixelBuffer saved(engine::PictureCodec::Load(files[0]));
    ASSERT_FALSE(saved.pixels.empty());
    auto read = platform::BarcodeReader::Read(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "96385074");
    EXPECT_EQ(Bubbles(), 1);
}

TEST_F(LenscoreQREncodeTest, TheFirstSaveExplainsTheAccessOnTheTopCanvasThenSaves) {
    EncodeAs(Type::QRCode, "first save");
    // No storage answer was given beforehand, so this save has to explain itself before it can
    // ask.
    Tap("QRCodeCreator/Group_Actions/Button_SaveCode");
    host.RunFrames(20);
    DDialog* tips = nullptr;
    // The list may hold handles to destroyed objects, hence the check before GetComponent. The
    // last dialog found wins.
    for (const auto& object : DDialogManager::allDialogsGO)
        if (object && object->GetComponent<DDialog>()) tips = object->GetComponent<DDialog>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetComponentInParent<DTopCanvas>(), DTopCanvas::Instance());
    EXPECT_TRUE(AlbumFiles().empty());
    // OK asks the platform, which grants on the desktop.
    tips->buttons.at(0)->m_Button()->onClick().Invoke();
    ASSERT_TRUE(RunUntil([this] { return !AlbumFiles().empty(); }, 2));
    EXPECT_EQ(Bubbles(), 1);
}

TEST_F(LenscoreQREncodeTest, ARefusedSaveWritesNothingAndSaysNothing) {
    StorageAnswer(platform::PermissionStatus::Denied);
    EncodeAs(Type::QRCode, "refused");
    Tap("QRCodeCreator/Group_Actions/Button_SaveCode");
    host.RunFrames(30);
    EXPECT_TRUE(AlbumFiles().empty());
    EXPECT_EQ(Bubbles(), 0);
    // Nor does a refused logo pick open the picker.
    platform::MediaPicker::Instance().ScriptAnswer(LogoFile(32, 32));
    // The scripted answer is a valid picture, so only the refusal can explain a missing logo.
    Tap("QRCodeCreator/Group_Actions/Button_AddLogo");
    host.RunFrames(30);
    EXPECT_FALSE(creator->e_qrController->e_QRLogoTex);
}

TEST_F(LenscoreQREncodeTest, ACodeWithALogoUsesHighCorrectionAndStillReads) {
    StorageAnswer(platform::PermissionStatus::Granted);
    // 200 x 100 is small enough to be kept at its own size, unlike the large logo in the next
    // test.
    PickLogo(LogoFile(200, 100));
    ASSERT_TRUE(creator->e_qrController->e_QRLogoTex);
    EXPECT_EQ(creator->e_qrController->e_QRLogoTex->width(), 200);
    EXPECT_EQ(creator->e_qrController->e_QRLogoTex->height(), 100);
    EXPECT_EQ(creator->logoRawImage->texture(), creator->e_qrController->e_QRLogoTex.Get());

    const std::string text = "https://example.com/lumora?logo=1";
    EncodeAs(Type::QRCode, text);
    Tap("QRCodeCreator/Group_Actions/Button_SaveCode");
    host.RunFrames(3);
    const auto files = AlbumFiles();
    ASSERT_EQ(files.size(), 1u);
    platform::PixelBuffer saved(engine::PictureCodec::Load(files[0]));
    ASSERT_FALSE(saved.pixels.empty());
    // The logo's red is in the middle of the code.
    const engine::Color32 middle = saved.At(saved.width / 2, saved.height / 2);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 100);
    auto read = platform::BarcodeReader::Read(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, text);
    // Level H can restore about 30 percent of a code, which makes up for the modules hidden by the
    // logo.
    EXPECT_EQ(read->errorCorrection, "H");

    // Without the logo the code goes back to the writer's usual level.
    engine::Ref<engine::Texture2D> logo = creator->e_qrController->e_QRLogoTex;
    Tap("QRCodeCreator/Group_Actions/Button_ClearLogo");
    EXPECT_FALSE(logo);
    EXPECT_EQ(creator->logoRawImage->texture(), creator->defaultLogoTexture.Get());
    EncodeAs(Type::QRCode, text);
    // Read straight from the texture, without a second save.
    auto plain = platform::BarcodeReader::Read(*creator->codeTex);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->errorCorrection, "H");
}

TEST_F(LenscoreQREncodeTest, ALargeLogoIsFittedIntoASquareAndAReplacedOneDestroyed) {
    StorageAnswer(platform::PermissionStatus::Granted);
    // The longer side is scaled to 256, a quarter, which makes the picture 256 x 128. Centred in
    // the square it leaves (256 - 128) / 2 = 64 empty rows on either side, so rows 10 and 245 are
    // transparent and row 128 is not.
    PickLogo(LogoFile(1024, 512));
    engine::Ref<engine::Texture2D> first = creator->e_qrController->e_QRLogoTex;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 256);
    EXPECT_EQ(first->height(), 256);
    // 256 x 128 in the middle, transparent above and below.
    EXPECT_EQ(first->GetPixel(128, 10).a, 0);
    EXPECT_EQ(first->GetPixel(128, 128).a, 1);
    EXPECT_EQ(first->GetPixel(128, 245).a, 0);

    PickLogo(LogoFile(64, 64));
    EXPECT_FALSE(first);
    EXPECT_TRUE(creator->e_qrController->e_QRLogoTex);
    // Only picked logos are destroyed on replacement; the default one is needed again when a logo
    // is cleared.
    EXPECT_TRUE(creator->defaultLogoTexture);
}

TEST_F(LenscoreQREncodeTest, ADamagedOrMissingLogoIsIgnored) {
    StorageAnswer(platform::PermissionStatus::Granted);
    const fs::path damaged = folder.Path() / "damaged.png";
    std::vector<std::uint8_t> bytes = engine::New<engine::Texture2D>(40, 40)->EncodeToPNG();
    // Half of the file still starts like a PNG, but its data breaks off, so the failure comes
    // while decoding and not while opening.
    bytes.resize(bytes.size() / 2);
    WriteFile(damaged, bytes);
    // The three picks are a file that does not decode, a path that does not exist and a picker
    // closed without a choice.
    for (const std::optional<fs::path>& pick :
         {std::optional<fs::path>(damaged), std::optional<fs::path>(folder.Path() / "gone.png"), std::optional<fs::path>()}) {
        PickLogo(pick);
        EXPECT_FALSE(creator->e_qrController->e_QRLogoTex);
        EXPECT_EQ(creator->logoRawImage->texture(), creator->defaultLogoTexture.Get());
    }
    EncodeAs(Type::QRCode, "still fine");
    EXPECT_EQ(Info(), "Encode successfully !");
}

TEST_F(LenscoreQREncodeTest, PasteAndOpenUseTheLinkTest) {
    clipboard->SetText("example.org/x");
    Tap("QRCodeCreator/Group_Text/Button_PasteData");
    EXPECT_EQ(creator->m_inputfield->text(), "example.org/x");
    Tap("QRCodeCreator/Group_Text/Button_OpenUrl");
    creator->m_inputfield->text("not a link at all");
    Tap("QRCodeCreator/Group_Text/Button_OpenUrl");
    // The second tap adds nothing, because its text is no link, and the first address gains the
    // scheme it lacked.
    EXPECT_EQ(opener->Opened(), std::vector<std::string>{"http://example.org/x"});
}

}  // namespace
}  // namespace qrtest

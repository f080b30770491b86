/*
 * Runs the code reader against cameras that are replayed, synthetic or absent, and checks what its
 * panel shows and what it passes on. Most tests go through Scan, which feeds a picture of a code
 * to the camera, opens the scene and runs frames until the reset button appears, the sign that a
 * code was read. The tests then tap buttons by path and look at the reader's fields, the recorded
 * links and the clipboard. Cameras have to be in place before Open.
 */
#include <gtest/gtest.h>

#include "QRScene.h"
#include "platform/camera/CameraDevice.h"

namespace qrtest {
namespace {

class LenscoreQRCodeTest : public QRScene {
protected:
    // Scans a replayed picture of the code; the reader's result text, or "" when nothing was read.
    std::string Scan(const std::string& text, platform::CodeFormat format, bool openLinks = false) {
        // The replay takes a folder, so the picture is written first and its parent path is passed
        // on. The link setting is made after Open but before any frame is run here, so it applies
        // to the first read.
        ReplayCamera(CodePicture(text, format, platform::ToString(format)).parent_path());
        Open();
        reader->isOpenBrowserIfUrl = openLinks;
        if (!RunUntil([this] { return reader->resetBtn->activeSelf(); })) return "";
        return reader->UiText->text();
    }
};

TEST_F(LenscoreQRCodeTest, ReadsEveryCodeKindFromTheCameraFeed) {
    const struct {
        platform::CodeFormat format;
        const char* text;
        const char* shown;  // EAN codes come back with their check digit
    } cases[] = {
        {platform::CodeFormat::QRCode, "Lumora reads QR: ünïcode ✓", "Lumora reads QR: ünïcode ✓"},
        {platform::CodeFormat::Code39, "LUMORA39", "LUMORA39"},
        {platform::CodeFormat::Code128, "Lumora128x", "Lumora128x"},
        {platform::CodeFormat::EAN8, "9638507", "96385074"},
        {platform::CodeFormat::EAN13, "400638133393", "4006381333931"},
    };
    // The EAN rows are given without their last digit. For 9638507 the weighted sum 27 + 6 + 9 + 8
    // + 15 + 0 + 21 is 86, and 4 more reach the next ten, hence 96385074.
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToString(c.format));
        EXPECT_EQ(Scan(c.text, c.format), c.shown);
        EXPECT_FALSE(reader->scanLineObj->activeSelf());
        EXPECT_TRUE(opener->Opened().empty());
    }
}

TEST_F(LenscoreQRCodeTest, AScannedLinkOpensWithItsSchemeAndOnlyALink) {
    EXPECT_EQ(Scan("www.example.com/qr?id=7", platform::CodeFormat::QRCode, true), "http://www.example.com/qr?id=7");
    EXPECT_EQ(opener->Opened(), std::vector<std::string>{"http://www.example.com/qr?id=7"});

    // Words around an address keep it a plain text, for the scan and for the open button.
    EXPECT_EQ(Scan("see www.example.com", platform::CodeFormat::QRCode, true), "see www.example.com");
    Tap("QRCodeReader/Button_OpenUrl");
    // Still the one link from the first scan: neither the second scan nor the tap added another.
    EXPECT_EQ(opener->Opened().size(), 1u);
}

TEST_F(LenscoreQRCodeTest, ResetScansAgainAndCopyPutsTheTextOnTheClipboard) {
    ASSERT_EQ(Scan("HELLO", platform::CodeFormat::Code128), "HELLO");
    Tap("QRCodeReader/Button_CopyData");
    EXPECT_EQ(clipboard->Copied(), std::vector<std::string>{"HELLO"});
    EXPECT_EQ(Bubbles(), 1);

    Tap("QRCodeReader/Button_Reset");
    EXPECT_EQ(reader->UiText->text(), "");
    EXPECT_TRUE(reader->scanLineObj->activeSelf());
    EXPECT_FALSE(reader->resetBtn->activeSelf());
    // Nothing to copy now.
    Tap("QRCodeReader/Button_CopyData");
    EXPECT_EQ(clipboard->Copied().size(), 1u);
    // The same code is read again.
    ASSERT_TRUE(RunUntil([this] { return reader->resetBtn->activeSelf(); }));
    // The replay still shows the same code, so a reader that skipped repeats would never get here.
    EXPECT_EQ(reader->UiText->text(), "HELLO");
}

TEST_F(LenscoreQRCodeTest, HidingStopsTheFeedAndTheScan) {
    ASSERT_EQ(Scan("HIDE", platform::CodeFormat::Code39), "HIDE");
    // Reset clears the text and starts a new scan with the code still in view. If Hide did not
    // stop it, the 30 frames could bring the text back.
    reader->Reset();
    reader->Hide();
    host.RunFrames(30);
    EXPECT_FALSE(reader->e_qrController->IsPlaying());
    EXPECT_FALSE(reader->canvasTransform->gameObject()->activeSelf());
    EXPECT_EQ(reader->UiText->text(), "");
}

TEST_F(LenscoreQRCodeTest, TheTorchSwitchesOnlyWhileTheCameraRuns) {
    SyntheticCameras();
    Open();
    ASSERT_TRUE(RunUntil([this] { return reader->e_qrController->IsPlaying(); }));
    std::shared_ptr<platform::CameraDevice> running;
    // Asks the service which camera is running, so the torch is checked on the device itself and
    // not only on the reader's own flag.
    for (const auto& camera : platform::CameraService::Current().CreateDeviceQuery()->Cameras())
        if (camera->IsRunning()) running = camera;
    ASSERT_TRUE(running && running->IsTorchSupported());

    Tap("QRCodeReader/Button_Torch");
    EXPECT_TRUE(reader->isTorchOn);
    EXPECT_TRUE(running->TorchEnabled());
    EXPECT_EQ(reader->torchImage->sprite(), reader->torchOnSprite.Get());
    Tap("QRCodeReader/Button_Torch");
    EXPECT_FALSE(running->TorchEnabled());
    EXPECT_EQ(reader->torchImage->sprite(), reader->torchOffSprite.Get());

    // The torch is off at this point, so the tap would switch it on if the reader did not check
    // for a running camera.
    reader->Stop();
    Tap("QRCodeReader/Button_Torch");
    EXPECT_FALSE(reader->isTorchOn);
}

TEST_F(LenscoreQRCodeTest, WithoutACameraTheReaderWaits) {
    // The service is there but lists no devices, so the reader has to cope with an empty list and
    // not with a missing service.
    platform::CameraService::Install(std::make_unique<platform::CameraService>(
        "none", [] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; }));
    Open();
    host.RunFrames(10);
    EXPECT_EQ(reader->UiText->text(), "");
    EXPECT_TRUE(reader->scanLineObj->activeSelf());
}

}  // namespace
}  // namespace qrtest

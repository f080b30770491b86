/*
 * Builds the scene the GIF panel tests share and keeps what the panels ask of it. RecordingScreen
 * takes the camera screen's place through GifCaptureScreen::Install and turns requests into
 * entries a test can read after a tap. The fixture's SetUp goes from base scene to toolkit and
 * templates, then to the canvas, its container and the installed screen; a hub can be made only
 * after that. Much of the state it touches is static, so TearDown clears it again before the base
 * scene goes, and one test leaves nothing to the next.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../FramesUntil.h"
#include "../camera/RigScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/Lkp.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifMiniMenu.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/GifRecorderPanel.h"
#include "gifcapture/LumoraLoopkitControlPanel.h"
#include "gifcapture/PicToGifPanel.h"
#include "ui/AudioPlayer.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace gifcapturetest {

// The camera screen as the GIF panels see it: every request is written down; the rig is the
// scene's, and the effect switch follows what it is told.
class RecordingScreen : public GifCaptureScreen {
public:
    struct Preview {
        std::string path;
        std::string recorderName;
    };
    LenscoreManager* rig = nullptr;
    // Hubs are loaded under this transform. It is null until SetUp has built the container, so
    // MakeHub must not run earlier.
    engine::Transform* container = nullptr;
    // Left null unless a test sets it, as the full-screen preview test does to see the camera
    // controls hidden and shown again.
    engine::Transform* cameraControls = nullptr;
    bool effectOn = false;
    bool shutterSound = true;
    std::vector<std::string> bubbles;
    std::vector<std::string> valueMessages;
    std::vector<Preview> previews;
    // Pairs of (on, force) in call order: (false, true) is a forced switch-off. The force value is
    // kept here only; effectOn follows the first value alone.
    std::vector<std::pair<bool, bool>> effectSwitches;
    std::vector<int> iconSlots;
    std::vector<std::string> toolbars;
    // Close callbacks the gallery was opened with. A test calls one itself, so it decides when the
    // gallery closes, even after the hub that passed it is gone.
    std::vector<std::function<void()>> galleryCloses;
    std::vector<std::pair<float, int>> quickRecordings;
    // Counts requests and makes no hub. A test that expects one back has to show or build it
    // itself.
    int hubRequests = 0;

    void ShowBubble(const std::string& text, float, int) override { bubbles.push_back(text); }
    void SetShowValueMessage(const std::string& text, float) override { valueMessages.push_back(text); }
    bool effectEnabled() const override { return effectOn; }
    bool isShutterSoundOn() const override { return shutterSound; }
    void SwitchOnOffEffect(bool on, bool force) override {
        effectSwitches.emplace_back(on, force);
        // Keeps effectEnabled() in step with the last request, so a panel that reads the state
        // back sees what it asked for.
        effectOn = on;
    }
    void SetEffectStateIcon(int slot, engine::Image*) override { iconSlots.push_back(slot); }
    LenscoreManager* lenscoreManager() override { return rig; }
    engine::Transform* componentContainerT() override { return container; }
    engine::Transform* cameraUIContainerT() override { return cameraControls; }
    // The callback is left unnamed and dropped, so no test gets it run; the path and the recorder
    // name are all that is kept.
    void ShowGifPreviewAndSharePanel(const std::string& path, const std::string& recorderName,
                                     std::function<void()>) override {
        previews.push_back({path, recorderName});
    }
    void ShowGifGallery(std::function<void()> onClose, const std::string&) override {
        galleryCloses.push_back(std::move(onClose));
    }
    void ShowGifToolbar(const std::string& useCase) override { toolbars.push_back(useCase); }
    void ShowLoopkitPanel() override { ++hubRequests; }
    void StartRecordGif(float seconds, int fps) override { quickRecordings.emplace_back(seconds, fps); }
    // Grows in a straight line with the duration, so an expected value is easy to work out: 4
    // seconds give 5.
    float GifEstimatedMemoryUse(float seconds) override { return seconds * 1.25f; }
};

// A 1080 x 1920 top canvas over the camera's canvases, taking taps.
inline DTopCanvas* MakeTopCanvas() {
    auto go = engine::New<engine::GameObject>("TopCanvas", std::make_unique<engine::RectTransform>());
    go->AddComponent<engine::Canvas>()->sortingOrder(10);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // Layout is in units of the 1080 x 1920 reference whatever the screen size. On a 540 x 960
    // screen width and height are both half the reference, so the matching factor makes no
    // difference to the scale.
    scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    scaler->matchWidthOrHeight(0.5f);
    go->AddComponent<engine::GraphicRaycaster>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
    // Added last, when the canvas, scaler and raycaster are already on the object.
    return go->AddComponent<DTopCanvas>();
}


// The rig on the synthetic camera, a 1080 x 1920 top canvas with the component container under
// it, the GIF templates registered, the recording screen installed and the cues written down.
class GifCaptureScene : public cameratest::RigScene {
protected:
    void SetUp() override {
        RigScene::SetUp();
        UIToolkit::Initialize();
        // Texts read as their label keys.
        Locale::labelDict.clear();
        // The templates have to be registered before anything is loaded by its prefab ID, as
        // MakeHub does.
        GifPanel::RegisterTemplate();
        LumoraLoopkitControlPanel::RegisterTemplates();
        GifMiniMenu::RegisterTemplate();
        top = MakeTopCanvas();
        auto containerObject = engine::New<engine::GameObject>("ComponentContainer", std::make_unique<engine::RectTransform>());
        // False keeps the local values instead of the world position, so the container is laid out
        // relative to the canvas.
        containerObject->transform()->SetParent(top->transform(), false);
        DTransformStretch(static_cast<engine::RectTransform*>(containerObject->transform()));
        gifScreen.rig = rig;
        gifScreen.container = containerObject->transform();
        // The screen is handed over as a plain pointer to a member of this fixture. TearDown has
        // to take it back before the fixture is destroyed.
        GifCaptureScreen::Install(&gifScreen);
        // The lambda captures this fixture and sits in a static hook, so it must be cleared in
        // TearDown or a later cue would write into a dead object.
        AudioPlayer::onCuePlayed = [this](const std::string& cue) { cues.push_back(cue); };
        // One second at 15 frames a second is what makes a full recording 15 frames long, the
        // count the recorder tests expect.
        DPlayerPref::LumoraGifDuration_Recorder(1);
        DPlayerPref::LumoraGifFPS_Recorder(15);
        ResetFlags();
    }
    void TearDown() override {
        // The hooks that point into this fixture go first, so nothing that happens during the rest
        // of the teardown can call back into it.
        AudioPlayer::onCuePlayed = {};
        GifCaptureScreen::Install(nullptr);
        ResetFlags();
        // These lists are static and outlive the scene. Entries left behind would make the next
        // test find dialogs or frame rate locks it never made.
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        // Comes last, since the steps above still belong to a living scene.
        RigScene::TearDown();
    }
    // The flags are static members, not part of a hub, so a test that ends in mid-recording would
    // otherwise leave the next one looking busy. Called on both sides of a test for that reason.
    static void ResetFlags() {
        GifPanel::IsShowing = false;
        GifPanel::IsGifRecording(false);
        GifPanel::IsRecorderEncoding(false);
        GifPanel::IsP2GifPhotoTaking(false);
        GifPanel::IsP2GifEncoding(false);
    }
    static void DTransformStretch(engine::RectTransform* rect) {
        // Anchors in opposite corners with zero offsets make the rectangle follow its parent's
        // size exactly.
        rect->anchorMin({0, 0});
        rect->anchorMax({1, 1});
        rect->offsetMin({0, 0});
        rect->offsetMax({0, 0});
    }
    // The hub as the camera screen makes it: template 26 under the container, stretched, set up.
    GifPanel* MakeHub() {
        auto* hub = ResourcesManager::PrefabLoader::Load<GifPanel>(ResourcesManager::PrefabLoader::ID::GifPanel_Prefab,
                                                                   gifScreen.container);
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and null goes back to the caller.
        EXPECT_NE(hub, nullptr);
        if (!hub) return nullptr;
        // The rectangle is set before Setup, so that Setup meets the hub at its final size.
        ResourcesManager::PrefabLoader::SetRectTransform(hub->gameObject());
        hub->Setup();
        return hub;
    }
    // Past the slide animations.
    void Settle() { host.RunFrames(30); }
    // Frames until done, in real time (encoding runs on worker threads).
    bool Until(const std::function<bool()>& done, double seconds = 60) { return frames::RunUntil(host, done, seconds); }
    // Invokes the click handlers directly, without a pointer or a raycast. A passing tap therefore
    // says nothing about whether the button could be hit; tests check interactable() for that.
    void Tap(DButton* button) { button->m_Button()->onClick().Invoke(); }

    // Files directly in a folder whose name contains the text.
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, const std::string& part = "") {
        std::vector<std::filesystem::path> found;
        // A folder that was never created counts as empty; iterating it would throw.
        if (!std::filesystem::exists(folder)) return found;
        // Subfolders are not entered, so thumbnails in their own folder are not counted with the
        // GIFs. An empty text is found in every name and lets all files through.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string().find(part) != std::string::npos)
                found.push_back(entry.path());
        // Directory order is unspecified; sorting makes results the same from run to run.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::filesystem::path DataFolder() const { return engine::Application::PersistentDataPath(); }

    RecordingScreen gifScreen;
    DTopCanvas* top = nullptr;
    std::vector<std::string> cues;
};

}  // namespace gifcapturetest

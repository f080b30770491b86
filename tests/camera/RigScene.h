#pragma once

#include <string>
#include <vector>

#include "../platform/support/TempFolder.h"
#include "CameraScene.h"
#include "camera/CameraScreenHooks.h"
#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "camera/filters/FilterShaders.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "media/CommonPermissionHandler.h"

namespace cameratest {

// The camera screen as the rig sees it: records what it is told and answers as the screen's manager
// would, its effect switch on at creation (so the slider set-up switches the rig's effects off).
class RecordingScreen : public CameraScreenHooks {
public:
    LenscoreManager* rig = nullptr;
    bool recording = false;
    bool shutterSound = false;
    bool effectEnabled = true;
    std::vector<std::string> names;
    std::vector<int> sliderValues;
    std::vector<int> superScaleTexts;
    int sliderTotal = -1;
    int refusals = 0;

    void ShowEffectName(const std::string& effectName, int) override {
        names.push_back(rig && rig->m_EffectIndex != 0 ? effectName + " (" + std::to_string(rig->m_EffectIndex) + "/" +
                                                             std::to_string(rig->m_EffectTotal) + ")"
                                                       : effectName);
    }
    void SetupEffectSlider(int total) override {
        sliderTotal = total;
        rig->m_EffectIndex = 5;
        effectEnabled = !effectEnabled;
        rig->EffectOnOff(effectEnabled);
    }
    void SetEffectSliderValue(int position) override { sliderValues.push_back(position); }
    void SetSuperScaleText(int level) override { superScaleTexts.push_back(level); }
    bool CheckGIFRecordingForEffectSwitch() override {
        if (recording) ++refusals;
        return recording;
    }
    bool IsGifRecording() const override { return recording; }
    bool isShutterSoundOn() const override { return shutterSound; }
};

// The rig made from its template, as the camera screen makes it, on a small screen (so drawing the
// preview every frame stays cheap), over the synthetic camera, with a gallery folder of its own, the
// storage permission granted and the recording screen installed. Ready() runs until the slider
// set-up has switched the effects off.
class RigScene : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
        FilterShaders::Register();
        LenscoreManager::RegisterTemplate();
        CameraScreenHooks::Install(&screen);
        auto permissions = engine::New<engine::GameObject>("Permissions");
        permissionHandler = permissions->AddComponent<CommonPermissionHandler>();
        GrantStorage(platform::PermissionStatus::Granted);
        rig = ResourcesManager::PrefabLoader::Load<LenscoreManager>(ResourcesManager::PrefabLoader::ID::Lenscore_Prefab);
        ASSERT_NE(rig, nullptr);
        screen.rig = rig;
        rig->Setup();
        canvasSwitch = rig->GetComponent<LenscoreCanvasCameraSwitch>();
    }
    void TearDown() override {
        CameraScreenHooks::Install(nullptr);
        CameraScene::TearDown();
    }

    void GrantStorage(platform::PermissionStatus answer) {
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage, answer);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
    }
    // Past the slider set-up 0.5 s after Setup: effects off, position 5 stored.
    void Ready() {
        ASSERT_TRUE(RunUntil([&] { return screen.sliderTotal >= 0; }));
    }
    // Effects on, as the camera screen's switch does it; applies the stored position.
    void EffectsOn() { rig->EffectOnOff(true); }
    std::vector<CameraFilterBase*> Filters() const {
        return rig->m_MainCamera->gameObject()->GetComponents<CameraFilterBase>();
    }
    std::filesystem::path Album() const { return gallery.Path() / CamportWrapper::kPhotoAlbum; }

    static constexpr int kScreenWidth = 108;
    static constexpr int kScreenHeight = 192;
    RecordingScreen screen;
    LenscoreManager* rig = nullptr;
    LenscoreCanvasCameraSwitch* canvasSwitch = nullptr;
    CommonPermissionHandler* permissionHandler = nullptr;
    platform::testing::TempFolder gallery;
    platform::testing::ScopedEnv galleryDir{"LUMORA_GALLERY_DIR", gallery.Path().string()};
};

}  // namespace cameratest

/*
 * Builds four demo scenes around one camera rig and turns key presses and rig events into calls on
 * that rig. BuildScene registers the shaders and the rig template first, because the component it
 * then adds loads the rig from a prefab in Awake. From there control comes back through the
 * installed screen hooks, which show the effect name and set the first effect state, and through
 * the camera's started callback, which takes the photo in Photo mode. The rig may be missing if
 * its prefab did not load, so the entry points check m_Rig before using it.
 */
#include "camera/demo/CameraRigDemo.h"

#include <cstdio>
#include <filesystem>

#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/filters/FilterShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "platform/albums/DeviceAlbums.h"

namespace {

using ResourcesManager::PrefabLoader;

// The picture behind the keyed preview: a warm diagonal gradient with a checker of lighter squares.
engine::Ref<engine::Texture2D> BackgroundPicture() {
    constexpr int kWidth = 1080;
    constexpr int kHeight = 1920;
    auto picture = engine::New<engine::Texture2D>(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The cast comes before the division, so t runs as a fraction from 0 at pixel (0, 0)
            // to just under 1 at the far corner: 2998 / 3000.
            const float t = static_cast<float>(x + y) / (kWidth + kHeight);
            // Squares are 120 pixels wide, 9 across and 16 down. Pixel (130, 50) gives 1 + 0, odd,
            // so no lift; pixel (130, 130) gives 1 + 1, even, so a light square.
            const bool light = ((x / 120) + (y / 120)) % 2 == 0;
            const float lift = light ? 0.12f : 0;
            picture->SetPixel(x, y, engine::Color(0.9f * (1 - t) + lift, 0.35f + 0.3f * t + lift, 0.5f * t + lift, 1));
        }
    picture->Apply();
    return picture;
}

void BuildScene(CameraRigDemo::Mode mode) {
    FilterShaders::Register();
    LenscoreManager::RegisterTemplate();
    engine::New<engine::GameObject>("Permissions")->AddComponent<CommonPermissionHandler>();

    auto labelRoot = engine::New<engine::GameObject>("EffectNameCanvas", std::make_unique<engine::RectTransform>());
    auto* labelCanvas = labelRoot->AddComponent<engine::Canvas>();
    labelCanvas->sortingOrder(10);
    auto* scaler = labelRoot->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    auto label = engine::New<engine::GameObject>("EffectName", std::make_unique<engine::RectTransform>());
    auto* labelRect = static_cast<engine::RectTransform*>(label->transform());
    labelRect->SetParent(labelRoot->transform(), false);
    // Anchored to both top corners, the label is as wide as its parent with a width delta of 0;
    // the top pivot makes its 160 units of height hang down from the edge.
    labelRect->anchorMin({0, 1});
    labelRect->anchorMax({1, 1});
    labelRect->pivot({0.5f, 1});
    labelRect->sizeDelta({0, 160});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize(64);
    text->alignment(engine::TextAnchor::MiddleCenter);
    text->color(engine::Color::white());

    auto* demo = engine::New<engine::GameObject>("CameraRigDemo")->AddComponent<CameraRigDemo>();
    demo->m_Mode = mode;
    demo->m_EffectName = text;
}

}  // namespace

void CameraRigDemo::RegisterScenes() {
    engine::SceneManager::RegisterScene("CameraRig", [] { BuildScene(Mode::Plain); });
    engine::SceneManager::RegisterScene("CameraRigSweet", [] { BuildScene(Mode::Sweet); });
    engine::SceneManager::RegisterScene("CameraRigKeyed", [] { BuildScene(Mode::Keyed); });
    engine::SceneManager::RegisterScene("CameraRigPhoto", [] { BuildScene(Mode::Photo); });
}

// The rig is made as the camera screen makes it: from its template, set up at once, at the root.
void CameraRigDemo::Awake() {
    // Installed before the rig is set up, so hook calls made during Setup already reach this
    // component.
    CameraScreenHooks::Install(this);
    m_Rig = PrefabLoader::Load<LenscoreManager>(PrefabLoader::ID::Lenscore_Prefab);
    if (!m_Rig) return;
    m_Rig->transform()->SetParent(nullptr, false);
    m_Rig->camportWrapper->photoCaptureType = CamportWrapper::PhotoCaptureMethod::CameraOnRenderImage;
    // Set before Setup so that a camera starting at once is not missed. The callback holds a Ref
    // and tests it, because the camera may start after this component is gone.
    m_Rig->camportWrapper->OnStartedCallback = [self = engine::Ref<CameraRigDemo>(this)] {
        if (self) self->OnCameraReady();
    };
    m_Rig->Setup();
}

void CameraRigDemo::OnDestroy() {
    // Clears the hooks only while they are still this component's; if another screen has installed
    // its own since, those stay. Installed is asked first, so Current is read only when there is
    // something to read.
    if (CameraScreenHooks::Installed() && &CameraScreenHooks::Current() == this) CameraScreenHooks::Install(nullptr);
}

void CameraRigDemo::ShowEffectName(const std::string& effectName, int) {
    if (!m_EffectName || !m_Rig) return;
    // The position comes from the rig, not from the hook's second argument. Position 3 of 60 reads
    // "Name (3/60)"; position 0 shows the name alone.
    const int position = m_Rig->m_EffectIndex;
    m_EffectName->text(position == 0 ? effectName
                                     : effectName + " (" + std::to_string(position) + "/" +
                                           std::to_string(m_Rig->m_EffectTotal) + ")");
}

// As the camera screen does it: both sliders to 5, and its effect switch (on at creation) toggled.
void CameraRigDemo::SetupEffectSlider(int) {
    if (!m_Rig) return;
    m_Rig->m_EffectIndex = 5;
    // The flag starts true, so the first call passes false and leaves effects off, which is the
    // Plain state. Sweet then switches them on again below without touching the flag.
    m_EffectEnabled = !m_EffectEnabled;
    m_Rig->EffectOnOff(m_EffectEnabled);
    if (m_Mode == Mode::Sweet) m_Rig->EffectOnOff(true);
    if (m_Mode == Mode::Keyed) KeyOverBackground();
}

// Callers check m_Rig first; this method uses it directly.
void CameraRigDemo::KeyOverBackground() {
    m_Rig->ResetBackgroundImage();
    m_Rig->SetBackgroundImage(BackgroundPicture().Get());
    m_Rig->OnSetBackgroundImageFinish();
    // SwitchChromaKeying is a toggle, so it is called only while keying is off; otherwise a second
    // press of the down arrow would turn keying off instead of renewing the background.
    if (!m_Rig->IsChromaKeyEnabled()) m_Rig->SwitchChromaKeying();
    if (engine::Material* key = m_Rig->ChromaMaterial()) {
        // The synthetic scene's sky.
        key->SetColor("_TransColor", engine::Color(0.35f, 0.55f, 0.85f, 1));
        for (const char* range : {"_RangeRed", "_RangeGreen", "_RangeBlue"}) key->SetFloat(range, 0.25f);
    }
}

void CameraRigDemo::OnCameraReady() {
    // A camera that reports its start more than once still triggers only one automatic photo.
    if (m_Ready) return;
    m_Ready = true;
    if (m_Mode == Mode::Photo) TakePhoto();
}

void CameraRigDemo::TakePhoto() {
    if (!m_Rig) return;
    engine::Ref<CameraRigDemo> self(this);
    // The desktop answers the gallery permission without a dialog; asked first, the save finds it.
    Medialoom::RequestPermission([self](Medialoom::Permission) {
        // The answer may come after the scene has closed, so both the component and its rig are
        // checked again before the camera is taken from it.
        if (!self || !self->m_Rig) return;
        CamportWrapper* camera = self->m_Rig->camportWrapper.Get();
        LenscoreCanvasCameraSwitch::TrySwitchInstance(true);
        camera->CapturePhoto(self->isShutterSoundOn(), [self, camera](bool) {
            if (!self) return;
            LenscoreCanvasCameraSwitch::TrySwitchInstance(true);
            // The steps are chained by callbacks: permission, capture, save. The canvas switch is
            // set to true before the capture and again after it, and goes back to false only from
            // the save's first callback.
            camera->SaveCapturedPhoto([] { LenscoreCanvasCameraSwitch::TrySwitchInstance(false); }, true,
                                      [](engine::Ref<engine::Texture2D>) {
                                          auto album = platform::DeviceAlbums::AlbumFolder(CamportWrapper::kPhotoAlbum);
                                          if (!album) return;
                                          std::filesystem::path newest;
                                          // The save hands back a texture and no path, so the
                                          // saved file is taken to be the one with the latest
                                          // write time; the album may also hold earlier photos.
                                          for (const auto& entry : std::filesystem::directory_iterator(*album))
                                              if (newest.empty() || entry.last_write_time() >
                                                                        std::filesystem::last_write_time(newest))
                                                  newest = entry.path();
                                          std::printf("[CameraRig] Photo saved in the album: %s\n", newest.c_str());
                                          // Output to a pipe or file is buffered, so without the
                                          // flush a headless run that is then killed could lose
                                          // the line.
                                          std::fflush(stdout);
                                      });
        });
    });
}

void CameraRigDemo::Update() {
    if (!m_Rig) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) m_Rig->NextEffect();
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) m_Rig->PreviousEffect();
    // Asks the rig for the current state rather than m_EffectEnabled, which does not follow
    // changes made here or by Sweet mode.
    if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) m_Rig->EffectOnOff(!m_Rig->IsEffectEnabled());
    if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) KeyOverBackground();
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) TakePhoto();
}

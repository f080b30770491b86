#include "app/StartScreen.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/camera/CameraService.h"

namespace {

using namespace engine;

RectTransform* AddChild(Transform* parent, const char* name) {
    auto go = New<GameObject>(name, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetParent(parent, false);
    return rect;
}

void Stretch(RectTransform* rect) {
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({0, 0});
}

// The centred part of a picture that fills the screen without distortion.
Rect FillWindow(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || Screen::width() <= 0 || Screen::height() <= 0) return {0, 0, 1, 1};
    const float picture = static_cast<float>(pictureWidth) / pictureHeight;
    const float screen = static_cast<float>(Screen::width()) / Screen::height();
    if (picture > screen) {
        const float w = screen / picture;
        return {(1 - w) / 2, 0, w, 1};
    }
    const float h = picture / screen;
    return {0, (1 - h) / 2, 1, h};
}

}  // namespace

void StartScreen::Register() {
    SceneManager::RegisterScene(kSceneName, [] {
        auto root = New<GameObject>("StartScreen", std::make_unique<RectTransform>());
        root->AddComponent<StartScreen>();
    });
}

void StartScreen::Awake() {
    GameObject* root = gameObject();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    scaler->matchWidthOrHeight(0.5f);

    RectTransform* previewRect = AddChild(root->transform(), "CameraPreview");
    Stretch(previewRect);
    m_Preview = previewRect->gameObject()->AddComponent<RawImage>();
    m_Preview->color(Color::black());

    RectTransform* titleRect = AddChild(root->transform(), "Title");
    titleRect->anchorMin({0, 1});
    titleRect->anchorMax({1, 1});
    titleRect->pivot({0.5f, 1});
    titleRect->sizeDelta({0, 200});
    auto* title = titleRect->gameObject()->AddComponent<Text>();
    title->text(Application::ProductName() + " " + Application::Version());
    title->fontSize(72);
    title->alignment(TextAnchor::MiddleCenter);
    title->color(Color::white());
}

void StartScreen::Start() {
    platform::CameraService::Current().RequestPermission([self = Ref<StartScreen>(this)](bool granted) {
        if (!self) return;
        if (!granted) {
            Debug::LogWarning("[StartScreen] The camera permission was refused");
            return;
        }
        self->OpenCamera();
    });
}

void StartScreen::OpenCamera() {
    auto cameras = platform::CameraService::Current().CreateDeviceQuery()->Cameras();
    if (cameras.empty()) {
        Debug::LogWarning("[StartScreen] There is no camera");
        return;
    }
    m_Camera = cameras.front();
    m_Camera->StartRunning([self = Ref<StartScreen>(this)](Ref<Texture2D> preview) {
        if (!self || !preview || !self->m_Preview) return;
        self->m_Preview->texture(preview.Get());
        self->m_Preview->uvRect(FillWindow(preview->width(), preview->height()));
        self->m_Preview->color(Color::white());
        Debug::Log("[StartScreen] Showing camera '" + self->m_Camera->Name() + "'");
    });
}

void StartScreen::OnDestroy() {
    if (m_Camera) m_Camera->StopRunning();
}

/*
 * Builds the opening scene in code and reveals the camera picture once the camera has started.
 * Register hands the scene manager a builder, and Build makes a canvas with a black preview and a
 * title, then gives the StartScreen component its references to the preview and the camera. Awake
 * hooks the camera's started callback, which leads to OnCameraStarted, where the preview turns
 * visible or a warning is logged. The references must be in place before Awake runs, since Awake
 * is the one place where the callback is attached.
 */
#include "app/StartScreen.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DImageDisplayHandler.h"

namespace {

using namespace engine;

RectTransform* AddChild(Transform* parent, const char* name) {
    auto go = New<GameObject>(name, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetParent(parent, false);
    return rect;
}

}  // namespace

void StartScreen::Register() { SceneManager::RegisterScene(kSceneName, [] { Build(); }); }

// Built inside the scene's build, so the camera object has its preview and display handler before
// it wakes.
void StartScreen::Build() {
    auto root = New<GameObject>("StartScreen", std::make_unique<RectTransform>());
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    scaler->matchWidthOrHeight(0.5f);

    // Centred and sized by the display handler: the picture covers the screen without distortion.
    RectTransform* previewRect = AddChild(root->transform(), "CameraPreview");
    auto* preview = previewRect->gameObject()->AddComponent<RawImage>();
    // The colour tints the picture, so black hides whatever the texture holds until
    // OnCameraStarted sets white.
    preview->color(Color::black());
    auto* display = previewRect->gameObject()->AddComponent<DImageDisplayHandler>();
    display->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::RectTransform;
    display->m_RectTransform = static_cast<RectTransform*>(root->transform());
    display->m_BoundingType = DImageDisplayHandler::BoundingType::FillAll;
    display->m_AutoClearTexture = false;
    auto* camera = previewRect->gameObject()->AddComponent<CamportWrapper>();
    camera->rawImage = preview;
    camera->imageDisplayHandler = display;

    RectTransform* titleRect = AddChild(root->transform(), "Title");
    // Anchored to both top corners with its pivot on the top edge, the title spans the full width
    // and hangs 200 canvas units down.
    titleRect->anchorMin({0, 1});
    titleRect->anchorMax({1, 1});
    titleRect->pivot({0.5f, 1});
    titleRect->sizeDelta({0, 200});
    auto* title = titleRect->gameObject()->AddComponent<Text>();
    title->text(Application::ProductName() + " " + Application::Version());
    title->fontSize(72);
    title->alignment(TextAnchor::MiddleCenter);
    title->color(Color::white());

    auto* screen = root->AddComponent<StartScreen>();
    screen->m_Preview = preview;
    screen->m_Camera = camera;
}

void StartScreen::Awake() {
    // The camera object keeps this callback, so it holds a checked reference and does nothing once
    // the screen is gone.
    if (m_Camera) m_Camera->OnStartedCallback = [self = Ref<StartScreen>(this)] {
        if (self) self->OnCameraStarted();
    };
}

void StartScreen::OnCameraStarted() {
    if (!m_Camera || !m_Preview) return;
    // A started callback alone doesn't prove there is a picture. Without a preview texture the
    // camera counts as missing and the preview stays black.
    auto camera = m_Camera->previewTexture ? m_Camera->ActiveCamera() : nullptr;
    if (!camera) {
        Debug::LogWarning("[StartScreen] No camera preview; the screen goes on without it");
        return;
    }
    m_Preview->color(Color::white());
    Debug::Log("[StartScreen] Showing camera '" + camera->Name() + "' (" + m_Camera->GetCameraFacingLabel() + ")");
}

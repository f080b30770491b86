// The rig's template: the rendering camera, the preview canvas (background, preview with the camera
// object, hidden credit label) and the component layer's canvas, with the canvas switch.
#include <memory>

#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DImageDisplayHandler.h"

namespace {

using namespace engine;
using ResourcesManager::PrefabLoader;

// The object is created with a RectTransform in place of a plain transform, which is what makes
// the static cast below valid.
RectTransform* AddRect(Transform* parent, const char* name) {
    auto object = New<GameObject>(name, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetParent(parent, false);
    return rect;
}

// With the anchors on opposite corners of the parent, the size is the parent's plus sizeDelta, so
// zero makes the rectangle follow the parent at any size.
RectTransform* AddStretched(Transform* parent, const char* name) {
    RectTransform* rect = AddRect(parent, name);
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({0, 0});
    return rect;
}

// The background the template shows until a picture is chosen: a plain dark field.
Ref<Sprite> DefaultBackground() {
    // A single colour looks the same at any scale, so sixteen pixels are enough.
    auto texture = New<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    for (Color32& pixel : texture->Pixels()) pixel = {24, 24, 28, 255};
    // Pixel writes change the copy in memory; Apply has to follow them for the texture to show the
    // colour.
    texture->Apply();
    return Sprite::Create(texture.Get(), {0, 0, 4, 4}, {0.5f, 0.5f});
}

// Builds parents before children and sets the references between components last, when all of them
// exist. The names, tag and starting states given here are what the rig's other code finds when it
// starts.
Ref<GameObject> BuildRig() {
    auto root = New<GameObject>("Lenscore_Prefab", std::make_unique<RectTransform>());
    auto* rig = root->AddComponent<LenscoreManager>();
    auto* canvasSwitch = root->AddComponent<LenscoreCanvasCameraSwitch>();

    auto cameraObject = New<GameObject>("MainCamera");
    // The camera screen's main camera: what the GIF recorder records.
    cameraObject->tag("MainCamera");
    cameraObject->transform()->SetParent(root->transform(), false);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags(CameraClearFlags::SolidColor);
    camera->backgroundColor(Color::black());

    RectTransform* previewCanvasRect = AddRect(root->transform(), "PreviewCanvas");
    auto* previewCanvas = previewCanvasRect->gameObject()->AddComponent<Canvas>();
    // The drawing mode is not chosen here. The canvas switch sets it in Start, which with its
    // default settings means overlay.
    previewCanvas->worldCamera(camera);
    auto* scaler = previewCanvasRect->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    // At 0 the width alone decides the scale: a screen 1440 wide gives 1440 / 1080, about 1.33,
    // whatever its height. LenscoreManager::ForceMatchWidthOrHeight changes this value later.
    scaler->matchWidthOrHeight(0);
    // The preview is where design items and GIFs dragged from the GIF toolbar are dropped, so hit
    // tests must reach it. It lies outside the UI layer, which keeps the touch router's taps free.
    previewCanvasRect->gameObject()->AddComponent<GraphicRaycaster>();

    RectTransform* bgRect = AddRect(previewCanvasRect, "BgImage");
    auto* background = bgRect->gameObject()->AddComponent<Image>();
    // LenscoreManager::Setup remembers this sprite as the default, which is how
    // ResetBackgroundImage tells it from a chosen picture that may be destroyed.
    background->sprite(DefaultBackground().Get());
    background->raycastTarget(false);
    // Stays inactive until SetBackgroundImage shows it in place of the preview.
    bgRect->gameObject()->SetActive(false);

    RectTransform* previewRect = AddRect(previewCanvasRect, "Preview");
    // No size until the camera object fits it to the first picture.
    previewRect->sizeDelta({0, 0});
    auto* preview = previewRect->gameObject()->AddComponent<RawImage>();
    auto* display = previewRect->gameObject()->AddComponent<DImageDisplayHandler>();
    display->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::RectTransform;
    // The preview is fitted against the canvas rectangle, since its own has no size yet to measure
    // by.
    display->m_RectTransform = previewCanvasRect;
    display->m_BoundingType = DImageDisplayHandler::BoundingType::FillAll;
    display->m_AutoClearTexture = false;
    auto* wrapper = previewRect->gameObject()->AddComponent<CamportWrapper>();
    wrapper->rawImage = preview;
    wrapper->imageDisplayHandler = display;
    wrapper->previewCanvasRectT = previewCanvasRect;
    // The wrapper and the rig refer to each other; the other half of the link is set with the
    // rig's fields below.
    wrapper->lenscoreManager = rig;

    RectTransform* creditRect = AddRect(previewCanvasRect, "CreditInfo");
    creditRect->anchorMin({0.5f, 0});
    creditRect->anchorMax({0.5f, 0});
    // With anchors and pivot all at the bottom centre, the label grows upwards from the lower edge
    // when SetCreditInfoSize changes its height, for example from 60 at font size 24 to 120 at 48.
    creditRect->pivot({0.5f, 0});
    auto* creditText = creditRect->gameObject()->AddComponent<Text>();
    creditText->alignment(TextAnchor::MiddleCenter);
    creditText->color({1, 1, 1, 0.6f});
    auto* credit = creditRect->gameObject()->AddComponent<DLabel>();
    credit->title = creditText;
    creditRect->gameObject()->SetActive(false);

    RectTransform* componentCanvasRect = AddRect(root->transform(), "ComponentCanvas");
    auto* componentCanvas = componentCanvasRect->gameObject()->AddComponent<Canvas>();
    // Matches the overlay state, so the order is already right before the canvas switch has
    // started.
    componentCanvas->sortingOrder(LenscoreCanvasCameraSwitch::kComponentOrderOverOverlay);
    auto* componentScaler = componentCanvasRect->gameObject()->AddComponent<CanvasScaler>();
    componentScaler->uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    componentScaler->referenceResolution({1080, 1920});
    // Screen items go below this layer and not straight under the canvas, so
    // SetScreenItemVisibility can switch them without touching the canvas.
    RectTransform* layer = AddStretched(componentCanvasRect, "ComponentLayer");

    rig->camportWrapper = wrapper;
    // The same camera is given to the canvas switch below, so the live effects and the
    // camera-drawn canvas share one picture.
    rig->m_MainCamera = camera;
    rig->previewCanvasScaler = scaler;
    rig->m_ComponentCanvas = componentCanvas;
    rig->m_ComponentLayerT = layer;
    rig->m_Preview = preview;
    rig->m_BgImage = background;
    rig->m_LbCreditInfo = credit;

    // The switch asks the rig about keying and effects before it leaves camera space; without this
    // link neither would hold it there.
    canvasSwitch->m_LenscoreManager = rig;
    canvasSwitch->m_Camera = camera;
    canvasSwitch->m_PreviewCanvas = previewCanvas;
    canvasSwitch->m_ComponentCanvas = componentCanvas;
    return root;
}

}  // namespace

// Registers the building function and not a finished object. It has to run before the prefab is
// asked for by this path.
void LenscoreManager::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::Lenscore_Prefab), BuildRig);
}

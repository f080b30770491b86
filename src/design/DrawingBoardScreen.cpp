/*
 * Builds the drawing screen entirely in code: Register hands Build to the scene manager, and Build
 * makes the event system, two cameras, the pages, the drawing area and the wrapper as separate
 * objects. They are connected by hand, with the drawing camera given to the zoom, the drag and the
 * wrapper. The wrapper comes last because it needs both camera and area. The board itself is not
 * made here but by the wrapper's Start.
 */
#include "design/DrawingBoardScreen.h"

#include "design/DrawToolWrapper.h"
#include "design/drawing/DrawingKitTemplates.h"
#include "design/drawing/ShapesCanvas.h"
#include "design/drawing/ShapesManager.h"
#include "design/drawing/CameraDrag.h"
#include "design/drawing/CameraZoom.h"
#include "design/drawing/CursorZoomCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CSVManager.h"
#include "ui/DLabel.h"

namespace DrawingBoardScreen {

namespace {

using namespace Nimbo::Vellic::Logic;

// The drawing is 10.8 x 19.2 world units on the phone's 1080 x 1920 screen.
constexpr float kOrthographicSize = 9.6f;
constexpr float kMagnifierSize = 2.4f;
constexpr int kMagnifierPixels = 256;

}  // namespace

void Register() {
    // The templates go in before the scene, because Build loads its three pages from them by path.
    DrawingKitTemplates::Register();
    engine::SceneManager::RegisterScene(kSceneName, Build);
}

void Build() {
    CSVManager* labels = CSVManager::Instance();
    // Set before Initialize, so that labels which become ready during that call already find their
    // callback.
    labels->SetOnLabelReadyCallback(DLabel::SetAllLocaleText);
    labels->Initialize();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();

    auto cameraGo = engine::New<engine::GameObject>("DrawCamera");
    cameraGo->tag("MainCamera");
    cameraGo->transform()->position({0, 0, -10});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->orthographic(true);
    camera->orthographicSize(kOrthographicSize);
    camera->clearFlags(engine::CameraClearFlags::SolidColor);
    camera->backgroundColor({0.97f, 0.96f, 0.92f, 1});
    auto* zoom = cameraGo->AddComponent<CameraZoom>();
    zoom->drawCamera = camera;
    // The scope runs from 4.8, where half of the drawing's height fills the view, to 9.6, where
    // all of it does.
    zoom->cameraScope = {kOrthographicSize / 2, kOrthographicSize};
    cameraGo->AddComponent<CameraDrag>()->drawCamera = camera;

    // The name is the templates' own constant, not a second literal, so both sides stay in step if
    // it changes.
    auto magnifierGo = engine::New<engine::GameObject>(DrawingKitTemplates::kMagnifierCamera);
    magnifierGo->transform()->position({0, 0, -10});
    auto* magnifier = magnifierGo->AddComponent<engine::Camera>();
    magnifier->orthographic(true);
    magnifier->orthographicSize(kMagnifierSize);
    magnifier->clearFlags(engine::CameraClearFlags::SolidColor);
    // Copied from the drawing camera, so the magnified paper has the same colour as the page
    // around it.
    magnifier->backgroundColor(camera->backgroundColor());
    magnifier->depth(-1);
    // The target is square, so the magnifier's view is 4.8 units wide as well as high, at about 53
    // pixels per unit.
    auto target = engine::New<engine::RenderTexture>(kMagnifierPixels, kMagnifierPixels, 0);
    magnifier->targetTexture(target.Get());
    magnifierGo->AddComponent<CursorZoomCamera>();

    // The pages and their holder outlive the screen; a later screen's copies give way to them.
    auto pagesGo = engine::New<engine::GameObject>("ShapesManager");
    auto* pages = pagesGo->AddComponent<ShapesManager>();
    // The order of this list is the order in which the pages are stored: the free area, then the
    // flower, then the house.
    for (const char* path : {DrawingKitTemplates::kFreeArea, DrawingKitTemplates::kFlowerPage, DrawingKitTemplates::kHousePage})
        pages->shapes.push_back({true, engine::Resources::Load(path), nullptr});
    auto canvasGo = engine::New<engine::GameObject>("ShapesCanvas");
    auto container = engine::New<engine::GameObject>("ShapesContainer");
    container->transform()->SetParent(canvasGo->transform(), false);
    canvasGo->AddComponent<ShapesCanvas>()->shapesContainer = container->transform();

    auto areaGo = engine::New<engine::GameObject>("DrawArea", std::make_unique<engine::RectTransform>());
    // In world units, not pixels: the height equals twice the orthographic size of 9.6, so the
    // area just fills the view when fully zoomed out.
    static_cast<engine::RectTransform*>(areaGo->transform())->sizeDelta({10.8f, 19.2f});
    auto* area = areaGo->AddComponent<engine::Image>();

    auto wrapperGo = engine::New<engine::GameObject>("DrawToolWrapper");
    auto* wrapper = wrapperGo->AddComponent<DrawToolWrapper>();
    // These fields must be filled before the wrapper's Start runs, since Start makes the board and
    // passes it the camera and the area.
    wrapper->m_AutoShow = true;
    wrapper->m_DrawCamera = camera;
    wrapper->m_DrawArea = area;
}

}  // namespace DrawingBoardScreen

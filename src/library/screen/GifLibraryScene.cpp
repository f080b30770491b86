/*
 * Registers the scene together with a builder that makes the library's surroundings first and the
 * library last. The builder initializes the CSV tables, creates the GiphyManager object, a canvas
 * laid out for 1080 x 1920 and an event system, and then puts the library on that canvas. Register
 * also registers the library's template.
 */
#include "library/screen/GifLibraryScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/CSVManager.h"
#include "library/giphy/GiphyManager.h"
#include "library/screen/GifLibrary.h"
#include "library/screen/GifLibraryTemplate.h"
#include "ui/DTopCanvas.h"

namespace GifLibraryScene {
namespace {

constexpr int kMinColumnCount = 4;

void Build() {
    CSVManager::Instance()->Initialize();
    engine::New<engine::GameObject>("[GiphyManager]")->AddComponent<GiphyManager>();
    auto canvasGO = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
    canvasGO->AddComponent<engine::Canvas>();
    auto* scaler = canvasGO->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    scaler->matchWidthOrHeight(0.5f);
    canvasGO->AddComponent<engine::GraphicRaycaster>();
    canvasGO->AddComponent<DTopCanvas>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();

    GifLibrary* library = GifLibrary::Create(canvasGO->transform(), false);
    // Without a library the scene keeps its canvas and event system but shows nothing on them.
    if (!library) return;
    library->SetQuitButton("quit");
    library->Setup(0, 0, kMinColumnCount, {});
}

}  // namespace

void Register() {
    GifLibraryTemplate::Register();
    engine::SceneManager::RegisterScene(kSceneName, Build);
}

}  // namespace GifLibraryScene

#include "design/toolbar/DesignToolbarScene.h"

#include <filesystem>

#include "design/DFreeTransformHandler.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/DesignToolbarGetter.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/CSVManager.h"
#include "gifcapture/demo/DemoGif.h"
#include "imaging/demo/DemoControls.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DTopCanvas.h"

namespace DesignToolbarScene {
namespace {

void Build() {
    CSVManager::Instance()->Initialize();
    DFreeTransformHandler::ClearDictionaryOnAppStart();
    Common::CommonPathName& paths = Common::CommonPathName::Instance();
    // As the camera screen lays its media out: GIFs in the data folder, photos in the "Lumora" album.
    paths.GifGalleryDirectory = engine::Application::PersistentDataPath().string();
    paths.NativePhotoFolderName = "Lumora";
    engine::RectTransform* canvas = DemoControls::Canvas("TopCanvas");
    // The toolbar's own background is the screen's: the demo canvas's backdrop would cover it.
    if (engine::Transform* backdrop = canvas->Find("Backdrop")) backdrop->gameObject()->SetActive(false);
    canvas->gameObject()->AddComponent<DTopCanvas>();
    canvas->gameObject()->AddComponent<CommonPermissionHandler>();
    DesignToolbarGetter::ShowDesignToolbar(1);
    const std::string gif = (std::filesystem::temp_directory_path() / "lumora-design-demo.gif").string();
    if (DesignToolbar* toolbar = DesignToolbarGetter::designToolbar.Get(); toolbar && DemoGif::Write(gif))
        toolbar->AddGifToOnScreenItemLayer(gif, {0, 300}, {0, 0, 15});
}

}  // namespace

void Register() { engine::SceneManager::RegisterScene(kSceneName, Build); }

}  // namespace DesignToolbarScene

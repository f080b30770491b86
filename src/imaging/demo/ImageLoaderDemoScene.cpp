/*
 * Registers a function that builds the picture-loader scene in code: canvas, demo component,
 * controls, then the image and its display handler. The load button is the only control given a
 * listener, because the demo reads the fields and switches itself at each press.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "imaging/demo/DemoControls.h"
#include "imaging/demo/ImageLoaderDemo.h"
#include "ui/templates/TemplateParts.h"

void ImageLoaderDemo::RegisterScene() {
    engine::SceneManager::RegisterScene("ImageLoaderDemo", [] {
        engine::RectTransform* canvas = DemoControls::Canvas("Canvas");
        auto* demo = engine::New<engine::GameObject>("ImageLoaderDemo")->AddComponent<ImageLoaderDemo>();
        demo->m_InputField_Url = DemoControls::Field(canvas, "InputField_Url", "Address or local path", {0, 860});
        demo->m_InputField_FileName = DemoControls::Field(canvas, "InputField_FileName", "Cache file name", {0, 750});
        demo->m_InputField_FolderName =
            DemoControls::Field(canvas, "InputField_FolderName", "Cache folder name", {0, 640});
        demo->m_Toggle_UseCache = DemoControls::Toggle(canvas, "Toggle_UseCache", "Use cache", {-240, 530}, true);
        // With both switches on, the mode is UseCached; replace takes effect once use-cache is
        // switched off.
        demo->m_Toggle_Replace = DemoControls::Toggle(canvas, "Toggle_Replace", "Replace", {240, 530}, true);
        engine::Ref<ImageLoaderDemo> self(demo);
        DemoControls::Button(canvas, "Button_LoadImage", "Load", {0, 420})->onClick().AddListener([self] {
            if (self) self->OnButtonClick_LoadImage();
        });

        engine::RectTransform* picture = TemplateParts::Child(canvas, "RawImage", {900, 900});
        // At this position the 900-high image spans -650 to 250, below the load button, whose
        // bottom edge is at 375.
        picture->anchoredPosition({0, -200});
        demo->m_RawImage = picture->gameObject()->AddComponent<engine::RawImage>();
        auto* handler = picture->gameObject()->AddComponent<DImageDisplayHandler>();
        handler->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        handler->m_Size = {900, 900};
        demo->m_ImageDisplayHandler = handler;
    });
}

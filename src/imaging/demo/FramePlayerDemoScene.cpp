/*
 * Registers a function that builds the whole demonstration scene in code. It creates the canvas,
 * then the demo component, and stores the fields, toggles and text in the demo's members as they
 * are made, so that its handlers can read them. Listeners are attached after the controls have
 * their initial values, and each tests its Ref to the demo before calling it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "imaging/demo/DemoControls.h"
#include "imaging/demo/FramePlayerDemo.h"
#include "ui/templates/TemplateParts.h"

void FramePlayerDemo::RegisterScene() {
    engine::SceneManager::RegisterScene("FramePlayerDemo", [] {
        engine::RectTransform* canvas = DemoControls::Canvas("Canvas");
        auto* demo = engine::New<engine::GameObject>("FramePlayerDemo")->AddComponent<FramePlayerDemo>();
        engine::Ref<FramePlayerDemo> self(demo);
        // This lambda captures by reference but is called only while the scene is built; the
        // listener it adds outlives that, so it copies self and the method pointer.
        auto onClick = [&](const std::string& name, const std::string& label, engine::Vector2 at,
                           void (FramePlayerDemo::*action)()) {
            DemoControls::Button(canvas, name, label, at)->onClick().AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
        };

        // The 90-high rows at 860 and 750 span 815 to 905 and 705 to 795, which leaves 20 units
        // between them.
        demo->m_InputField_Url = DemoControls::Field(canvas, "InputField_Url", "Address or local path", {0, 860});
        onClick("Button_AddUrl", "Add", {-240, 750}, &FramePlayerDemo::AddUrl);
        onClick("Button_ClearUrl", "Clear", {240, 750}, &FramePlayerDemo::ClearUrl);
        demo->m_Text_ShowUrls = DemoControls::Label(canvas, "Text_ShowUrls", "", {0, 600}, {900, 180}, 24);

        // The field starts with the demo's own prefix, because OnInputFieldChange copies the
        // field's text back into the settings and would otherwise overwrite that prefix.
        demo->m_InputField_FileNamePrefix =
            DemoControls::Field(canvas, "InputField_FileNamePrefix", "Cache file prefix", {0, 460},
                                demo->m_LoaderManagement.FileNamePrefix);
        demo->m_InputField_FolderName = DemoControls::Field(canvas, "InputField_FolderName", "Folder name", {0, 350});
        for (engine::InputField* field : {demo->m_InputField_FileNamePrefix.Get(), demo->m_InputField_FolderName.Get()})
            field->onValueChanged().AddListener([self](const std::string&) {
                if (self) self->OnInputFieldChange();
            });
        demo->m_Toggle_UseCache = DemoControls::Toggle(canvas, "Toggle_UseCache", "Use cache", {-240, 240}, true);
        demo->m_Toggle_Replace = DemoControls::Toggle(canvas, "Toggle_Replace", "Replace", {240, 240}, false);
        // Both listeners call the same handler, which reads the two toggles together, as the cache
        // mode depends on the pair.
        for (engine::Toggle* toggle : {demo->m_Toggle_UseCache.Get(), demo->m_Toggle_Replace.Get()})
            toggle->onValueChanged().AddListener([self](bool) {
                if (self) self->OnToggleChange();
            });
        onClick("Button_PlayImagesByUrl", "Play list", {-240, 130}, &FramePlayerDemo::PlayImagesByUrl);
        onClick("Button_PlayLocalFolderImages", "Play folder", {240, 130}, &FramePlayerDemo::PlayLocalFolderImages);

        // The banner: the player shows its frames here, and a tap opens the frame's address.
        engine::RectTransform* banner = TemplateParts::Child(canvas, "DisplayImage", {900, 600});
        banner->anchoredPosition({0, -400});
        demo->m_DisplayImage = banner->gameObject()->AddComponent<engine::Image>();
        demo->m_TexturePlayerImage = banner->gameObject()->AddComponent<Rastel::Rastel_PlayerImage>();
        auto* handler = banner->gameObject()->AddComponent<DImageDisplayHandler>();
        handler->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        // The bounds repeat the banner's own 900 by 600, so change the two together.
        handler->m_Size = {900, 600};
        demo->m_ImageDisplayHandler = handler;
        banner->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([self] {
            if (self) self->OnBannerButtonClick();
        });
    });
}

#pragma once

#include "CaptureFixture.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"

// Opens the preview panel the way the app's openers do: template 24 under the top canvas,
// stretched, the callbacks set, then Setup.
class PreviewFixture : public CaptureFixture {
protected:
    LumoraLoopkitPreviewSharePanel* Open(const std::string& path, const std::string& recorderName = "",
                                         std::function<void()> onClose = {}) {
        using PrefabLoader = ResourcesManager::PrefabLoader;
        auto* opened = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab,
                                                                          DTopCanvas::Instance()->transform());
        EXPECT_NE(opened, nullptr);
        if (!opened) return nullptr;
        PrefabLoader::SetRectTransform(opened->gameObject());
        opened->m_GifActivityActions = actions;
        opened->Setup(path, recorderName, std::move(onClose));
        panel = opened;
        return opened;
    }
    // Opens on the demo GIF and runs until it has loaded.
    LumoraLoopkitPreviewSharePanel* OpenLoaded() {
        LumoraLoopkitPreviewSharePanel* opened = Open(gifPath);
        EXPECT_TRUE(RunUntil([&] { return panel && panel->isLoadCompleted(); }));
        return opened;
    }
    static engine::Vector2 SizeOf(engine::Graphic* graphic) { return graphic->rectTransform()->sizeDelta(); }

    GifActivityActions actions;
    engine::Ref<LumoraLoopkitPreviewSharePanel> panel;
};

#pragma once

// The layouts of the preview and share panel, built in code at 1080 x 1920 and registered under
// "Prefabs/Loopkit_PreviewAndShare_Prefab" and "Prefabs/LumoraGif_PreviewAndShare_Prefab".
namespace PreviewSharePanelTemplate {

void Register();

}  // namespace PreviewSharePanelTemplate

#pragma once

// The gallery window's template, built by code at the 1080 x 1920 reference: the sliding panel
// with its title, close and import buttons, delete toggle, filter list, search field and the
// recycled list with its scrollbar; the window, listing, search, thumbnail, history and
// appearance components on its root. Registered under "Prefabs/FileBrowser_Mobile_Prefab" (the
// catalogue's entry 35); its row under "Prefabs/FileBrowser_Button_Prefab".
namespace FileBrowserTemplate {

constexpr const char* kRowTemplate = "Prefabs/FileBrowser_Button_Prefab";

void Register();

}  // namespace FileBrowserTemplate

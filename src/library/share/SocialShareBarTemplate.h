#pragma once

// The share bar's layout, built in code at 1080 x 1920 and registered under
// "Prefabs/SocialShareBar_Prefab": a strip at the bottom with copy link, in-app save, album save,
// share sheet, "more" and close, and the share sites and mail that "more" brings out above them.
namespace SocialShareBarTemplate {

void Register();

}  // namespace SocialShareBarTemplate

#pragma once

// The GIF viewer's layout, built in code at 1080 x 1920 and registered under
// "Prefabs/GifPlayer_Prefab".
namespace GifPlayerTemplate {

void Register();

}  // namespace GifPlayerTemplate

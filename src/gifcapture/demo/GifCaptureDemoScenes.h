#pragma once

// Scenes that open the GIF preview panel ("GifPreviewDemo") and the full-screen GIF viewer
// ("GifPlayerDemo") on a GIF file: $LUMORA_DEMO_GIF when set, else a small GIF that Lumora's writer
// makes in the data folder. `lumora --scene GifPreviewDemo` shows them in the window.
namespace GifCaptureDemoScenes {

constexpr const char* kPreviewScene = "GifPreviewDemo";
constexpr const char* kPlayerScene = "GifPlayerDemo";

void Register();

}  // namespace GifCaptureDemoScenes

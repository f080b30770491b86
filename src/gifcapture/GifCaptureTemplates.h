#pragma once

// Registers the templates of the GIF capture screens (preview and share panel, GIF viewer).
namespace GifCaptureTemplates {

void RegisterAll();

}  // namespace GifCaptureTemplates

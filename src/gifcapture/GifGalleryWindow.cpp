/*
 * Keeps the installed window alive through a shared pointer; Current returns null before
 * installation.
 */
#include "gifcapture/GifGalleryWindow.h"

namespace {
std::shared_ptr<GifGalleryWindow> g_Window;
}  // namespace

void GifGalleryWindow::Install(std::shared_ptr<GifGalleryWindow> window) { g_Window = std::move(window); }
GifGalleryWindow* GifGalleryWindow::Current() { return g_Window.get(); }

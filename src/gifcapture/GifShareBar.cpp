/*
 * Holds the installed share bar maker; Current returns null until one is installed.
 */
#include "gifcapture/GifShareBar.h"

namespace {
std::shared_ptr<GifShareBar> g_ShareBar;
}  // namespace

void GifShareBar::Install(std::shared_ptr<GifShareBar> maker) { g_ShareBar = std::move(maker); }
GifShareBar* GifShareBar::Current() { return g_ShareBar.get(); }

/*
 * Holds the installed sharing implementation; installing another replaces it for later Current
 * calls.
 */
#include "gifcapture/GifSharing.h"

namespace {
std::shared_ptr<GifSharing> g_Sharing;
}  // namespace

void GifSharing::Install(std::shared_ptr<GifSharing> sharing) { g_Sharing = std::move(sharing); }
GifSharing* GifSharing::Current() { return g_Sharing.get(); }

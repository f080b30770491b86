/*
 * Forwards one call to both template registrations, the preview panel's first, then the player's.
 */
#include "gifcapture/GifCaptureTemplates.h"

#include "gifcapture/player/GifPlayerTemplate.h"
#include "gifcapture/preview/PreviewSharePanelTemplate.h"

namespace GifCaptureTemplates {

void RegisterAll() {
    PreviewSharePanelTemplate::Register();
    GifPlayerTemplate::Register();
}

}  // namespace GifCaptureTemplates

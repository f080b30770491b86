#pragma once

#include "engine/ui/RectTransform.h"

class GifRecorderPanel;
class PicToGifPanel;

// The two capture panels of the hub's template, each with its basic panel (main button, side
// buttons, settings and back buttons, progress bar) and its setting panel, built under parent.
namespace GifCapturePanelTemplate {

GifRecorderPanel* BuildRecorderPanel(engine::RectTransform* parent);
PicToGifPanel* BuildPicToGifPanel(engine::RectTransform* parent);

}  // namespace GifCapturePanelTemplate

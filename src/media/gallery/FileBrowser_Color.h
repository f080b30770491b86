#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

// Parts of the gallery window grouped by a colour label, for the colour manager to recolour.
struct FileBrowser_Color {
    struct ImageColor {
        std::string _sLabel;
        std::vector<engine::Ref<engine::Image>> _tImages;
    };
    struct TextColor {
        std::string _sLabel;
        std::vector<engine::Ref<engine::Text>> _tTexts;
    };
    struct OutlineColor {
        std::string _sLabel;
        std::vector<engine::Ref<engine::Outline>> _tOutlines;
    };

    std::vector<ImageColor> _tImagesColors;
    std::vector<TextColor> _tTextsColors;
    std::vector<OutlineColor> _tOutlinesColors;
};

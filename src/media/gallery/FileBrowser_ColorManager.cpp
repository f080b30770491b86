/*
 * Pushes label colours onto the window's parts when a flag is raised, or inverts the stored
 * colours. Each association is matched by label against the image, text and outline groups, and
 * parts whose label has no association keep their colour.
 */
#include "media/gallery/FileBrowser_ColorManager.h"

namespace {

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void FileBrowser_ColorManager::Update() {
    if (_bSet) {
        Set();
        _bSet = false;
    }
    // Runs after Set, so raising both flags in one frame applies the current colours and leaves
    // the inverted ones for later.
    if (_bRevert) {
        Revert();
        _bRevert = false;
    }
}

void FileBrowser_ColorManager::Set() {
    for (const LabelColor& association : _tAssociations) {
        const engine::Color colour = Times(association._tColor, _tGlobalColor);
        for (FileBrowser_Color& parts : _tColors) {
            for (auto& group : parts._tImagesColors)
                if (group._sLabel == association._sLabel)
                    for (auto& image : group._tImages)
                        if (image) image->color(colour);
            for (auto& group : parts._tTextsColors)
                if (group._sLabel == association._sLabel)
                    for (auto& text : group._tTexts)
                        if (text) text->color(colour);
            for (auto& group : parts._tOutlinesColors)
                if (group._sLabel == association._sLabel)
                    for (auto& outline : group._tOutlines)
                        if (outline) outline->effectColor(colour);
        }
    }
}

void FileBrowser_ColorManager::Revert() {
    for (LabelColor& association : _tAssociations) {
        engine::Color& c = association._tColor;
        // Inverting twice restores the colour: 0.25 becomes 0.75, then 0.25 again.
        c = {1 - c.r, 1 - c.g, 1 - c.b, c.a};
    }
}

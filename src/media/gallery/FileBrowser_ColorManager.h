#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "media/gallery/FileBrowser_Color.h"

// Recolours the window's labelled parts: each association's colour times the global colour.
// _bSet and _bRevert are one-shot commands checked every frame.
class FileBrowser_ColorManager : public engine::Behaviour {
public:
    struct LabelColor {
        std::string _sLabel;
        engine::Color _tColor = engine::Color::white();
    };

    std::vector<FileBrowser_Color> _tColors;
    std::vector<LabelColor> _tAssociations;
    engine::Color _tGlobalColor = engine::Color::white();
    bool _bSet = false;
    bool _bRevert = false;

    void Set();
    // Inverts every association's colour (alpha kept); nothing is applied until the next Set.
    void Revert();

protected:
    void Update() override;
};

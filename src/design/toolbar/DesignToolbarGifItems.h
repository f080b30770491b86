#pragma once

#include "engine/Object.h"
#include "gifcapture/GifDesignItems.h"

class DesignToolbar;

// The toolbar's side of the GIF-capture layer's seam: the thumbnails the toolbar owns add GIFs
// from the in-app gallery to its item layer through it. A toolbar that is gone adds nothing.
class DesignToolbarGifItems : public GifDesignItems {
public:
    explicit DesignToolbarGifItems(DesignToolbar* toolbar);
    void AddGifToOnScreenItemLayer(const std::string& gifPath, engine::Vector2 position,
                                   engine::Vector3 rotation) override;

private:
    engine::Ref<DesignToolbar> _toolbar;
};

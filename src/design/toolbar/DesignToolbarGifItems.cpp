/*
 * Passes each GIF path with its position and rotation on to the toolbar and drops the item object
 * that call returns.
 */
#include "design/toolbar/DesignToolbarGifItems.h"

#include "design/toolbar/DesignToolbar.h"

DesignToolbarGifItems::DesignToolbarGifItems(DesignToolbar* toolbar) : _toolbar(toolbar) {}

void DesignToolbarGifItems::AddGifToOnScreenItemLayer(const std::string& gifPath, engine::Vector2 position,
                                                      engine::Vector3 rotation) {
    if (_toolbar) _toolbar->AddGifToOnScreenItemLayer(gifPath, position, rotation);
}

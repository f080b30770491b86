#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "gifrecords/GifItemData.h"

// The data of one library GIF attached to the raw image that shows it: a cell of the library grid,
// or a GIF placed in a design (each design item keeps its own copy, so it keeps its id, both
// addresses and its short link). The default size is the size the image was built with, so that a
// cell fitted to its GIF's shape can be made square again.
class GifDisplayItem : public engine::Behaviour {
public:
    float m_DisplayDefaultWidth = 0;
    float m_DisplayDefaultHeight = 0;
    std::string m_GifId;
    std::string m_PreviewPath;
    std::string m_FullsizePath;
    std::string m_BitlyUrl;

    void SetData(const GifItemData& data);
    void SetData(const std::string& gifId, const std::string& previewPath, const std::string& fullsizePath,
                 const std::string& bitlyUrl);
    void AddDisplayDefaultSize(float width, float height);
};

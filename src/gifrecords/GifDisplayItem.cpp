/*
 * Stores one library GIF's id, two paths and short link on the object that displays it; the
 * GifItemData form unpacks into the four-string form, and the default size is set separately.
 */
#include "gifrecords/GifDisplayItem.h"

void GifDisplayItem::SetData(const GifItemData& data) {
    SetData(data.m_GifId, data.m_PreviewPath, data.m_FullsizePath, data.m_BitlyUrl);
}

void GifDisplayItem::SetData(const std::string& gifId, const std::string& previewPath,
                             const std::string& fullsizePath, const std::string& bitlyUrl) {
    m_GifId = gifId;
    m_PreviewPath = previewPath;
    m_FullsizePath = fullsizePath;
    m_BitlyUrl = bitlyUrl;
}

void GifDisplayItem::AddDisplayDefaultSize(float width, float height) {
    m_DisplayDefaultWidth = width;
    m_DisplayDefaultHeight = height;
}

#include "engine/graphics/Texture.h"

#include <string>

#include "engine/Debug.h"
#include "engine/codec/Picture.h"

namespace engine {

bool Texture::SetSize(int width, int height, const char* owner) {
    if (!PictureLimits::Fits(width, height)) {
        Debug::LogError(std::string("[") + owner + "] Refused a size of " + std::to_string(width) + "x" +
                        std::to_string(height) + ": beyond the texture limits");
        m_Width = m_Height = 0;
        FreePixels();
        return false;
    }
    m_Width = width;
    m_Height = height;
    return true;
}

void Texture::AllocatePixels() {
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * m_Height, Color32());
    MarkChanged();
}

void Texture::TakePixels(int width, int height, std::vector<Color32> pixels) {
    m_Width = width;
    m_Height = height;
    m_Pixels = std::move(pixels);
    MarkChanged();
}

void Texture::FreePixels() {
    std::vector<Color32>().swap(m_Pixels);
    MarkChanged();
}

}  // namespace engine

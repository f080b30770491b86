// Reads a picture as the design toolbar imports one for a picture item (decoded, then shrunk to at
// most 1200 pixels on its longest side) and writes the item's pixels as raw RGBA, top row first, so
// that the import can be timed as one whole process beside other tools:
//   lumora-picture-import <in.jpg|png> <out.rgba>
#include <cstdio>
#include <fstream>
#include <string>

#include "design/toolbar/DesignToolbar.h"
#include "engine/Debug.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumora-picture-import <in.jpg|png> <out.rgba>\n");
        return 2;
    }
    engine::Debug::EchoLevel(engine::LogType::Error);
    engine::Ref<engine::Texture2D> picture = DesignToolbar::LoadItemPicture(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "lumora-picture-import: %s holds no picture\n", argv[1]);
        return 1;
    }
    const std::vector<engine::Color32> pixels = picture->GetPixels32();
    const int width = picture->width(), height = picture->height();
    std::ofstream out(argv[2], std::ios::binary);
    for (int y = height - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(pixels.data() + static_cast<std::size_t>(y) * width),
                  static_cast<std::streamsize>(width) * 4);
    std::printf("%dx%d\n", width, height);
    return out ? 0 : 1;
}

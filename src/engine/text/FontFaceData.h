#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

// FreeType's side of a face; only the text sources see it.
struct FontFaceData {
    FT_Face face = nullptr;
    int pixelSize = 0;  // the size last set on the face
};

}  // namespace engine

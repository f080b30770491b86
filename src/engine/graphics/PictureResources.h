#pragma once

#include <string_view>

#include "engine/Object.h"

namespace engine {

class Texture2D;

// The app's pictures by resource name: "assets/textures/<name>.png", decoded on first use and kept
// while someone holds it. Each Load counts a holder and each Release drops one; UnloadUnused
// destroys the pictures nobody holds any more. A name that is not a plain file name, or a missing
// or damaged file, gives null (logged) and counts nothing. Main thread only.
class PictureResources {
public:
    static Ref<Texture2D> Load(std::string_view name);
    static void Release(std::string_view name);
    static void UnloadUnused();
    // Pictures kept now, held or not; for tests.
    static int LoadedCount();
};

}  // namespace engine

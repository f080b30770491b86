#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/text/TextTypes.h"

namespace engine {

struct FontFaceData;

// One face of a font file, with the styles it lacks to be made up by FreeType's synthesis.
struct FontFace {
    std::string family;
    std::string path;
    FontFaceData* data = nullptr;  // FreeType state, owned by the library
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

// The process's FreeType library and its fontconfig lookups. Faces live as long as the process;
// every FreeType call goes through Lock() so that layout can run on any thread.
class FontLibrary {
public:
    static FontLibrary& Instance();

    // The face fontconfig picks for a family and style, or null when it finds no font of that
    // family (fontconfig would otherwise substitute an unrelated one).
    const FontFace* FindFace(const std::string& family, FontStyle style);

    // Recursive: fonts hold it while they look up faces.
    std::recursive_mutex& Mutex() { return m_Mutex; }

    ~FontLibrary();

private:
    FontLibrary();
    const FontFace* OpenFace(const std::string& family, const std::string& path, int index, bool bold,
                             bool italic, bool wantBold, bool wantItalic);

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::recursive_mutex m_Mutex;
};

}  // namespace engine

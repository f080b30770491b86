/*
 * Finds installed font files through fontconfig and opens them with FreeType. FindFace caches the
 * answer for each family and style; on a miss it asks fontconfig for the best match, checks that
 * the match really belongs to the family, and hands the file to OpenFace. OpenFace opens each file
 * and index once and wraps it in a FontFace that records which styles must be synthesised. The
 * Impl owns all of these objects, and the pointers handed out stay valid until the library is
 * destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/text/FontFaceData.h"

namespace engine {
namespace {

bool WantsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool WantsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    // Keyed by file path and face index. Variants of different styles may point at the same entry
    // and so share its current pixel size.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFaceData>> files;
    std::map<std::pair<std::string, int>, const FontFace*> faces;  // (family, style) -> face or null
    // Held by unique_ptr so that a FontFace keeps its address when the vector grows.
    std::vector<std::unique_ptr<FontFace>> variants;
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : m_Impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&m_Impl->library) != 0) {
        Debug::LogError("[FontLibrary] FreeType could not start; texts stay empty");
        m_Impl->library = nullptr;
    }
    FcInit();
}

FontLibrary::~FontLibrary() {
    // Faces go before the library, because FT_Done_FreeType destroys the faces that are still open
    // and would leave these handles dangling.
    for (auto& [key, file] : m_Impl->files) FT_Done_Face(file->face);
    if (m_Impl->library) FT_Done_FreeType(m_Impl->library);
    FcFini();
}

const FontFace* FontLibrary::FindFace(const std::string& family, FontStyle style) {
    std::lock_guard lock(m_Mutex);
    auto key = std::make_pair(family, static_cast<int>(style));
    // A stored null is an answer too: a missing family is searched for and warned about once per
    // style.
    if (auto it = m_Impl->faces.find(key); it != m_Impl->faces.end()) return it->second;
    if (!m_Impl->library) return nullptr;

    const bool wantBold = WantsBold(style), wantItalic = WantsItalic(style);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, wantBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, wantItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to be applied before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    const FontFace* face = nullptr;
    if (match) {
        bool familyMatches = false;
        FcChar8* name = nullptr;
        // A font can carry several family names, for example in different languages, so one equal
        // name is enough. Without this check an unrelated fallback would pass as the requested
        // family.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            familyMatches = familyMatches || AsciiCase::Equals(reinterpret_cast<const char*>(name), family);
        FcChar8* file = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The file string belongs to the match, so the face must be opened before the match is
            // destroyed. Demibold and heavier count as bold, and any slant other than roman counts
            // as italic.
            face = OpenFace(family, reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD,
                            slant != FC_SLANT_ROMAN, wantBold, wantItalic);
        }
        FcPatternDestroy(match);
    }
    if (!face) Debug::LogWarning("[FontLibrary] no font of the family \"" + family + "\" is installed");
    m_Impl->faces[key] = face;
    return face;
}

// Runs with the mutex held and the library started, both ensured by FindFace. A file that fails to
// open is not recorded here, so another family or style that leads to it tries again.
const FontFace* FontLibrary::OpenFace(const std::string& family, const std::string& path, int index, bool bold,
                                      bool italic, bool wantBold, bool wantItalic) {
    auto fileKey = std::make_pair(path, index);
    auto it = m_Impl->files.find(fileKey);
    if (it == m_Impl->files.end()) {
        FT_Face ftFace = nullptr;
        if (FT_New_Face(m_Impl->library, path.c_str(), index, &ftFace) != 0) {
            Debug::LogError("[FontLibrary] cannot open the font file " + path);
            return nullptr;
        }
        auto data = std::make_unique<FontFaceData>();
        data->face = ftFace;
        it = m_Impl->files.emplace(fileKey, std::move(data)).first;
    }
    auto face = std::make_unique<FontFace>();
    face->family = family;
    face->path = path;
    face->data = it->second.get();
    // Only a style that was asked for and is absent from the file is synthesised: a regular file
    // answering a Bold request gets syntheticBold, while the Normal variant of the same file does
    // not.
    face->syntheticBold = wantBold && !bold;
    face->syntheticItalic = wantItalic && !italic;
    m_Impl->variants.push_back(std::move(face));
    return m_Impl->variants.back().get();
}

}  // namespace engine

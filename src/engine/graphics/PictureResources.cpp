/*
 * Loads PNG pictures by name into a table holding one texture and a holder count per name. Load
 * looks for a live entry first and only then checks the name and decodes the file. Release just
 * lowers the count, and textures are destroyed in UnloadUnused, so a picture released and loaded
 * again before that is reused without decoding.
 */
#include "engine/graphics/PictureResources.h"

#include <cctype>
#include <map>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/codec/PictureCodec.h"
#include "engine/graphics/Texture2D.h"

namespace engine {
namespace {

struct Entry {
    Ref<Texture2D> texture;
    int holders = 0;
};

std::map<std::string, Entry, std::less<>>& Loaded() {
    static auto* loaded = new std::map<std::string, Entry, std::less<>>;
    return *loaded;
}

// A name picks a file of the textures folder and nothing else.
bool PlainName(std::string_view name) {
    // Slashes are not among the accepted characters and a leading dot is refused, so "../icon"
    // fails while "icon.small" passes.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // isalnum is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != ' ') return false;
    return true;
}

}  // namespace

Ref<Texture2D> PictureResources::Load(std::string_view name) {
    auto found = Loaded().find(name);
    if (found != Loaded().end() && found->second.texture) {
        ++found->second.holders;
        return found->second.texture;
    }
    if (!PlainName(name)) {
        Debug::LogError("[PictureResources] not a picture name: \"" + std::string(name) + "\"");
        return nullptr;
    }
    const auto path = Application::StreamingAssetsPath() / "textures" / (std::string(name) + ".png");
    Picture picture = PictureCodec::Load(path);
    if (picture.width <= 0 || picture.height <= 0) {
        Debug::LogWarning("[PictureResources] no picture " + path.string());
        return nullptr;
    }
    Ref<Texture2D> texture = New<Texture2D>(picture.width, picture.height);
    texture->Name(std::string(name));
    texture->SetPixels32(picture.pixels);
    texture->Apply();
    // Assigned rather than emplaced, because an entry whose texture was destroyed may still sit
    // under this name; it is replaced and its count restarts at 1.
    Loaded()[std::string(name)] = Entry{texture, 1};
    return texture;
}

void PictureResources::Release(std::string_view name) {
    auto found = Loaded().find(name);
    // An unknown name or a surplus Release is ignored, so the count never drops below zero.
    if (found != Loaded().end() && found->second.holders > 0) --found->second.holders;
}

void PictureResources::UnloadUnused() {
    for (auto it = Loaded().begin(); it != Loaded().end();) {
        // An entry whose texture is already destroyed is removed whatever its count.
        if (it->second.holders > 0 && it->second.texture) {
            ++it;
            continue;
        }
        if (Texture2D* texture = it->second.texture.Get()) Object::DestroyImmediate(texture);
        it = Loaded().erase(it);
    }
}

int PictureResources::LoadedCount() { return static_cast<int>(Loaded().size()); }

}  // namespace engine

/*
 * Saves bytes as files in album folders and keeps a tab-separated index of them at the gallery
 * root. SaveBytes chains the work: SavePath checks the file name and has AlbumFolder check and
 * create the folder, then the bytes are written, and AddToIndex rewrites the index last. CopyFile
 * reads its source and joins the same path. Nothing is remembered between calls: the root is
 * worked out from the environment each time, so changing it moves later saves and index reads
 * together.
 */
#include "platform/albums/DeviceAlbums.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxNumberedNames = 100000;
constexpr std::uintmax_t kMaxIndexBytes = 16u << 20;

fs::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/tmp");
}

// XDG_PICTURES_DIR from user-dirs.dirs, with $HOME expanded; empty when not set there.
fs::path XdgPicturesDir() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    fs::path config = configHome && *configHome ? fs::path(configHome) : Home() / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the line, so a commented-out setting does not match. A line whose
        // value is neither under $HOME nor absolute is passed over, and the search goes on.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // relative_path() drops the slash left after "$HOME"; joining an absolute path would
        // discard Home() altogether. "$HOME/Media/Pics" leaves "/Media/Pics", becomes "Media/Pics"
        // and ends up under the home folder.
        if (value.rfind("$HOME", 0) == 0) return Home() / fs::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

// Replaces the first "{0}" only: "shot_{0}.png" with 7 gives "shot_7.png". A pattern without it
// comes back unchanged.
std::string Format(std::string_view pattern, int number) {
    std::string name(pattern);
    std::size_t at = name.find("{0}");
    if (at != std::string::npos) name.replace(at, 3, std::to_string(number));
    return name;
}

}  // namespace

fs::path DeviceAlbums::Root() {
    if (const char* dir = std::getenv("LUMORA_GALLERY_DIR"); dir && *dir) return dir;
    fs::path pictures = XdgPicturesDir();
    return pictures.empty() ? Home() / "Pictures" : pictures;
}

bool DeviceAlbums::IsValidName(std::string_view name) {
    // The length is counted in bytes, not characters, so a name in UTF-8 may reach the limit with
    // far fewer than 255 letters.
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) return false;
    // Control characters would break the index's lines and fool whoever reads a listing.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

std::optional<fs::path> DeviceAlbums::AlbumFolder(std::string_view album) {
    if (!IsValidName(album)) {
        engine::Debug::LogError("[DeviceAlbums] Invalid album name '" + std::string(album) + "'");
        return std::nullopt;
    }
    fs::path folder = Root() / fs::path(std::string(album));
    std::error_code error;
    // The error is not looked at here, because the directory test below decides: it also accepts a
    // folder that already existed and refuses a plain file of that name.
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        engine::Debug::LogError("[DeviceAlbums] Cannot create the album folder " + folder.string());
        return std::nullopt;
    }
    // An album folder that is a link to elsewhere would carry saves out of the gallery.
    const fs::path root = fs::canonical(Root(), error);
    const fs::path real = fs::canonical(folder, error);
    // Both sides are resolved, so a gallery root that is itself a link still passes, while an
    // album linking to /mnt/x/Trips has the parent /mnt/x and is refused. If the root cannot be
    // resolved it is an empty path, which matches no real parent.
    if (error || real.parent_path() != root) {
        engine::Debug::LogError("[DeviceAlbums] The album folder " + folder.string() + " leads outside the gallery");
        return std::nullopt;
    }
    return folder;
}

std::optional<fs::path> DeviceAlbums::SavePath(std::string_view album, std::string_view fileName) {
    // The name is checked with the number 1 filled in. A name without "{0}" is unchanged by
    // Format, so this one test serves both forms.
    if (!IsValidName(Format(fileName, 1))) {
        engine::Debug::LogError("[DeviceAlbums] Invalid file name '" + std::string(fileName) + "'");
        return std::nullopt;
    }
    auto folder = AlbumFolder(album);
    if (!folder) return std::nullopt;
    if (fileName.find("{0}") == std::string_view::npos) return *folder / std::string(fileName);
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        fs::path candidate = *folder / Format(fileName, n);
        std::error_code error;
        // symlink_status looks at the link itself, so even a dangling link counts as a taken name.
        // With shot_1.png and shot_2.png present, "shot_{0}.png" gives shot_3.png; a gap in the
        // numbers is filled first.
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    }
    engine::Debug::LogError("[DeviceAlbums] No free number left for '" + std::string(fileName) + "'");
    return std::nullopt;
}

std::optional<fs::path> DeviceAlbums::SaveBytes(std::string_view album, std::string_view fileName,
                                                std::span<const std::uint8_t> bytes, MediaKind kind) {
    auto path = SavePath(album, fileName);
    if (!path) return std::nullopt;
    if (!engine::FileBytes::WriteAtomically(*path, bytes)) {
        engine::Debug::LogError("[DeviceAlbums] Cannot write " + path->string());
        return std::nullopt;
    }
    // The result is ignored on purpose of the return value: the file is already in place, so the
    // save succeeds even when it could not be listed.
    AddToIndex(*path, kind);
    return path;
}

std::optional<fs::path> DeviceAlbums::CopyFile(const fs::path& source, std::string_view album, std::string_view fileName,
                                               MediaKind kind) {
    std::error_code error;
    // The whole source is held in memory while it is copied. Folders and missing files end up as
    // an empty optional, just like a failed read.
    auto bytes = fs::is_regular_file(source, error) ? engine::FileBytes::Read(source) : std::nullopt;
    if (!bytes) {
        engine::Debug::LogError("[DeviceAlbums] No file to copy at " + source.string());
        return std::nullopt;
    }
    return SaveBytes(album, fileName, *bytes, kind);
}

std::vector<DeviceAlbums::IndexEntry> DeviceAlbums::ReadIndex() {
    std::vector<IndexEntry> entries;
    fs::path index = Root() / kIndexFileName;
    std::error_code error;
    // A missing index, an unreadable size and an index over 16 MiB all give an empty list.
    if (fs::file_size(index, error) > kMaxIndexBytes || error) return entries;
    std::ifstream in(index);
    std::string line;
    while (std::getline(in, line)) {
        // album TAB file TAB kind
        std::size_t first = line.find('\t');
        // Without a first tab, `second` becomes npos too, so one test skips both kinds of short
        // line. For "Trips", tab, "a.png", tab, kind, the tabs are at 5 and 11, and the file name
        // is the 11 - 5 - 1 = 5 characters from position 6.
        std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        IndexEntry entry{line.substr(0, first), line.substr(first + 1, second - first - 1), MediaKind::Image};
        std::string kind = line.substr(second + 1);
        // A kind that matches none of the three leaves the entry as an image.
        for (MediaKind k : {MediaKind::Image, MediaKind::Video, MediaKind::Audio})
            if (kind == ToString(k)) entry.kind = k;
        // Names read from disk are checked like new ones, so an entry such as ".." never reaches a
        // caller.
        if (IsValidName(entry.album) && IsValidName(entry.file)) entries.push_back(std::move(entry));
    }
    return entries;
}

bool DeviceAlbums::AddToIndex(const fs::path& saved, MediaKind kind) {
    std::string album = saved.parent_path().filename().string();
    std::string file = saved.filename().string();
    // Names with a tab or line break would break the index's lines; such files stay unlisted.
    if (album.find_first_of("\t\n\r") != std::string::npos || file.find_first_of("\t\n\r") != std::string::npos) return false;
    std::ostringstream out;
    // The older entry for the same album and file is left out, so an overwritten file is listed
    // once, at the end, with its new kind.
    for (const IndexEntry& entry : ReadIndex())
        if (entry.album != album || entry.file != file) out << entry.album << '\t' << entry.file << '\t' << ToString(entry.kind) << '\n';
    out << album << '\t' << file << '\t' << ToString(kind) << '\n';
    std::string text = out.str();
    bool ok = engine::FileBytes::WriteAtomically(Root() / kIndexFileName,
                                  {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!ok) engine::Debug::LogWarning("[DeviceAlbums] Cannot update the media index");
    return ok;
}

}  // namespace platform

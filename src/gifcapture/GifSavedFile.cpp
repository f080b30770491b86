/*
 * Turns the temporary path of an encoded GIF into its final and thumbnail paths, and does the
 * renames through FilePathName. The path functions touch no disk; the other two return false on
 * failure.
 */
#include "gifcapture/GifSavedFile.h"

#include <filesystem>

#include "foundation/Config.h"
#include "imaging/files/FilePathName.h"

namespace GifSavedFile {

std::string FinalPath(const std::string& tempPath) {
    const std::filesystem::path path(tempPath);
    const std::string stem = path.stem().string();
    const std::string suffix = Config::Core::TempFileNameSuffix;
    // The length test must come first: sizes are unsigned, so a stem shorter than the suffix would
    // wrap the subtraction below. "GIF_1_Temp.gif" passes both tests and becomes "GIF_1.gif".
    if (stem.size() < suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0)
        return tempPath;
    const std::string finalName = stem.substr(0, stem.size() - suffix.size()) + path.extension().string();
    return (path.parent_path() / finalName).string();
}

std::string ThumbnailPath(const std::string& gifPath) {
    const std::filesystem::path path(gifPath);
    return (path.parent_path() / Config::Core::GifThumbnailFolderName / (path.stem().string() + ".png")).string();
}

bool MoveToFinalName(const std::string& tempPath, const std::string& finalPath) {
    // This is the case when FinalPath found no suffix to take off, so nothing needs moving.
    if (tempPath == finalPath) return true;
    return FilePathName::Instance().MoveFile(tempPath, finalPath, true);
}

bool WriteThumbnail(const std::string& gifPath, const engine::Texture2D& thumbnail) {
    const std::string finalPath = ThumbnailPath(gifPath);
    const std::string writing = finalPath + Config::Core::TempFileNameSuffix;
    FilePathName& files = FilePathName::Instance();
    if (!files.WriteBytesToFile(writing, thumbnail.EncodeToPNG())) return false;
    return files.MoveFile(writing, finalPath, true);
}

}  // namespace GifSavedFile

/*
 * Builds time-stamped file names and save paths, and reads, writes, copies and moves the files
 * behind them. The helpers that touch the disk or check a name return a problem text that is empty
 * on success; Failed logs it and turns it into a bool. Textures saved as JPG or PNG are encoded
 * and end in WriteBytesToFile, while GIFs go through GifSaving::converter, which must be installed
 * beforehand. Names made one after another stay distinct through a remembered last name and a
 * counter. Failure reaches the caller as an empty path, false or an empty optional.
 */
#include "imaging/files/FilePathName.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/Waits.h"
#include "platform/albums/DeviceAlbums.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace fs = std::filesystem;

namespace {

// Fixed widths with the largest unit first make the names sort by time as plain text, for example
// "2024-03-05-09-07-02". CompareFileNameWithTime reads the fields back in this order, so the two
// must change together.
std::string FormatDateTime(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d", year, month, day, hour, minute, second);
    return text;
}

std::string FormatMilliseconds(int millisecond) {
    char text[8];
    std::snprintf(text, sizeof text, "-%03d", millisecond);
    return text;
}

// Whole text as a number, else 0, as the names' parts have always been read.
int PartOrZero(const std::string& part) {
    if (part.empty()) return 0;
    std::size_t used = 0;
    try {
        const int value = std::stoi(part, &used);
        // "02.gif" gives 0, because only two of its six characters form the number.
        return used == part.size() ? value : 0;
    } catch (const std::exception&) {
        // std::stoi throws when there are no digits or the number does not fit an int; both count
        // as 0.
        return 0;
    }
}

// Writes through a temporary name; empty on success, else what went wrong.
std::string WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // A bare file name has no parent, and creating an empty path would be an error. A folder that
    // already exists is not one.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (error) return "cannot create " + path.parent_path().string() + ": " + error.message();
    if (!engine::FileBytes::WriteAtomically(path, bytes)) return "cannot write " + path.string();
    return {};
}

// Copies through a temporary name beside the target, so the target is never half written.
std::string CopyThroughTemporary(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), error);
    if (error) return "cannot create " + to.parent_path().string() + ": " + error.message();
    // The temporary file sits in the target's folder so that the rename stays within one file
    // system, where it can replace the target in one step. The process id keeps two programs from
    // sharing the name.
    const fs::path temporary = to.string() + ".tmp-" + std::to_string(::getpid());
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, to, error);
    if (error) {
        // A second error code keeps the clean-up from overwriting the error that the message below
        // reports.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "cannot copy " + from.string() + " to " + to.string() + ": " + error.message();
    }
    return {};
}

// True means failure, so callers return early on it or negate it for their own success value.
bool Failed(const std::string& problem) {
    if (problem.empty()) return false;
    engine::Debug::LogError("[FilePathName] " + problem);
    return true;
}

// A sub-folder given by a caller must lie inside the folder it is joined to: relative, with no ".."
// and no NUL (which would cut the path short). Empty when it does, else what is wrong.
std::string FolderProblem(const std::string& subFolder) {
    if (subFolder.find('\0') != std::string::npos) return "the folder name holds a NUL character";
    const fs::path path(subFolder);
    // Joining with a rooted path would drop the parent altogether: "/data" / "/x" is "/x".
    if (path.has_root_path()) return "the folder \"" + subFolder + "\" is not inside its parent folder";
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
    // end up inside.
    for (const fs::path& part : path)
        if (part == "..") return "the folder \"" + subFolder + "\" leaves its parent folder";
    return {};
}

// A file name given by a caller names one entry of its folder.
std::string FileNameProblem(const std::string& fileName) {
    if (fileName.find('\0') != std::string::npos) return "the file name holds a NUL character";
    // A slash would lead into another folder, and "." and ".." name folders, not entries.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos)
        return "\"" + fileName + "\" is not a file name inside its folder";
    return {};
}

}  // namespace

FilePathName& FilePathName::Instance() {
    // The object is made on first use and then shared through fpn.
    if (!fpn) fpn = std::make_unique<FilePathName>();
    return *fpn;
}

// Clock, when set, replaces the local time for the generated names.
DateTime FilePathName::Now() { return Clock ? Clock() : DateTime::LocalNow(); }

// Three calls with the same text give "X", "X 2" and "X 3"; another text starts again at 1. last
// keeps the plain text rather than the numbered result, or the next equal text would not be
// recognised. Just the latest text is remembered, and the disk is not consulted.
std::string FilePathName::Unique(const std::string& text, std::string& last, int& count) {
    count = text == last ? count + 1 : 1;
    last = text;
    return count >= 2 ? text + " " + std::to_string(count) : text;
}

std::string FilePathName::GetFileNameWithoutExt(bool millisecond) {
    const DateTime now = Now();
    std::string text = FormatDateTime(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
    // Names with and without milliseconds have their own memory. With a shared one, alternating
    // calls would reset the count and give the same name twice within a second.
    if (!millisecond) return Unique(text, _lastGeneratedFileNameWithoutExt, _lastSameFileNameCounter);
    text += FormatMilliseconds(now.Millisecond());
    return Unique(text, _lastGeneratedFileNameWithoutExt_fff, _lastSameFileNameCounter_fff);
}

std::string FilePathName::GetGifFileName() { return "GIF_" + GetFileNameWithoutExt(false); }
// JPG and PNG names draw on the same counter, so two made in the same millisecond differ even
// before their extensions are added.
std::string FilePathName::GetJpgFileName() { return "Photo_" + GetFileNameWithoutExt(true); }
std::string FilePathName::GetPngFileName() { return "Photo_" + GetFileNameWithoutExt(true); }

std::string FilePathName::GetGifFullPath(const std::string& subFolder, bool createDirectoryIfNotExist) {
    const std::string folder = GetSaveDirectory(false, subFolder, createDirectoryIfNotExist);
    // An empty folder means the sub-folder was refused. It is passed on as it is, because adding
    // "/" and a name would point to the root of the file system.
    return folder.empty() ? folder : folder + "/" + GetGifFileName() + ".gif";
}

std::string FilePathName::GetDownloadedGifSaveFullPath(const std::string& subFolder, bool createDirectoryIfNotExist) {
    return GetGifFullPath(subFolder, createDirectoryIfNotExist);
}

std::string FilePathName::GetJpgFullPath(const std::string& subFolder, bool createDirectoryIfNotExist) {
    const std::string folder = GetSaveDirectory(false, subFolder, createDirectoryIfNotExist);
    return folder.empty() ? folder : folder + "/" + GetJpgFileName() + ".jpg";
}

std::string FilePathName::GetPngFullPath(const std::string& subFolder, bool createDirectoryIfNotExist) {
    const std::string folder = GetSaveDirectory(false, subFolder, createDirectoryIfNotExist);
    return folder.empty() ? folder : folder + "/" + GetPngFileName() + ".png";
}

// Out-of-range parts are pulled to the nearest limit, so month 13 becomes 12. Day 31 passes the
// clamp for every month, which is why the whole date is still checked by FromParts; a refused date
// gives an empty string.
std::string FilePathName::GenerateFileNameWithDateTimeParameters(int YYYY, int MM, int DD, int hh, int mm, int ss,
                                                                 int fff) {
    const int year = std::clamp(YYYY, 1, 9999), month = std::clamp(MM, 1, 12), day = std::clamp(DD, 1, 31);
    const int hour = std::clamp(hh, 0, 23), minute = std::clamp(mm, 0, 59), second = std::clamp(ss, 0, 59);
    const int millisecond = std::clamp(fff, 0, 999);
    if (!DateTime::FromParts(year, month, day, hour, minute, second, millisecond)) {
        engine::Debug::LogError("[FilePathName] no such date: " + FormatDateTime(year, month, day, hour, minute, second));
        return {};
    }
    std::string text = FormatDateTime(year, month, day, hour, minute, second);
    // The unclamped fff is tested here: a negative value leaves the milliseconds out, while 1500
    // is written as "-999".
    if (fff >= 0) text += FormatMilliseconds(millisecond);
    return text;
}

// Returns 1 when the name's time is later than dateTime, 0 when equal and -1 when earlier. The
// text up to the first underscore is skipped, so "GIF_2024-03-05-09-07-02 2" is read as
// 2024-03-05-09-07-02.
int FilePathName::CompareFileNameWithTime(const std::string& fileName_FPN, const DateTime& dateTime) {
    const std::size_t underscore = fileName_FPN.find('_');
    std::string stamp = underscore == std::string::npos ? fileName_FPN : fileName_FPN.substr(underscore + 1);
    // A second name of the same second carries " 2", " 3", ...: its time is the text before the blank.
    stamp = stamp.substr(0, stamp.find(' '));
    std::vector<std::string> parts;
    for (std::size_t begin = 0;;) {
        const std::size_t dash = stamp.find('-', begin);
        parts.push_back(stamp.substr(begin, dash == std::string::npos ? std::string::npos : dash - begin));
        if (dash == std::string::npos) break;
        begin = dash + 1;
    }
    // Missing fields become empty parts, which read as 0: "2024-03-05" means midnight. This also
    // keeps the loop below from reading past the end.
    parts.resize(std::max<std::size_t>(parts.size(), 6));
    int value[6];
    for (int i = 0; i < 6; ++i) value[i] = PartOrZero(parts[static_cast<std::size_t>(i)]);
    // Three characters are enough for the milliseconds and drop an extension behind them:
    // "123.jpg" reads as 123.
    const int millisecond = parts.size() > 6 ? PartOrZero(parts[6].substr(0, 3)) : 0;
    const auto named = DateTime::FromParts(value[0], value[1], value[2], value[3], value[4], value[5], millisecond);
    if (!named) {
        engine::Debug::LogError("[FilePathName] no date in the name " + fileName_FPN);
        // The same value as for an earlier time, so a caller cannot tell the two apart from the
        // result alone.
        return -1;
    }
    // The comparison is in microseconds, finer than any name. A name ending in second 02 without
    // milliseconds counts as earlier than a dateTime of 02.5 seconds.
    const auto a = named->MicrosecondsSince1970(), b = dateTime.MicrosecondsSince1970();
    return a == b ? 0 : (a > b ? 1 : -1);
}

bool FilePathName::CheckFileNameWithinDateTimeInterval(const std::string& fileName_FPN, const DateTime& start,
                                                       const DateTime& end) {
    // Both ends belong to the interval. A name without a valid date gives -1 in the first
    // comparison and so is never inside.
    return CompareFileNameWithTime(fileName_FPN, start) >= 0 && CompareFileNameWithTime(fileName_FPN, end) <= 0;
}

// Each listed character is replaced by one underscore, so "a/b:c?" becomes "a_b_c_" and the length
// stays the same. Different names can become equal this way.
std::string FilePathName::EnsureValidFileName(const std::string& fileName) {
    std::string valid = fileName;
    for (char& c : valid)
        if (std::string_view("[]:\\/*?|<>'\"").find(c) != std::string_view::npos) c = '_';
    return valid;
}

std::string FilePathName::GetAppPath(AppPath appPath) {
    switch (appPath) {
        case AppPath::PersistentDataPath: return engine::Application::PersistentDataPath().string();
        case AppPath::TemporaryCachePath: return engine::Application::TemporaryCachePath().string();
        case AppPath::StreamingAssetsPath: return engine::Application::StreamingAssetsPath().string();
        case AppPath::DataPath: {
            std::error_code error;
            // On Linux this link points to the running program, so the result is the program's own
            // folder, whatever the working directory is.
            const fs::path program = fs::read_symlink("/proc/self/exe", error);
            return error ? std::string() : program.parent_path().string();
        }
    }
    return {};
}

std::string FilePathName::GetSaveDirectory(bool isTemporaryPath, const std::string& subFolder,
                                           bool createDirectoryIfNotExist) {
    // The check comes before the folder is joined or created. The empty result is what the
    // full-path methods test for.
    if (Failed(FolderProblem(subFolder))) return {};
    fs::path folder = isTemporaryPath ? engine::Application::TemporaryCachePath()
                                      : engine::Application::PersistentDataPath();
    // Joining an empty path would add a trailing slash, and the callers add their own.
    if (!subFolder.empty()) folder /= subFolder;
    // A failure to create the folder is logged there, but the path is still returned.
    if (createDirectoryIfNotExist) CheckToCreateDirectory(folder.string());
    return folder.string();
}

std::string FilePathName::EnsureValidPath(const std::string& pathOrUrl) {
    return platform::Url::EnsureValidPath(pathOrUrl);
}

std::string FilePathName::EnsureLocalPath(const std::string& path) {
    const std::string lower = engine::AsciiCase::ToLower(path.substr(0, 8));
    if (lower.starts_with("jar:") || lower.starts_with("file:///")) return path;
    return platform::Url::FileAddress(path);
}

bool FilePathName::PathIsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void FilePathName::CheckToCreateDirectory(const std::string& directory) {
    std::error_code error;
    if (!fs::exists(directory, error)) fs::create_directories(directory, error);
    if (error) engine::Debug::LogError("[FilePathName] cannot create " + directory + ": " + error.message());
}

bool FilePathName::WriteBytesToFile(const std::string& toFullPath, std::span<const std::uint8_t> bytes) {
    return !Failed(WriteFile(toFullPath, bytes));
}

// Does the same work as WriteBytesToFile but logs a failure as a plain message instead of an
// error.
bool FilePathName::FileStreamTo(const std::string& fileFullpath, std::span<const std::uint8_t> bytes) {
    const std::string problem = WriteFile(fileFullpath, bytes);
    if (problem.empty()) return true;
    engine::Debug::Log("Exception caught in process: " + problem);
    return false;
}

std::optional<std::vector<std::uint8_t>> FilePathName::ReadFileToBytes(const std::string& fromFullPath) {
    std::error_code error;
    // A missing file or a directory gives no value, which differs from an empty file's zero bytes.
    if (!fs::is_regular_file(fromFullPath, error)) return std::nullopt;
    return engine::FileBytes::Read(fromFullPath);
}

bool FilePathName::CopyFile(const std::string& fromFullPath, const std::string& toFullPath, bool overwrite) {
    std::error_code error;
    // A source that is not a regular file counts as nothing to do, so true does not prove that the
    // target exists.
    if (!fs::is_regular_file(fromFullPath, error)) return true;
    if (!overwrite && fs::exists(toFullPath, error)) return !Failed(toFullPath + " already exists");
    return !Failed(CopyThroughTemporary(fromFullPath, toFullPath));
}

bool FilePathName::MoveFile(const std::string& fromFullPath, const std::string& toFullPath, bool replaceIfExist) {
    std::error_code error;
    if (!fs::is_regular_file(fromFullPath, error)) return true;
    if (fs::exists(toFullPath, error)) {
        if (!replaceIfExist) return !Failed(toFullPath + " already exists");
        // Onto itself a move is nothing; deleting the "existing target" would delete the file.
        if (fs::equivalent(fromFullPath, toFullPath, error)) return true;
        // Reached only when the target is a different file and may be replaced.
        fs::remove(toFullPath, error);
    }
    const fs::path target(toFullPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    error.clear();
    fs::rename(fromFullPath, toFullPath, error);
    if (!error) return true;
    // Across file systems a rename cannot work; copy, then drop the original.
    if (Failed(CopyThroughTemporary(fromFullPath, toFullPath))) return false;
    // The target is complete at this point, so the move counts as done even if the original cannot
    // be removed.
    fs::remove(fromFullPath, error);
    return true;
}

void FilePathName::DeleteFile(const std::string& fileFullPath) {
    std::error_code error;
    // Directories and missing paths are passed over without a message.
    if (fs::is_regular_file(fileFullPath, error)) fs::remove(fileFullPath, error);
}

// Writes a copy under the new name in the same folder, replacing a file already there. The
// original stays in place.
bool FilePathName::RenameFile(const std::string& originFilePath, const std::string& newFileName) {
    if (Failed(FileNameProblem(newFileName))) return false;
    return CopyFile(originFilePath, (fs::path(originFilePath).parent_path() / newFileName).string(), true);
}

bool FilePathName::WriteBytesToText(std::span<const std::uint8_t> bytes, const std::string& toFileFullPath,
                                    const std::string& separator, bool toChar) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += toChar ? std::string(1, static_cast<char>(byte)) : std::to_string(byte);
        // The separator follows every byte, the last one included: bytes 1 and 2 with "," give
        // "1,2,". With toChar the bytes themselves are written instead of their decimal numbers.
        text += separator;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteBytesToFile(toFileFullPath, {data, text.size()});
}

engine::Ref<engine::Texture2D> FilePathName::LoadImage(const std::string& fullFilePath) {
    const auto bytes = ReadFileToBytes(fullFilePath);
    if (!bytes) return nullptr;
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(1, 1);
    if (texture->LoadImage(*bytes)) return texture;
    // A file that is no picture gives nothing rather than a blank pixel posing as one.
    engine::Object::DestroyImmediate(texture.Get());
    return nullptr;
}

std::vector<engine::Ref<engine::Texture2D>> FilePathName::LoadImages(const std::string& directory,
                                                                     std::vector<std::string> fileExtensions) {
    if (fileExtensions.empty()) fileExtensions = {".jpg", ".png", ".gif"};
    std::vector<engine::Ref<engine::Texture2D>> textures;
    // A folder that does not exist gives an empty list. Files that cannot be decoded are skipped,
    // so the result can be shorter than the list of paths.
    for (const std::string& path : GetFilePaths(directory, &fileExtensions).value_or(std::vector<std::string>{}))
        if (engine::Ref<engine::Texture2D> texture = LoadImage(path)) textures.push_back(texture);
    return textures;
}

// Here an empty extension list means every file, unlike in LoadImages. A file that cannot be read
// keeps its place as an empty entry instead of being skipped.
std::vector<std::optional<std::vector<std::uint8_t>>> FilePathName::LoadFiles(const std::string& directory,
                                                                             std::vector<std::string> fileExtensions) {
    std::vector<std::optional<std::vector<std::uint8_t>>> files;
    for (const std::string& path : GetFilePaths(directory, &fileExtensions).value_or(std::vector<std::string>{}))
        files.push_back(ReadFileToBytes(path));
    return files;
}

// No value means the directory is missing; an empty list means that nothing matched. Sub-folders
// are not searched, and the order is whatever the file system yields, so callers that need an
// order must sort.
std::optional<std::vector<std::string>> FilePathName::GetFilePaths(const std::string& directory,
                                                                   std::vector<std::string>* fileExtensions) {
    std::error_code error;
    if (!fs::is_directory(directory, error)) return std::nullopt;
    const bool filtered = fileExtensions && !fileExtensions->empty();
    if (filtered)
        for (std::string& extension : *fileExtensions) extension = engine::AsciiCase::ToLower(extension);
    std::vector<std::string> paths;
    // The error code keeps the iterator from throwing. A failure while stepping ends the loop, and
    // the paths found so far are returned.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (filtered) {
            const std::string extension = engine::AsciiCase::ToLower(it->path().extension().string());
            if (std::find(fileExtensions->begin(), fileExtensions->end(), extension) == fileExtensions->end()) continue;
        }
        paths.push_back(it->path().string());
    }
    return paths;
}

engine::Ref<engine::Sprite> FilePathName::Texture2DToSprite(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), 100.0f);
}

// Returns the path only when the file was written. A null texture, an empty encoding or a failed
// write gives an empty string. The quality has no effect on PNG.
std::string FilePathName::WriteEncoded(engine::Texture2D* texture, bool jpg, const std::string& path, int quality) {
    if (!texture) return {};
    const std::vector<std::uint8_t> bytes = jpg ? texture->EncodeToJPG(quality) : texture->EncodeToPNG();
    if (bytes.empty()) return {};
    return WriteBytesToFile(path, bytes) ? path : std::string();
}

namespace {

// The installed converter, or none with the refusal logged.
const GifSaving::Converter* GifConverter() {
    // Points to the installed converter itself, not a copy, so the pointer is good only as long as
    // that object stays in place.
    if (GifSaving::converter) return &GifSaving::converter;
    engine::Debug::LogWarning("[FilePathName] saving a texture as a GIF is not available; nothing was written");
    return nullptr;
}

// One frame at one frame per second, played once.
std::string SaveOneFrameGif(const GifSaving::Converter& converter, engine::Texture2D* texture,
                            GifSaving::OnFileSaved onFileSaved) {
    // The size is read from the texture here, so callers must have ruled out null.
    return converter({texture}, texture->width(), texture->height(), 1, -1, 10, std::move(onFileSaved), {},
                     GifSaving::ResolutionHandle::ResizeKeepRatio);
}

}  // namespace

std::string FilePathName::SaveTextureAs(engine::Texture2D* texture, SaveFormat format) {
    switch (format) {
        case SaveFormat::JPG: return WriteEncoded(texture, true, GetJpgFullPath(), 90);
        case SaveFormat::PNG: return WriteEncoded(texture, false, GetPngFullPath(), 90);
        case SaveFormat::GIF: {
            const GifSaving::Converter* converter = GifConverter();
            if (!converter || !texture) return {};
            return SaveOneFrameGif(*converter, texture, {});
        }
        default: return {};
    }
}

std::string FilePathName::SaveTextureAs(engine::Texture2D* texture, AppPath appPath, const std::string& subFolder,
                                        bool isJPG, const std::string& optionalFileName_WithoutExtension) {
    // The name comes without its extension, which is added below according to isJPG. A generated
    // one has millisecond precision.
    const std::string name =
        optionalFileName_WithoutExtension.empty() ? GetFileNameWithoutExt(true) : optionalFileName_WithoutExtension;
    // Both checks run before the folder is created, so a refused request leaves nothing on disk.
    if (Failed(FolderProblem(subFolder)) || Failed(FileNameProblem(name))) return {};
    fs::path folder = GetAppPath(appPath);
    if (!subFolder.empty()) folder /= subFolder;
    CheckToCreateDirectory(folder.string());
    return WriteEncoded(texture, isJPG, (folder / (name + (isJPG ? ".jpg" : ".png"))).string(), 90);
}

std::string FilePathName::SaveImage(engine::Texture2D* texture, const std::string& subFolder,
                                    const std::string& fileName, SaveFormat imageFormat,
                                    const fs::path& specialFolder, int jpgQuality) {
    if (!texture) return {};
    std::vector<std::uint8_t> bytes;
    switch (imageFormat) {
        case SaveFormat::JPG: bytes = texture->EncodeToJPG(jpgQuality); break;
        case SaveFormat::PNG: bytes = texture->EncodeToPNG(); break;
        case SaveFormat::GIF: return SaveImageAsGif(texture, subFolder, fileName, specialFolder);
        // Other values of the enum are refused, which leaves just JPG and PNG for the extension
        // below.
        default:
            engine::Debug::LogError("[FilePathName] SaveImage needs a picture format");
            return {};
    }
    if (bytes.empty()) return {};
    const std::string extension = imageFormat == SaveFormat::JPG ? ".jpg" : ".png";
    return SaveBytes(bytes, subFolder, fileName + extension, specialFolder);
}

std::string FilePathName::SaveImageAsGif(engine::Texture2D* texture, const std::string& subFolder,
                                         const std::string& fileName, const fs::path& specialFolder) {
    const GifSaving::Converter* converter = GifConverter();
    if (!converter) return {};
    // The target exists from the start; the converter's file replaces it once written.
    const std::string target = SaveBytes(std::vector<std::uint8_t>{0}, subFolder, fileName + ".gif", specialFolder);
    if (target.empty()) return {};
    // The callback copies target and fetches the shared object itself, so it needs nothing from
    // this call and can run after the method has returned. Until then the returned path holds the
    // one-byte placeholder.
    SaveOneFrameGif(*converter, texture, [target](int, const std::string& filePath) {
        engine::Debug::Log("Save GIF.." + filePath + "\n" + target);
        FilePathName& files = Instance();
        // The converter's file is deleted only after the copy succeeded, so a failed copy does not
        // lose the picture.
        if (files.CopyFile(filePath, target, true)) files.DeleteFile(filePath);
    });
    return target;
}

std::string FilePathName::SaveTexturesAsGIF(std::vector<engine::Ref<engine::Texture2D>> textures, int width,
                                            int height, int fps, int loop, int quality,
                                            GifSaving::OnFileSaved onFileSaved,
                                            GifSaving::OnFileSaveProgress onFileSaveProgress,
                                            GifSaving::ResolutionHandle resolutionHandle) {
    const GifSaving::Converter* converter = GifConverter();
    // Without a converter the textures are dropped and neither callback is called; the empty
    // result is the only sign to the caller.
    if (!converter) return {};
    return (*converter)(std::move(textures), width, height, fps, loop, quality, std::move(onFileSaved),
                        std::move(onFileSaveProgress), resolutionHandle);
}

std::string FilePathName::SaveBytes(std::span<const std::uint8_t> bytes, const std::string& subFolder,
                                    const std::string& fileNameWithExtension, const fs::path& specialFolder) {
    if (Failed(FolderProblem(subFolder)) || Failed(FileNameProblem(fileNameWithExtension))) return {};
    // An empty specialFolder selects the device's album folder. Folders missing below the root are
    // created by the write.
    const fs::path root = specialFolder.empty() ? platform::DeviceAlbums::Root() : specialFolder;
    const std::string path = (root / subFolder / fileNameWithExtension).string();
    return WriteBytesToFile(path, bytes) ? path : std::string();
}

// The url is taken by value because the coroutine goes on over later frames, when a caller's
// string may be gone. It waits a frame at a time until the request is done, then calls whichever
// callbacks were given.
engine::Routine FilePathName::LoadFileUWR(std::string url, BytesLoaded onLoadCompleted,
                                          RequestFinished onLoadCompletedUWR) {
    platform::HttpOptions options;
    options.allowLocalFiles = true;  // local paths are part of what this loads
    std::shared_ptr<platform::HttpRequest> request =
        platform::HttpClient::Instance().Get(platform::Url::EnsureValidPath(url), options);
    while (!request->IsDone()) co_await engine::NextFrame{};
    if (request->Succeeded()) {
        const std::string& body = request->Bytes();
        const std::vector<std::uint8_t> bytes(body.begin(), body.end());
        // The bytes and the request belong to this coroutine, so a callback that needs them later
        // has to copy the data.
        if (onLoadCompleted) onLoadCompleted(&bytes);
        if (onLoadCompletedUWR) onLoadCompletedUWR(request.get());
    } else {
        // On failure both callbacks still run, with null, so a caller waiting for an answer always
        // gets one once the request ends.
        if (onLoadCompleted) onLoadCompleted(nullptr);
        if (onLoadCompletedUWR) onLoadCompletedUWR(nullptr);
        engine::Debug::LogError("File load error.\n" + request->Error());
    }
}

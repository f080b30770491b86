#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "foundation/DateTime.h"
#include "imaging/files/GifSaving.h"

namespace platform {
class HttpRequest;
}

// File names and the small file operations around saving. Names carry the local date and time and
// never repeat within one run: the repeat counters are shared by every instance.
class FilePathName {
public:
    enum class AppPath { PersistentDataPath = 0, TemporaryCachePath = 1, StreamingAssetsPath = 2, DataPath = 3 };
    enum class SaveFormat { NONE = -1, GIF = 0, JPG = 1, PNG = 2 };

    static FilePathName& Instance();

    // Where "now" comes from; tests set a fixed clock, empty means the device's local clock.
    static inline std::function<DateTime()> Clock;

    // Names.
    std::string GetFileNameWithoutExt(bool millisecond = false);
    std::string GetGifFileName();
    std::string GetJpgFileName();
    std::string GetPngFileName();
    std::string GetGifFullPath(const std::string& subFolder = "", bool createDirectoryIfNotExist = false);
    std::string GetDownloadedGifSaveFullPath(const std::string& subFolder = "", bool createDirectoryIfNotExist = false);
    std::string GetJpgFullPath(const std::string& subFolder = "", bool createDirectoryIfNotExist = false);
    std::string GetPngFullPath(const std::string& subFolder = "", bool createDirectoryIfNotExist = false);
    std::string GenerateFileNameWithDateTimeParameters(int YYYY, int MM, int DD, int hh = 0, int mm = 0, int ss = 0,
                                                       int fff = -1);
    // -1, 0 or 1 as the time in the name is earlier than, equal to or later than dateTime.
    int CompareFileNameWithTime(const std::string& fileName_FPN, const DateTime& dateTime);
    bool CheckFileNameWithinDateTimeInterval(const std::string& fileName_FPN, const DateTime& start,
                                             const DateTime& end);
    std::string EnsureValidFileName(const std::string& fileName);

    // Folders and paths.
    std::string GetAppPath(AppPath appPath);
    std::string GetSaveDirectory(bool isTemporaryPath = false, const std::string& subFolder = "",
                                 bool createDirectoryIfNotExist = false);
    std::string EnsureValidPath(const std::string& pathOrUrl);
    std::string EnsureLocalPath(const std::string& path);
    bool PathIsDirectory(const std::string& path);
    void CheckToCreateDirectory(const std::string& directory);

    // File operations. Those returning bool give false, with a logged error, when the disk refused;
    // a missing source is not an error (nothing happens and the answer is true).
    bool WriteBytesToFile(const std::string& toFullPath, std::span<const std::uint8_t> bytes);
    bool FileStreamTo(const std::string& fileFullpath, std::span<const std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> ReadFileToBytes(const std::string& fromFullPath);
    // An existing target with overwrite off is an error.
    bool CopyFile(const std::string& fromFullPath, const std::string& toFullPath, bool overwrite = false);
    bool MoveFile(const std::string& fromFullPath, const std::string& toFullPath, bool replaceIfExist = false);
    void DeleteFile(const std::string& fileFullPath);
    // Copies the file under newFileName into its own folder, overwriting; the original stays.
    bool RenameFile(const std::string& originFilePath, const std::string& newFileName);
    bool WriteBytesToText(std::span<const std::uint8_t> bytes, const std::string& toFileFullPath,
                          const std::string& separator = "", bool toChar = true);

    // Images; every texture returned belongs to the caller.
    engine::Ref<engine::Texture2D> LoadImage(const std::string& fullFilePath);
    std::vector<engine::Ref<engine::Texture2D>> LoadImages(const std::string& directory,
                                                           std::vector<std::string> fileExtensions = {});
    std::vector<std::optional<std::vector<std::uint8_t>>> LoadFiles(const std::string& directory,
                                                                   std::vector<std::string> fileExtensions = {});
    // Files directly in the folder, in listing order; nothing for a missing folder. A non-empty
    // extension list (".jpg") is lower-cased in place and keeps only files of those extensions.
    std::optional<std::vector<std::string>> GetFilePaths(const std::string& directory,
                                                         std::vector<std::string>* fileExtensions = nullptr);
    engine::Ref<engine::Sprite> Texture2DToSprite(engine::Texture2D* texture);
    // The path written, or empty when nothing was written. A GIF is a one-frame file that the GIF
    // converter writes after this returns (the path it reports).
    std::string SaveTextureAs(engine::Texture2D* texture, SaveFormat format = SaveFormat::JPG);
    std::string SaveTextureAs(engine::Texture2D* texture, AppPath appPath, const std::string& subFolder, bool isJPG,
                              const std::string& optionalFileName_WithoutExtension = "");
    // specialFolder empty means the user's pictures folder. A GIF target holds a one-byte
    // placeholder until the converter has written the real file over it.
    std::string SaveImage(engine::Texture2D* texture, const std::string& subFolder, const std::string& fileName,
                          SaveFormat imageFormat, const std::filesystem::path& specialFolder = {},
                          int jpgQuality = 90);
    std::string SaveBytes(std::span<const std::uint8_t> bytes, const std::string& subFolder,
                          const std::string& fileNameWithExtension, const std::filesystem::path& specialFolder = {});
    // Hands the textures to the GIF converter; the path of the file it will write, or empty
    // without a converter.
    std::string SaveTexturesAsGIF(std::vector<engine::Ref<engine::Texture2D>> textures, int width, int height, int fps,
                                  int loop, int quality, GifSaving::OnFileSaved onFileSaved = {},
                                  GifSaving::OnFileSaveProgress onFileSaveProgress = {},
                                  GifSaving::ResolutionHandle resolutionHandle =
                                      GifSaving::ResolutionHandle::ResizeKeepRatio);

    // Loads a web address or local path as bytes across frames; start it on a behaviour. Each
    // callback gets nothing (null) on failure.
    using BytesLoaded = std::function<void(const std::vector<std::uint8_t>* bytes)>;
    using RequestFinished = std::function<void(const platform::HttpRequest* request)>;
    engine::Routine LoadFileUWR(std::string url, BytesLoaded onLoadCompleted, RequestFinished onLoadCompletedUWR);

private:
    static DateTime Now();
    static std::string Unique(const std::string& text, std::string& last, int& count);
    // Encodes and writes; the path, or empty when nothing was written.
    std::string WriteEncoded(engine::Texture2D* texture, bool jpg, const std::string& path, int quality);
    std::string SaveImageAsGif(engine::Texture2D* texture, const std::string& subFolder, const std::string& fileName,
                               const std::filesystem::path& specialFolder);

    static inline std::string _lastGeneratedFileNameWithoutExt_fff;
    static inline int _lastSameFileNameCounter_fff = 1;
    static inline std::string _lastGeneratedFileNameWithoutExt;
    static inline int _lastSameFileNameCounter = 1;
    static inline std::unique_ptr<FilePathName> fpn;
};

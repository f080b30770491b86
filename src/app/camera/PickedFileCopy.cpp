/*
 * Reads a picked file into memory, runs the caller's check over it and stores the same bytes at
 * the target path. Each stage returns a Problem, and the first one that isn't None ends the copy,
 * so nothing is written until reading and checking have both passed. CheckGif is the check CopyGif
 * passes in, and ImportMessageKey turns the outcome into a label key for the user.
 */
#include "app/camera/PickedFileCopy.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Debug.h"
#include "gif/Lkp.h"
#include "gif/LoopkitDecoder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kTrailer = 0x3B;

bool WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // The flush comes before this test so that a failure to hand over buffered bytes, such as on a
    // full disk, shows in the stream state.
    return static_cast<bool>(out);
}

}  // namespace

PickedFileCopy::Problem PickedFileCopy::Read(const std::string& pickedPath, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(pickedPath, error)) return Problem::Gone;
    const std::uintmax_t size = fs::file_size(pickedPath, error);
    // Must come before the size test: on failure file_size returns the largest uintmax_t, which
    // would otherwise be reported as TooLarge.
    if (error) return Problem::Gone;
    if (size > kMaxBytes) return Problem::TooLarge;
    std::ifstream in(pickedPath, std::ios::binary);
    if (!in) return Problem::Gone;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Problem::Gone;
    // A file that grew past the limit after its size was read is refused all the same.
    return bytes.size() > kMaxBytes ? Problem::TooLarge : Problem::None;
}

// The decoder reads a cut-off file as far as it goes; a pick must be whole, so it must end in the
// trailer and hold at least one picture of a size the decoder will show.
PickedFileCopy::Problem PickedFileCopy::CheckGif(std::span<const std::uint8_t> bytes) {
    // The empty test has to come first, because back() on an empty span is undefined.
    if (bytes.empty() || bytes.back() != kTrailer) return Problem::Damaged;
    const auto info = Lkp::GetGifInfo(bytes);
    if (!info || info->m_TotalFrame < 1 || info->m_Width < 1 || info->m_Height < 1) return Problem::Damaged;
    // The product is taken in 64 bits: 65,536 x 65,536 is 4,294,967,296, which a 32-bit int can't
    // hold.
    if (static_cast<std::int64_t>(info->m_Width) * info->m_Height > LoopkitDecoder::MaxImagePixels)
        return Problem::TooLarge;
    return Problem::None;
}

PickedFileCopy::Problem PickedFileCopy::Copy(const std::string& pickedPath, const std::string& targetPath,
                                             const Check& check) {
    std::vector<std::uint8_t> bytes;
    if (const Problem problem = Read(pickedPath, bytes); problem != Problem::None) return problem;
    if (const Problem problem = check(bytes); problem != Problem::None) return problem;

    const fs::path target(targetPath);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // A target of gifs/a.gif is first written as gifs/Import_Temp.gif; staying in the same folder
    // lets the rename replace the target in one step.
    const fs::path temporary = target.parent_path() / (std::string(kTemporaryStem) + target.extension().string());
    // A folder error is dropped here because a folder that can't be used makes the write below
    // fail anyway.
    error.clear();
    if (WriteAll(temporary, bytes)) fs::rename(temporary, target, error);
    else error = std::make_error_code(std::errc::io_error);
    if (error) {
        // The clean-up gets its own error code so that the log still shows why the write or rename
        // failed.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        engine::Debug::LogError("[PickedFileCopy] cannot write " + targetPath + ": " + error.message());
        return Problem::NotWritten;
    }
    return Problem::None;
}

const char* PickedFileCopy::ImportMessageKey(Problem problem) {
    switch (problem) {
    case Problem::None: return "";
    case Problem::Gone: return "LABEL_ImportGifGone";
    case Problem::Damaged: return "LABEL_ImportGifDamaged";
    case Problem::TooLarge: return "LABEL_ImportGifTooLarge";
    case Problem::NotWritten: return "LABEL_ImportGifNotWritten";
    }
    return "";
}

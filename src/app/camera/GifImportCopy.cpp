/*
 * Imports a picked GIF by reading it whole into memory, checking it there and then writing those
 * same bytes out. Copy runs the steps in order and stops at the first that fails, each failure
 * having its own Outcome. The target is touched only by the final rename, so an earlier failure
 * leaves an existing file there unchanged. MessageKey turns the Outcome into a label key.
 */
#include "app/camera/GifImportCopy.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/Debug.h"
#include "gif/Lkp.h"
#include "gif/LoopkitDecoder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kTrailer = 0x3B;

bool ReadAll(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The decoder reads a cut-off file as far as it goes; an import wants the whole file, so it must
// end in the trailer and hold at least one picture of a size the decoder will show.
bool IsWholeGif(const std::vector<std::uint8_t>& bytes, bool& tooLarge) {
    // The flag counts only when the result is true: an oversized GIF is still whole, and Copy
    // reports it as TooLarge, not Damaged.
    tooLarge = false;
    if (bytes.empty() || bytes.back() != kTrailer) return false;
    const auto info = Lkp::GetGifInfo(std::span<const std::uint8_t>(bytes));
    if (!info || info->m_TotalFrame < 1 || info->m_Width < 1 || info->m_Height < 1) return false;
    // Widened before multiplying, since 50,000 x 50,000 is 2,500,000,000, more than a 32-bit int
    // holds.
    tooLarge = static_cast<std::int64_t>(info->m_Width) * info->m_Height > LoopkitDecoder::MaxImagePixels;
    return true;
}

bool WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the state is tested, so that a failure to write buffered bytes shows in the
    // result.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

GifImportCopy::Outcome GifImportCopy::Copy(const std::string& pickedPath, const std::string& targetPath) {
    std::error_code error;
    if (!fs::is_regular_file(pickedPath, error)) return Outcome::Gone;
    const std::uintmax_t size = fs::file_size(pickedPath, error);
    if (error) return Outcome::Gone;
    // The limit is 104,857,600 bytes, and a file of exactly that size still passes.
    if (size > kMaxBytes) return Outcome::TooLarge;
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(pickedPath, bytes)) return Outcome::Gone;
    bool tooLarge = false;
    if (!IsWholeGif(bytes, tooLarge)) return Outcome::Damaged;
    if (tooLarge) return Outcome::TooLarge;

    const fs::path target(targetPath);
    // An error here isn't tested: if the folder is missing, the write below fails and gives
    // NotWritten.
    fs::create_directories(target.parent_path(), error);
    const fs::path temporary = target.parent_path() / kTemporaryName;
    error.clear();
    // WriteAll has closed its stream by the time it returns, so the rename acts on a finished
    // file.
    if (WriteAll(temporary, bytes)) fs::rename(temporary, target, error);
    else error = std::make_error_code(std::errc::io_error);
    if (error) {
        // A separate code keeps the clean-up from overwriting the error that is logged next.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        engine::Debug::LogError("[GifImportCopy] cannot write " + targetPath + ": " + error.message());
        return Outcome::NotWritten;
    }
    return Outcome::Copied;
}

const char* GifImportCopy::MessageKey(Outcome outcome) {
    switch (outcome) {
    case Outcome::Copied: return "";
    case Outcome::Gone: return "LABEL_ImportGifGone";
    case Outcome::Damaged: return "LABEL_ImportGifDamaged";
    case Outcome::TooLarge: return "LABEL_ImportGifTooLarge";
    case Outcome::NotWritten: return "LABEL_ImportGifNotWritten";
    }
    return "";
}

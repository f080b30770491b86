/*
 * Loads pictures from disk and plays them as a looping feed driven by the caller's clock.
 * LoadPictures runs first and its result goes to the constructor; Open then turns durations into
 * running frame counts, which ReadFrame searches to find the picture due. Position comes from
 * elapsed time alone, so slow reading skips pictures instead of slowing playback.
 */
#include "platform/camera/ReplayFrameSource.h"

#include <algorithm>
#include <cmath>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PictureCodec.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string Extension(const fs::path& path) { return engine::AsciiCase::ToLower(path.extension().string()); }

// An unset decoder makes this false, which keeps GIFs out of a folder's list and guards the call
// in Decode.
bool IsGifFile(const fs::path& path) { return Extension(path) == ".gif" && ReplayFrameSource::gifDecoder; }

bool IsPictureFile(const fs::path& path) {
    const std::string extension = Extension(path);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || IsGifFile(path);
}

std::vector<ReplayPicture> Decode(const fs::path& file) {
    if (IsGifFile(file)) {
        const auto bytes = engine::FileBytes::Read(file);
        return bytes ? ReplayFrameSource::gifDecoder(*bytes) : std::vector<ReplayPicture>{};
    }
    engine::Picture decoded = engine::PictureCodec::Load(file);
    if (decoded.Empty()) return {};
    std::vector<ReplayPicture> still;
    // The 0 seconds become one camera frame in Open.
    still.push_back({PixelBuffer(std::move(decoded)), 0});
    return still;
}

}  // namespace

ReplayFrameSource::ReplayFrameSource(std::vector<ReplayPicture> pictures) : m_Pictures(std::move(pictures)) {}

std::vector<ReplayPicture> ReplayFrameSource::LoadPictures(const fs::path& path) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overloads make a missing path answer false instead of throwing, so the list
    // stays empty.
    if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::directory_iterator(path, error))
            if (entry.is_regular_file(error) && IsPictureFile(entry.path())) files.push_back(entry.path());
        // Directory iteration has no defined order; sorting makes a replay repeatable.
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path, error)) {
        files.push_back(path);
    }
    std::vector<ReplayPicture> pictures;
    long long totalPixels = 0;
    for (const fs::path& file : files) {
        for (ReplayPicture& decoded : Decode(file)) {
            const long long pixels = static_cast<long long>(decoded.picture.width) * decoded.picture.height;
            // Tested before adding, so neither bound is ever passed. At 1920x1080, 32 pictures fit
            // within the pixel bound and the 33rd ends the loading.
            if (pictures.size() >= kMaxPictures || totalPixels + pixels > kMaxTotalPixels) {
                engine::Debug::LogWarning("[ReplayCamera] Replaying the first " + std::to_string(pictures.size()) +
                                          " pictures only: the rest would not fit in memory");
                return pictures;
            }
            totalPixels += pixels;
            pictures.push_back(std::move(decoded));
        }
    }
    return pictures;
}

std::vector<Resolution> ReplayFrameSource::Resolutions() const {
    if (m_Pictures.empty()) return {};
    return {{m_Pictures.front().picture.width, m_Pictures.front().picture.height}};
}

bool ReplayFrameSource::Open(Resolution size, int frameRate, double now) {
    if (m_Pictures.empty()) return false;
    m_Open = true;
    m_StartedAt = now;
    m_FrameRate = std::max(1, frameRate);
    // No picture has number -1, so the first read after opening delivers one.
    m_Shown = -1;
    m_EndFrame.clear();
    long long end = 0;
    for (const ReplayPicture& picture : m_Pictures) {
        // Each picture lasts at least one frame, which also keeps the loop length above zero for
        // the modulo in ReadFrame. At 30 frames a second, durations of 0, 0.1 and 0.2 seconds last
        // 1, 3 and 6 frames, giving the ends 1, 4 and 10.
        end += std::max(1LL, std::llround(picture.seconds * m_FrameRate));
        m_EndFrame.push_back(end);
    }
    return true;
}

bool ReplayFrameSource::ReadFrame(double now, PixelBuffer& frame) {
    if (!m_Open) return false;
    // The small addition stops a time that falls just short of a whole frame through rounding from
    // being floored to the frame before.
    long long step = static_cast<long long>(std::floor((now - m_StartedAt) * m_FrameRate + 1e-6));
    if (step < 0) step = 0;
    // Which picture the camera frame falls on, counted over the loops: a change of that number is
    // a new frame.
    const long long loopFrames = m_EndFrame.back();
    // Finds the first end beyond the step. With ends 1, 4 and 10, step 13 is 3 within the second
    // loop, so index 1 is picked and `shown` becomes 1 * 3 + 1 = 4.
    const auto index = static_cast<std::size_t>(
        std::upper_bound(m_EndFrame.begin(), m_EndFrame.end(), step % loopFrames) - m_EndFrame.begin());
    const long long shown = step / loopFrames * static_cast<long long>(m_Pictures.size()) + static_cast<long long>(index);
    if (shown == m_Shown) return false;
    // A single picture is delivered once; a sequence on every change of picture.
    if (m_Shown >= 0 && m_Pictures.size() == 1) return false;
    m_Shown = shown;
    const PixelBuffer& picture = m_Pictures[index].picture;
    const PixelBuffer& first = m_Pictures.front().picture;
    if (frame.width != first.width || frame.height != first.height) frame = PixelBuffer(first.width, first.height);
    if (picture.width == frame.width && picture.height == frame.height)
        frame.pixels = picture.pixels;
    else
        ResampleInto(picture, 0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height), frame);
    return true;
}

}  // namespace platform

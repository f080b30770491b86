#include "platform/camera/ReplayFrameSource.h"

#include <algorithm>
#include <cmath>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/codec/PictureCodec.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

bool IsPictureFile(const fs::path& path) {
    const std::string extension = engine::AsciiCase::ToLower(path.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

ReplayFrameSource::ReplayFrameSource(std::vector<PixelBuffer> pictures) : m_Pictures(std::move(pictures)) {}

std::vector<PixelBuffer> ReplayFrameSource::LoadPictures(const fs::path& path) {
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::directory_iterator(path, error))
            if (entry.is_regular_file(error) && IsPictureFile(entry.path())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path, error)) {
        files.push_back(path);
    }
    std::vector<PixelBuffer> pictures;
    long long totalPixels = 0;
    for (const fs::path& file : files) {
        if (pictures.size() >= kMaxPictures) break;
        engine::Picture decoded = engine::PictureCodec::Load(file);
        if (decoded.Empty()) continue;
        long long pixels = static_cast<long long>(decoded.width) * decoded.height;
        if (totalPixels + pixels > kMaxTotalPixels) {
            engine::Debug::LogWarning("[ReplayCamera] Replaying the first " + std::to_string(pictures.size()) +
                                      " pictures only: the rest would not fit in memory");
            break;
        }
        totalPixels += pixels;
        pictures.emplace_back(std::move(decoded));
    }
    return pictures;
}

std::vector<Resolution> ReplayFrameSource::Resolutions() const {
    if (m_Pictures.empty()) return {};
    return {{m_Pictures.front().width, m_Pictures.front().height}};
}

bool ReplayFrameSource::Open(Resolution size, int frameRate, double now) {
    if (m_Pictures.empty()) return false;
    m_Open = true;
    m_StartedAt = now;
    m_FrameRate = std::max(1, frameRate);
    m_Shown = -1;
    return true;
}

bool ReplayFrameSource::ReadFrame(double now, PixelBuffer& frame) {
    if (!m_Open) return false;
    long long step = static_cast<long long>(std::floor((now - m_StartedAt) * m_FrameRate + 1e-6));
    if (step < 0) step = 0;
    if (step == m_Shown) return false;
    // A single picture is delivered once; a sequence on every change of picture.
    if (m_Shown >= 0 && m_Pictures.size() == 1) return false;
    m_Shown = step;
    const PixelBuffer& picture = m_Pictures[static_cast<std::size_t>(step % static_cast<long long>(m_Pictures.size()))];
    const PixelBuffer& first = m_Pictures.front();
    if (frame.width != first.width || frame.height != first.height) frame = PixelBuffer(first.width, first.height);
    if (picture.width == frame.width && picture.height == frame.height)
        frame.pixels = picture.pixels;
    else
        ResampleInto(picture, 0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height), frame);
    return true;
}

}  // namespace platform

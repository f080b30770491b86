/*
 * Gets one picture as a texture, from a cached file or by web request, and passes it to a
 * callback. Download stores the callback and settings and starts the routine, which tries the
 * cache, sends the request under a time-out and repeats failed requests. The routine and the
 * time-out both finish through Report, where End admits only the first. A null texture tells the
 * callback of a failure.
 */
#include "foundation/network/SingleImageDownloader.h"

#include <algorithm>
#include <span>

#include "engine/Debug.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Waits.h"
#include "foundation/network/CacheFolder.h"
#include "platform/http/HttpClient.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStopDownload = "StopDownload";

engine::Ref<engine::Texture2D> TextureFrom(std::string_view bytes) {
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(2, 2);
    // The outcome of decoding is not checked here, so a non-null texture does not prove that the
    // bytes held a picture.
    texture->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return texture;
}

}  // namespace

void SingleImageDownloader::Download(int downloadIndex, const std::string& url, const std::string& fileName,
                                     const std::string& folderName, bool useCache, int retry, float timeOut,
                                     Callback callback, RequestCallback getWWW) {
    onComplete = std::move(callback);
    waitTime = timeOut;
    index = downloadIndex;
    // The callback, index and waitTime must be set before this call, since the routine can report
    // a cached picture before it returns.
    StartRoutine(_DownloadRoutine(
        {downloadIndex, url, fileName + ".png", CacheFolder::PathOf(folderName), useCache, retry, std::move(getWWW)}));
}

engine::Routine SingleImageDownloader::_DownloadRoutine(Attempt attempt) {
    for (;;) {
        fs::path fullPath = attempt.folder / attempt.fileName;
        if (attempt.useCache) {
            std::error_code error;
            if (fs::is_directory(attempt.folder, error))
                CacheFolder::TrimOldest(attempt.folder, static_cast<std::size_t>(std::max(0, maxCacheNumPerFolder)));
            else
                fs::create_directories(attempt.folder, error);
            // A cached picture is used whatever its age.
            if (onComplete && fs::exists(fullPath, error)) {
                Report(GetImageByPath(fullPath));
                co_return;
            }
        }
        if (attempt.url.empty()) co_return;

        // Each attempt has a time-out of its own.
        Invoke(kStopDownload, [this] { StopDownload(); }, waitTime);
        platform::HttpOptions options;
        options.maxBodyBytes = kMaxPictureBytes;
        m_Request = platform::HttpClient::Instance().Get(attempt.url, options);
        if (attempt.getWWW) attempt.getWWW(m_Request, attempt.index);
        co_await m_Request;
        // A time-out left running would cut into the next attempt: with 10 seconds and a failure
        // after 3, it would fire 6 seconds into the retry that follows the pause.
        CancelInvoke(kStopDownload);
        if (HasEnded()) co_return;  // timed out in the meantime
        // Emptying m_Request keeps End from aborting the request, whose bytes are still to be
        // read.
        std::shared_ptr<platform::HttpRequest> request = std::move(m_Request);

        if (!request->Succeeded()) {
            // Only a failed request is repeated. A time-out ends the whole download through
            // StopDownload, however many retries are left.
            if (attempt.retry > 0) {
                --attempt.retry;
                attempt.getWWW = {};  // only the first attempt is handed out
                co_await engine::WaitForSeconds{1.0f};
                continue;
            }
            Report(nullptr);
            co_return;
        }
        // The bytes are stored as received, so the file named ".png" holds whatever picture format
        // the server sent.
        if (attempt.useCache) CacheFolder::WriteFile(fullPath, request->Bytes());
        Report(TextureFrom(request->Bytes()));
        co_return;
    }
}

void SingleImageDownloader::Report(engine::Ref<engine::Texture2D> texture) {
    // Marks the download as over before the callback runs, so a StopDownload called from inside it
    // reports nothing more.
    if (!End()) return;
    if (onComplete) onComplete(texture, index);
}

void SingleImageDownloader::StopDownload() {
    engine::Debug::Log("StopDownload..");
    Report(nullptr);
}

engine::Ref<engine::Texture2D> SingleImageDownloader::GetImageByPath(const fs::path& fullFilePath) {
    // A file that ReadFile does not deliver gives a null texture, which the routine reports like a
    // failed download.
    std::optional<std::string> bytes = CacheFolder::ReadFile(fullFilePath, kMaxPictureBytes);
    if (!bytes) return nullptr;
    return TextureFrom(*bytes);
}

/*
 * Loads one CSV text, from the file cache when allowed and otherwise through the HTTP client, and
 * hands it to a callback. Load records the request, arms the time-out and starts the routine. The
 * routine and StopDownload both finish through Report, whose End check lets only the first of them
 * reach the callback; Clear calls End alone, so the callback stays silent. The static methods work
 * on files in the same cache folders without a running load.
 */
#include "foundation/network/SingleCSVDownloader.h"

#include <algorithm>

#include "engine/AsciiCase.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "foundation/network/CacheFolder.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStopDownload = "StopDownload";

// Tables are authored in UTF-8; a byte-order mark is not part of the text.
std::string WithoutByteOrderMark(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

SingleCSVDownloader* SingleCSVDownloader::Create(const std::string& name) {
    engine::Ref<engine::GameObject> host = engine::New<engine::GameObject>(name);
    return host->AddComponent<SingleCSVDownloader>();
}

void SingleCSVDownloader::Load(int loadIndex, const std::string& url, const std::string& fileNameWithoutExtension,
                               const std::string& folderName, bool enableCache, int retry, float timeOut,
                               Callback callback) {
    onComplete = std::move(callback);
    index = loadIndex;

    LoadState state;
    state.idx = loadIndex;
    state.fullFolderPath = CacheFolder::PathOf(folderName);
    state.fileName = fileNameWithoutExtension + ".csv";
    state.fullFilePath = state.fullFolderPath / state.fileName;
    state.url = platform::Url::EnsureValidPath(url);
    // An address that does not start with "http" counts as a local file: the client is then
    // allowed to open files, and the text is not written to the cache.
    state.isLoadLocal = !engine::AsciiCase::StartsWith(state.url, "http");
    state.enableCache = enableCache;
    state.retry = retry;

    // One time-out over the whole load, retries and pauses included.
    Invoke(kStopDownload, [this] { StopDownload(); }, timeOut);
    // Started after the time-out is armed, because a cache hit can finish the load inside this
    // call. End then cancels the time-out; armed afterwards, it would be left pending.
    StartRoutine(_LoadRoutine(std::move(state)));
}

void SingleCSVDownloader::LoadText(int loadIndex, const std::string& url, int retry, float timeOut, Callback callback) {
    // With the cache off, the paths built from the empty names are neither read nor written.
    Load(loadIndex, url, "", "", false, retry, timeOut, std::move(callback));
}

engine::Routine SingleCSVDownloader::_LoadRoutine(LoadState state) {
    for (;;) {
        if (state.enableCache) {
            std::error_code error;
            if (fs::is_directory(state.fullFolderPath, error))
                CacheFolder::TrimOldest(state.fullFolderPath, static_cast<std::size_t>(std::max(0, maxCacheNumPerFolder)));
            else
                fs::create_directories(state.fullFolderPath, error);
            // The loop passes here on each retry too, so a file that has appeared since the last
            // attempt ends the load without another request.
            if (std::optional<std::string> cached = GetFileByPath(state.fullFilePath)) {
                Report(cached, index);
                co_return;
            }
        }

        platform::HttpOptions options;
        options.allowLocalFiles = state.isLoadLocal;
        options.maxBodyBytes = kMaxTableBytes;
        m_Request = platform::HttpClient::Instance().Get(state.url, options);
        co_await m_Request;
        if (HasEnded()) co_return;  // timed out in the meantime
        // Moving the request out leaves m_Request empty, so End has nothing to abort, while the
        // local pointer keeps the response alive for reading.
        std::shared_ptr<platform::HttpRequest> request = std::move(m_Request);

        if (!request->Succeeded()) {
            // retry counts the attempts after the first: 2 allows three requests.
            if (state.retry > 0) {
                --state.retry;
                co_await engine::WaitForSeconds{1.0f};
                continue;
            }
            StopDownload();
            co_return;
        }
        std::string text = WithoutByteOrderMark(request->Text());
        // The result of the write is not used, so the text is reported even when it could not be
        // stored.
        if (!state.isLoadLocal && state.enableCache) CacheFolder::WriteFile(state.fullFilePath, text);
        Report(text, state.idx);
        co_return;
    }
}

void SingleCSVDownloader::Report(const std::optional<std::string>& text, int reportIndex) {
    // End comes before the callback, so a callback that calls StopDownload or Clear finds the load
    // already over and causes no second report.
    if (!End()) return;
    if (onComplete) onComplete(text, reportIndex);
}

void SingleCSVDownloader::StopDownload() { Report(std::nullopt, index); }

void SingleCSVDownloader::Clear() { End(); }

std::optional<std::string> SingleCSVDownloader::GetFileByPath(const fs::path& fullFilePath) {
    std::optional<std::string> bytes = CacheFolder::ReadFile(fullFilePath, kMaxTableBytes);
    if (!bytes) return std::nullopt;
    // WriteCSVToPath and WriteCacheFile pass their text on as given, so a file can still begin
    // with the mark.
    return WithoutByteOrderMark(std::move(*bytes));
}

void SingleCSVDownloader::ClearCacheFile(const std::string& folderName) {
    CacheFolder::DeleteFiles(CacheFolder::PathOf(folderName));
}

int SingleCSVDownloader::GetCacheCount(const std::string& folderName) {
    return CacheFolder::CountFiles(CacheFolder::PathOf(folderName));
}

void SingleCSVDownloader::WriteCSVToPath(std::string_view csv, const std::string& folderName,
                                         const std::string& fileName, bool replace) {
    fs::path path = CacheFolder::PathOf(folderName) / (fileName + ".csv");
    std::error_code error;
    // This overload returns false on an error instead of throwing, and the write is then
    // attempted.
    if (!replace && fs::exists(path, error)) return;
    CacheFolder::WriteFile(path, csv);
}

bool SingleCSVDownloader::WriteCacheFile(const std::string& folderName, const std::string& fileNameWithoutExtension,
                                         std::string_view text) {
    return CacheFolder::WriteFile(CacheFolder::PathOf(folderName) / (fileNameWithoutExtension + ".csv"), text);
}

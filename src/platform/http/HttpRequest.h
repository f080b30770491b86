#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "platform/http/HttpOptions.h"

namespace platform {

// Case-insensitive ordering, so header look-ups ignore letter case as HTTP does.
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

// One web request, made by HttpClient and carried out on its network thread. The main thread polls
// it: progress while it runs, then, once IsDone(), the status, error, body and headers (which no
// longer change after that). A routine can co_await it as an engine::AsyncOperation.
class HttpRequest : public engine::AsyncOperation {
public:
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url, HttpOptions options, std::vector<HttpFormPart> form);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    Method GetMethod() const { return m_Method; }
    const std::string& Url() const { return m_Url; }
    const HttpOptions& Options() const { return m_Options; }
    const std::vector<HttpFormPart>& Form() const { return m_Form; }

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    bool isDone() const override { return IsDone(); }
    float progress() const override { return DownloadProgress(); }
    // Done, the whole answer arrived and the status is not an error (file reads have status 0).
    bool Succeeded() const;
    long StatusCode() const;
    // Empty while running and on success; otherwise what went wrong ("HTTP 404", a transport error).
    std::string Error() const;
    // The body and headers of the answer; empty until IsDone().
    const std::string& Bytes() const;
    const std::string& Text() const { return Bytes(); }
    const HttpHeaders& ResponseHeaders() const;
    std::string ResponseHeader(const std::string& name) const;

    // 0..1; 0 while the size is unknown, 1 once the request succeeded.
    float DownloadProgress() const;
    float UploadProgress() const;
    std::uint64_t DownloadedBytes() const { return m_DownloadNow.load(); }
    std::uint64_t UploadedBytes() const { return m_UploadNow.load(); }

    // Ends the request as failed ("aborted"); an answer that arrives later is dropped.
    void Abort();
    bool AbortRequested() const { return m_AbortRequested.load(); }

    // Blocks until done or until the wait runs out; true when done.
    bool Wait(std::chrono::milliseconds limit) const;

    // Used by the network thread while the request runs.
    bool AppendBody(const char* data, std::size_t size);
    bool BodyOverflowed() const { return m_BodyOverflowed; }
    // A broken transfer leaves no partial body behind.
    void DiscardBody();
    // False once the header block is longer than the options allow.
    bool AddResponseHeaderLine(std::string_view line);
    bool HeaderOverflowed() const { return m_HeaderOverflowed; }
    void SetProgress(std::uint64_t downloadNow, std::uint64_t downloadTotal, std::uint64_t uploadNow,
                     std::uint64_t uploadTotal);
    void Finish(long statusCode, std::string error);

private:
    static float Ratio(std::uint64_t now, std::uint64_t total);

    const Method m_Method;
    const std::string m_Url;
    const HttpOptions m_Options;
    const std::vector<HttpFormPart> m_Form;

    std::string m_Body;
    bool m_BodyOverflowed = false;
    HttpHeaders m_Headers;
    std::size_t m_HeaderBytes = 0;
    bool m_HeaderOverflowed = false;
    long m_StatusCode = 0;
    std::string m_Error;

    std::atomic<std::uint64_t> m_DownloadNow{0}, m_DownloadTotal{0}, m_UploadNow{0}, m_UploadTotal{0};
    std::atomic<bool> m_AbortRequested{false};
    std::atomic<bool> m_Done{false};
    mutable std::mutex m_DoneMutex;
    mutable std::condition_variable m_DoneSignal;
};

}  // namespace platform

/*
 * Holds one request and gathers its answer as the network thread delivers it. Header lines and
 * body chunks are stored up to the limits in the options, then Finish() sets status and error and
 * raises the done flag. Until then the result accessors give neutral values, because body and
 * headers are written without a lock; progress can be read throughout.
 */
#include "platform/http/HttpRequest.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

const std::string kEmpty;
const HttpHeaders kNoHeaders;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return engine::AsciiCase::Less(a, b);
}

HttpRequest::HttpRequest(Method method, std::string url, HttpOptions options, std::vector<HttpFormPart> form)
    : m_Method(method), m_Url(std::move(url)), m_Options(std::move(options)), m_Form(std::move(form)) {}

bool HttpRequest::Succeeded() const {
    return IsDone() && m_Error.empty();
}

long HttpRequest::StatusCode() const { return IsDone() ? m_StatusCode : 0; }

std::string HttpRequest::Error() const { return IsDone() ? m_Error : std::string(); }

const std::string& HttpRequest::Bytes() const { return IsDone() ? m_Body : kEmpty; }

const HttpHeaders& HttpRequest::ResponseHeaders() const { return IsDone() ? m_Headers : kNoHeaders; }

std::string HttpRequest::ResponseHeader(const std::string& name) const {
    const HttpHeaders& headers = ResponseHeaders();
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

float HttpRequest::Ratio(std::uint64_t now, std::uint64_t total) {
    // A total of 0 means the size is not known. Otherwise 512 of 2048 gives 0.25; the cap matters
    // because the two numbers are loaded separately and may come from different reports.
    if (total == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
}

float HttpRequest::DownloadProgress() const {
    return Succeeded() ? 1.0f : Ratio(m_DownloadNow.load(), m_DownloadTotal.load());
}

float HttpRequest::UploadProgress() const {
    if (Succeeded() && m_Method == Method::Post) return 1.0f;
    return Ratio(m_UploadNow.load(), m_UploadTotal.load());
}

// Only raises a flag; the request is done once the network thread has seen it and called Finish().
void HttpRequest::Abort() { m_AbortRequested.store(true); }

bool HttpRequest::Wait(std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_DoneMutex);
    return m_DoneSignal.wait_for(lock, limit, [this] { return IsDone(); });
}

bool HttpRequest::AppendBody(const char* data, std::size_t size) {
    // Tested before appending: with a limit of 100 and 90 held, a chunk of 10 fits and one of 11
    // is refused whole.
    if (m_Body.size() + size > m_Options.maxBodyBytes) {
        m_BodyOverflowed = true;
        return false;
    }
    m_Body.append(data, size);
    return true;
}

void HttpRequest::DiscardBody() { m_Body.clear(); }

bool HttpRequest::AddResponseHeaderLine(std::string_view line) {
    // A new status line does not reset the count, so the limit covers the headers of all redirects
    // together.
    m_HeaderBytes += line.size();
    if (m_HeaderBytes > m_Options.maxHeaderBytes) {
        m_HeaderOverflowed = true;
        return false;
    }
    line = Trim(line);
    // A new status line starts the headers of a new answer (after a redirect or a 100 Continue).
    if (line.starts_with("HTTP/")) {
        m_Headers.clear();
        return true;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return true;
    // A repeated name keeps only its last value. The split is at the first colon, so a value may
    // hold more of them.
    m_Headers[std::string(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    return true;
}

void HttpRequest::SetProgress(std::uint64_t downloadNow, std::uint64_t downloadTotal, std::uint64_t uploadNow,
                              std::uint64_t uploadTotal) {
    m_DownloadNow.store(downloadNow);
    m_DownloadTotal.store(downloadTotal);
    m_UploadNow.store(uploadNow);
    m_UploadTotal.store(uploadTotal);
}

void HttpRequest::Finish(long statusCode, std::string error) {
    // The first outcome stands.
    if (IsDone()) return;
    m_StatusCode = statusCode;
    m_Error = std::move(error);
    {
        // Setting the flag under the mutex keeps Wait() from testing it and then missing the
        // signal before it sleeps. Status and error are written earlier, so that the release store
        // publishes them along with the flag.
        std::lock_guard lock(m_DoneMutex);
        m_Done.store(true, std::memory_order_release);
    }
    m_DoneSignal.notify_all();
}

}  // namespace platform

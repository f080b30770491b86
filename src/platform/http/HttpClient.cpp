/*
 * Carries out web requests with libcurl on a thread owned by the client. Get() and Post() wrap
 * their arguments in a request and Submit() queues it; Run() takes the queue, StartTransfer()
 * turns each request into an easy handle, and EndTransfer() maps the outcome to an error text and
 * finishes the request. In between, libcurl's callbacks feed body, headers and progress straight
 * into the request. Callers and the network thread share the queue, the stop flag and the
 * certificate path, all under m_Mutex.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/Application.h"
#include "platform/http/Url.h"

namespace platform {
namespace {

constexpr long kRedirectLimit = 5;
constexpr long kBusyPollMs = 50;  // how soon an Abort() is noticed while transfers run
constexpr long kIdlePollMs = 1000;
constexpr long kBlockingTimeoutMs = 30000;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool IsRegularFile(const std::string& path) {
    // The error_code form turns a failed lookup into false instead of an exception, which on the
    // network thread would end the program.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A file address must name a readable file; libcurl would answer a folder with its listing.
bool NamesAFile(const std::string& url) {
    CURLU* parsed = curl_url();
    char* path = nullptr;
    bool isFile = false;
    // The path is decoded before the lookup, so /tmp/a%20b is looked for as "/tmp/a b". An address
    // that does not parse leaves isFile false and path null, which curl_free() accepts.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK)
        isFile = IsRegularFile(path);
    curl_free(path);
    curl_url_cleanup(parsed);
    return isFile;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    // libcurl takes a count other than the one it passed as a failed write, so 0 stops the
    // transfer once the body limit is exceeded.
    auto* request = static_cast<HttpRequest*>(user);
    return request->AppendBody(data, size * count) ? size * count : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    return static_cast<HttpRequest*>(user)->AddResponseHeaderLine(std::string_view(data, size * count)) ? size * count
                                                                                                       : 0;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
               curl_off_t uploadNow) {
    auto* request = static_cast<HttpRequest*>(user);
    request->SetProgress(static_cast<std::uint64_t>(downloadNow), static_cast<std::uint64_t>(downloadTotal),
                         static_cast<std::uint64_t>(uploadNow), static_cast<std::uint64_t>(uploadTotal));
    return request->AbortRequested() ? 1 : 0;
}

const char* kAborted = "aborted";

}  // namespace

// Owns what one libcurl transfer needs. libcurl keeps pointers to the header list, the form and
// errorText instead of copying them, and the callbacks get a raw pointer to the request, so all of
// these must live as long as the easy handle.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, as it still refers to the form and the headers.
        if (easy) curl_easy_cleanup(easy);
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
};

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    InitCurlOnce();
    m_Multi = curl_multi_init();
    // Each request has a transfer of its own, so without a shared cache every connection made a
    // whole TLS handshake: the 48 previews of a search page now resume the session of the
    // connections before them, which costs both ends a good part of the handshake.
    m_Share = curl_share_init();
    curl_share_setopt(static_cast<CURLSH*>(m_Share), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    // Started last, because the thread needs both handles.
    m_Thread = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    // The thread must have ended its transfers before the handles go: libcurl does not free a
    // share that an easy handle still uses.
    Shutdown();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
    curl_share_cleanup(static_cast<CURLSH*>(m_Share));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpOptions options) {
    return Submit(std::make_shared<HttpRequest>(HttpRequest::Method::Get, std::move(url), std::move(options),
                                                std::vector<HttpFormPart>{}));
}

std::shared_ptr<HttpRequest> HttpClient::Post(std::string url, std::vector<HttpFormPart> form, HttpOptions options) {
    return Submit(std::make_shared<HttpRequest>(HttpRequest::Method::Post, std::move(url), std::move(options),
                                                std::move(form)));
}

std::shared_ptr<HttpRequest> HttpClient::GetBlocking(std::string url, HttpOptions options) {
    // The caller's thread waits, so a server that never answers must not hold it for ever.
    if (options.timeoutMs <= 0) options.timeoutMs = kBlockingTimeoutMs;
    auto request = Get(std::move(url), std::move(options));
    // Failure, abort and shutdown finish the request too, so the loop also ends when no answer
    // comes.
    while (!request->Wait(std::chrono::seconds(1))) {
    }
    return request;
}

void HttpClient::TrustedCertificates(std::string pemFile) {
    std::lock_guard lock(m_Mutex);
    m_TrustedCertificates = std::move(pemFile);
}

std::string HttpClient::TrustedCertificates() const {
    std::lock_guard lock(m_Mutex);
    return m_TrustedCertificates;
}

void HttpClient::Shutdown() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    // A thread cannot join itself, so a call from the network thread only sets the flag and wakes
    // the poll.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
}

std::shared_ptr<HttpRequest> HttpClient::Submit(std::shared_ptr<HttpRequest> request) {
    bool queued = false;
    {
        // Queue and stop flag change under one lock, and Run() reads both under it too: a request
        // is either seen by the last pass or refused here, so none stays pending.
        std::lock_guard lock(m_Mutex);
        if (!m_Stopping) {
            m_Queue.push_back(request);
            queued = true;
        }
    }
    if (queued)
        curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    else
        request->Finish(0, "aborted: the web client has shut down");
    return request;
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(m_Multi);
    for (;;) {
        std::vector<std::shared_ptr<HttpRequest>> incoming;
        bool stopping;
        {
            std::lock_guard lock(m_Mutex);
            incoming.swap(m_Queue);
            stopping = m_Stopping;
        }
        if (stopping) {
            for (auto& request : incoming) request->Finish(0, kAborted);
            while (!m_Active.empty()) EndTransfer(*m_Active.back(), CURLE_ABORTED_BY_CALLBACK);
            return;
        }
        for (auto& request : incoming) StartTransfer(request);
        // Backwards, because EndTransfer() erases the entry: taking out index 3 leaves 0 to 2
        // where they are.
        for (std::size_t i = m_Active.size(); i-- > 0;)
            if (m_Active[i]->request->AbortRequested()) EndTransfer(*m_Active[i], CURLE_ABORTED_BY_CALLBACK);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(m_Active.begin(), m_Active.end(),
                                   [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
            // The result is passed by value, since removing the handle makes the message invalid.
            if (it != m_Active.end()) EndTransfer(**it, message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, m_Active.empty() ? kIdlePollMs : kBusyPollMs, nullptr);
    }
}

// Builds the easy handle on the network thread. A request that fails a check is finished at once
// and never reaches m_Active; the unique_ptr then frees the half-built transfer.
void HttpClient::StartTransfer(const std::shared_ptr<HttpRequest>& request) {
    if (request->AbortRequested()) {
        request->Finish(0, kAborted);
        return;
    }
    const HttpOptions& options = request->Options();
    // A file address without allowLocalFiles skips this check and is turned down by the protocol
    // list below.
    if (options.allowLocalFiles && Url::Scheme(request->Url()) == "file" && !NamesAFile(request->Url())) {
        request->Finish(0, "no such file: " + request->Url());
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    for (const auto& [name, value] : options.headers) {
        // A line break would let a value add headers of its own.
        if (HasLineBreak(name) || HasLineBreak(value)) {
            request->Finish(0, "a request header holds a line break");
            return;
        }
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // Large forms would otherwise wait for a "100 Continue" that many servers never send.
    if (request->GetMethod() == HttpRequest::Method::Post)
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    if (options.noCache) {
        transfer->headers = curl_slist_append(transfer->headers, "Cache-Control: no-cache, no-store");
        transfer->headers = curl_slist_append(transfer->headers, "Pragma: no-cache");
    }

    CURL* easy = transfer->easy = curl_easy_init();
    HttpRequest* raw = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SHARE, m_Share);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // The redirect list leaves out file, so a web answer cannot lead to a local file even with
    // allowLocalFiles.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, options.allowLocalFiles ? "http,https,file" : "http,https");
    // An https address never falls back to plain http on a redirect.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, Url::IsHttps(request->Url()) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kRedirectLimit);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    if (options.stallTimeoutMs > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Less than 1 byte per second for this long counts as stalled. Milliseconds are rounded up
        // to whole seconds: 1500 becomes (1500 + 999) / 1000 = 2, and 200 becomes 1.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, (options.stallTimeoutMs + 999) / 1000));
    }
    // Lets libcurl refuse an answer by its declared length before the body comes; AppendBody()
    // counts what actually arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, ("Lumora/" + engine::Application::Version()).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (std::string trusted = TrustedCertificates(); !trusted.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, trusted.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, raw);
    if (request->GetMethod() == HttpRequest::Method::Post) {
        transfer->mime = curl_mime_init(easy);
        for (const HttpFormPart& field : request->Form()) {
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, field.name.c_str());
            if (field.filePath.empty()) {
                curl_mime_data(part, field.value.data(), field.value.size());
            } else if (!IsRegularFile(field.filePath) || curl_mime_filedata(part, field.filePath.c_str()) != CURLE_OK) {
                // The transport would still start sending the form and fail only when it reads the file.
                request->Finish(0, "the file to send cannot be read: " + field.filePath);
                return;
            }
            // After the file, which names the part after the file's own name.
            if (!field.fileName.empty()) curl_mime_filename(part, field.fileName.c_str());
            if (!field.contentType.empty()) curl_mime_type(part, field.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
    }
    curl_multi_add_handle(static_cast<CURLM*>(m_Multi), easy);
    // Moving the unique_ptr leaves the Transfer where it is, so the pointer to errorText given to
    // libcurl stays valid.
    m_Active.push_back(std::move(transfer));
}

// Decides the outcome, takes the transfer out of m_Active and only then finishes the request. The
// erase destroys the Transfer, so the reference passed in must not be used after it.
void HttpClient::EndTransfer(Transfer& transfer, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    HttpRequest& request = *transfer.request;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);

    std::string error;
    // The order matters: an abort or an overflow reaches libcurl as a failed callback, so the
    // specific causes are tested before the general code. A 404 arrives with CURLE_OK and becomes
    // "HTTP 404".
    if (request.AbortRequested() || code == CURLE_ABORTED_BY_CALLBACK) {
        error = kAborted;
    } else if (request.HeaderOverflowed() || code == CURLE_OUT_OF_MEMORY) {
        // The transport reports a header line past its own limit as running out of memory.
        error = "header block longer than " + std::to_string(request.Options().maxHeaderBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT && transfer.errorText[0] &&
               std::string_view(transfer.errorText).find("too slow") != std::string_view::npos) {
        // libcurl uses one code for its total, connect and low-speed time-outs; "too slow" in the
        // message marks the last.
        error = "no data received for " + std::to_string(request.Options().stallTimeoutMs) + " ms";
    } else if (request.BodyOverflowed() || code == CURLE_FILESIZE_EXCEEDED) {
        error = "answer larger than " + std::to_string(request.Options().maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
        if (transfer.errorText[0]) error += std::string(": ") + transfer.errorText;
    } else if (status >= 400) {
        error = "HTTP " + std::to_string(status);
    }
    // A cut-off body is dropped; one that came with a status such as 404 was received whole and
    // stays readable.
    if (code != CURLE_OK) request.DiscardBody();

    // libcurl wants the easy handle out of the multi handle before it is cleaned up, which the
    // erase does.
    curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), transfer.easy);
    // Keeps the request alive past the erase, which may drop the last other reference to it.
    auto keep = transfer.request;
    m_Active.erase(std::find_if(m_Active.begin(), m_Active.end(),
                                [&](const auto& active) { return active.get() == &transfer; }));
    keep->Finish(status, std::move(error));
}

}  // namespace platform

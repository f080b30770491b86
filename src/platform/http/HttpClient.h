#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpOptions.h"
#include "platform/http/HttpRequest.h"

namespace platform {

// Lumora's web client: every transfer runs on one network thread (libcurl's multi interface); the
// requests it hands out are polled from the main thread.
class HttpClient {
public:
    // The shared client; its thread is joined when the program exits.
    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    std::shared_ptr<HttpRequest> Post(std::string url, std::vector<HttpFormPart> form, HttpOptions options = {});
    // Waits for the answer on the calling thread; for the few callers that cannot poll. Without a
    // total time-out of its own the wait ends after 30 seconds.
    std::shared_ptr<HttpRequest> GetBlocking(std::string url, HttpOptions options = {});

    // A PEM file of the certificates to trust instead of the system's; empty restores the system's.
    // Tests point it at their local server's certificate.
    void TrustedCertificates(std::string pemFile);
    std::string TrustedCertificates() const;

    // Fails every unfinished request ("aborted") and joins the network thread. Later requests fail
    // at once. Safe to call more than once.
    void Shutdown();

private:
    struct Transfer;

    std::shared_ptr<HttpRequest> Submit(std::shared_ptr<HttpRequest> request);
    void Run();
    void StartTransfer(const std::shared_ptr<HttpRequest>& request);
    void EndTransfer(Transfer& transfer, int curlCode);

    void* m_Multi = nullptr;
    void* m_Share = nullptr;  // the TLS sessions kept between transfers; network thread only
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<HttpRequest>> m_Queue;
    std::string m_TrustedCertificates;
    bool m_Stopping = false;
    std::vector<std::unique_ptr<Transfer>> m_Active;  // network thread only
};

}  // namespace platform

#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace testservers {

class SelfSignedCertificate;

// An HTTP server on 127.0.0.1 (an ephemeral port) for tests. Besides the bodies a test serves with
// Serve(), it answers every way a real server can go wrong:
//   /status/<code>      that status, body "status <code>"
//   /slow/<ms>          "slow" after the given wait
//   /silent             nothing at all until the server stops
//   /headers/<n>        n header lines of about 60 bytes before a short body
//   /bytes/<n>          n bytes of 'x' with a Content-Length
//   /stream/<n>         n bytes of 'x', chunked, with no Content-Length
//   /truncated          a Content-Length of 1000, then 100 bytes and a closed connection
//   /garbage            binary bytes that are no table, picture or JSON
//   /redirect?to=<url>  302 to that address
//   /echo/headers       the request's headers, one "name: value" line each
//   /echo/form          each multipart part as "name|file name|content type|size" on its own line
class TestHttpServer {
public:
    enum class Scheme { Http, Https };

    // Https serves with a fresh self-signed certificate; clients trust CertificateFile().
    explicit TestHttpServer(Scheme scheme = Scheme::Http);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::uint16_t Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" + path (https for an Https server).
    std::string Url(const std::string& path) const;
    // The PEM file of the certificate an Https server presents; empty for Http.
    std::string CertificateFile() const;

    // Serves `body` for GET `path` (replacing what was served there).
    void Serve(const std::string& path, std::string body, std::string contentType = "text/plain");
    // The next `count` requests for `path` get `status` instead of the answer.
    void FailNext(const std::string& path, int count, int status = 500);
    // Requests seen for `path` (query not included), answered or not.
    int RequestCount(const std::string& path) const;

    // Answers GET and POST requests whose path starts with `prefix` and that no route above takes
    // (after the counting and the injected failures): fakes of whole services sit on it.
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void Handle(std::string prefix, Handler handler);

    // A port on 127.0.0.1 where nothing listens: a server that is down.
    static std::uint16_t UnusedPort();

private:
    void Route();
    Handler HandlerFor(const std::string& path) const;
    bool Sleep(int milliseconds);

    std::unique_ptr<SelfSignedCertificate> m_Certificate;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    std::uint16_t m_Port = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Stopped;
    bool m_Stopping = false;
    struct Body {
        std::string text;
        std::string contentType;
    };
    std::map<std::string, Body> m_Bodies;
    std::map<std::string, std::pair<int, int>> m_Failures;  // path -> (count, status)
    std::map<std::string, int> m_Counts;
    std::vector<std::pair<std::string, Handler>> m_Handlers;
};

}  // namespace testservers

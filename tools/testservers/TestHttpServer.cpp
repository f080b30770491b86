/*
 * Runs an httplib server, plain or TLS, on its own thread; the constructor returns only when it is
 * listening. A request first passes the pre-routing step, which counts it and may answer with an
 * injected failure. Then the fixed routes are tried, and last the catch-all ones, which look for a
 * prefix handler and, for GET, a stored body. One mutex guards the maps, the handlers and the stop
 * flag, since tests may change them while requests run.
 */
#include "testservers/TestHttpServer.h"

#include "testservers/SelfSignedCertificate.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testservers {
namespace {

// The response announces 900 bytes more than it sends, so the client sees the body break off.
constexpr std::size_t kTruncatedClaimed = 1000;
constexpr std::size_t kTruncatedSent = 100;

// The route patterns let only digits through, so the conversion fails, by throwing, just for a
// number too large for its type.
std::size_t ToSize(const std::string& text) { return static_cast<std::size_t>(std::stoull(text)); }

}  // namespace

TestHttpServer::TestHttpServer(Scheme scheme) {
    if (scheme == Scheme::Https) {
        m_Certificate = std::make_unique<SelfSignedCertificate>();
        // The server is given raw pointers. m_Certificate is declared before m_Server, so it is
        // destroyed after it.
        m_Server = std::make_unique<httplib::SSLServer>(m_Certificate->Certificate(), m_Certificate->Key());
    } else {
        m_Server = std::make_unique<httplib::Server>();
    }
    // One request per connection: an idle kept-alive connection would hold up the server's stop.
    m_Server->set_keep_alive_max_count(1);
    // The library listens with a queue of 5 connections; a client opening dozens at once (the GIF
    // library's cells) would have the rest of its connects dropped and retried a second later. The
    // listening socket's queue is widened once bound.
    int listening = -1;
    // A callback of our own replaces the library's default one, hence the explicit call to the
    // defaults. It refers to a local variable, which is still alive because the socket is created
    // in bind_to_any_port below.
    m_Server->set_socket_options([&listening](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    Route();
    m_Port = static_cast<std::uint16_t>(m_Server->bind_to_any_port("127.0.0.1"));
    // Calling listen again on a listening socket only changes its queue length.
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // stop() is lost on a server that is not listening yet.
    while (!m_Server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
    {
        // The flag is set under the lock so that Sleep cannot miss it between testing it and
        // starting to wait.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    // Handlers waiting in Sleep are woken first, as the join below cannot finish while a request
    // is still being handled.
    m_Stopped.notify_all();
    m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return (m_Certificate ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(m_Port) + path;
}

std::string TestHttpServer::CertificateFile() const { return m_Certificate ? m_Certificate->PemFile().string() : ""; }

void TestHttpServer::Serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(m_Mutex);
    m_Bodies[path] = Body{std::move(body), std::move(contentType)};
}

// A new call replaces whatever was left of an earlier one, and a count of 0 cancels it. With a
// count of 2, two requests fail and the third reaches its normal route.
void TestHttpServer::FailNext(const std::string& path, int count, int status) {
    std::lock_guard lock(m_Mutex);
    m_Failures[path] = {count, status};
}

void TestHttpServer::Handle(std::string prefix, Handler handler) {
    std::lock_guard lock(m_Mutex);
    m_Handlers.emplace_back(std::move(prefix), std::move(handler));
}

// Returns a copy, so the caller can run it after the lock is released. The first registered match
// wins, not the longest: "/v1" registered before "/v1/gifs" also takes "/v1/gifs/7". An empty
// handler means no match.
TestHttpServer::Handler TestHttpServer::HandlerFor(const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    for (const auto& [prefix, handler] : m_Handlers)
        if (path.starts_with(prefix)) return handler;
    return {};
}

int TestHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    // A lookup with find leaves the map unchanged for a path that was never requested.
    auto it = m_Counts.find(path);
    return it == m_Counts.end() ? 0 : it->second;
}

std::uint16_t TestHttpServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Binding to port 0 made the kernel pick a free port, which is read back before the socket
    // closes. The socket never listened.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// True when the whole time passed, false as soon as the server is stopping, even if that began
// before the call. The wait releases the mutex, so other requests go on meanwhile.
bool TestHttpServer::Sleep(int milliseconds) {
    std::unique_lock lock(m_Mutex);
    return !m_Stopped.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_Stopping; });
}

void TestHttpServer::Route() {
    httplib::Server& server = *m_Server;

    // Counting and injected failures come before any route runs.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_Mutex);
        ++m_Counts[request.path];
        auto failure = m_Failures.find(request.path);
        // A used-up entry stays in the map with a count of 0 and lets requests through.
        if (failure == m_Failures.end() || failure->second.first <= 0) return httplib::Server::HandlerResponse::Unhandled;
        --failure->second.first;
        response.status = failure->second.second;
        response.set_content("failure", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });

    server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content("status " + std::string(request.matches[1]), "text/plain");
    });
    server.Get(R"(/slow/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        // The result is not needed: a stop merely cuts the wait short and the answer follows at
        // once.
        Sleep(std::stoi(request.matches[1]));
        response.set_content("slow", "text/plain");
    });
    server.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
        // Waits in slices of 100 ms until Sleep reports the stop; the handler then returns, which
        // lets the server's thread finish.
        while (Sleep(100)) {
        }
        response.set_content("late", "text/plain");
    });
    server.Get(R"(/headers/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        const std::size_t lines = ToSize(request.matches[1]);
        for (std::size_t line = 0; line < lines; ++line)
            response.set_header("X-Filler-" + std::to_string(line), std::string(40, 'h'));
        response.set_content("after the headers", "text/plain");
    });
    server.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(ToSize(request.matches[1]), 'x'), "application/octet-stream");
    });
    server.Get(R"(/stream/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        // The provider runs after this handler has returned and is called repeatedly, so the
        // remaining count lives on the heap and is shared with it.
        auto left = std::make_shared<std::size_t>(ToSize(request.matches[1]));
        response.set_chunked_content_provider("application/octet-stream", [left](std::size_t, httplib::DataSink& sink) {
            // Pieces are at most 16384 bytes. For 40000 the calls send 16384, 16384 and 7232, and
            // a fourth finds nothing left and ends the stream; a request for 0 ends on the first
            // call.
            std::size_t size = std::min<std::size_t>(*left, 16 * 1024);
            if (size == 0) {
                sink.done();
                return true;
            }
            std::string chunk(size, 'x');
            *left -= size;
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kTruncatedClaimed, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The first call comes with offset 0 and sends 100 bytes; the next comes with offset
            // 100 and gives up.
            if (offset > 0) return false;  // drops the connection short of the length it announced
            std::string part(kTruncatedSent, 'y');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    server.Get("/garbage", [](const httplib::Request&, httplib::Response& response) {
        std::string bytes;
        // The same bytes every time: 7, 158, 53 and so on. As 151 is odd, each of the 256 byte
        // values appears exactly twice in the 512.
        for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 151 + 7) & 0xFF);
        response.set_content(bytes, "text/plain");
    });
    server.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect(request.get_param_value("to"));
    });
    server.Get("/echo/headers", [](const httplib::Request& request, httplib::Response& response) {
        std::string text;
        for (const auto& [name, value] : request.headers) text += name + ": " + value + "\n";
        response.set_content(text, "text/plain");
    });
    server.Post("/echo/form", [](const httplib::Request& request, httplib::Response& response) {
        std::string text;
        // Only the size of each part is echoed, so binary content cannot upset the line format.
        for (const auto& [name, file] : request.files)
            text += name + "|" + file.filename + "|" + file.content_type + "|" + std::to_string(file.content.size()) + "\n";
        response.set_content(text, "text/plain");
    });
    // A handler runs outside the lock: it may take its time (a slow answer) or call into the server.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // POST has no stored bodies to fall back on, so without a matching prefix the answer is
        // 404.
        if (Handler handler = HandlerFor(request.path)) return handler(request, response);
        response.status = 404;
        response.set_content("not found", "text/plain");
    });
    // Registered after the other GET routes because the library takes the first pattern that
    // matches, and this one matches every path.
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // A prefix handler comes before the stored bodies, so it hides a body served under its
        // prefix.
        if (Handler handler = HandlerFor(request.path)) return handler(request, response);
        // Taken only after HandlerFor has returned: that method locks the same mutex, which is not
        // recursive.
        std::lock_guard lock(m_Mutex);
        auto it = m_Bodies.find(request.path);
        if (it == m_Bodies.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // The text is copied into the response under the lock, so a later Serve for this path
        // cannot alter an answer under way.
        response.set_content(it->second.text, it->second.contentType);
    });
}

}  // namespace testservers

#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "testservers/TestHttpServer.h"

namespace testservers {

// A stand-in for the GIF web service, for tests and for trying the app by hand, on one
// TestHttpServer (so the server's own failure routes work too). It answers every request of the
// app's GIF client over a catalogue of 5000 GIFs and 5000 stickers:
//   GET  /v1/gifs|stickers/search?q=&api_key=[&limit][&offset][&rating][&lang]
//   GET  /v1/gifs|stickers/trending?api_key=...       GET /v1/gifs|stickers/translate?api_key=&s=
//   GET  /v1/gifs|stickers/random?api_key=[&tag=]      GET /v1/gifs/<id>?api_key=
//   GET  /v1/gifs?ids=a,b&api_key=                     POST /upload/v1/gifs?api_key= (multipart "file")
//   GET  /media/<id>/<rendition>.gif                   real GIFs of Lumora's writer, made on demand
// A wrong or missing key is answered 401, an unknown id 404, a bad upload 400, each with the
// service's JSON. The weather and market-data samples have their endpoints too:
//   GET  /free/v1/*.ashx, /premium/v1/*.ashx (key "key")   GET /v1/ticker/[<coin>/], /v1/global/
// Every request is recorded with its query; the next requests can be made to go wrong (Misbehave).
class FakeGifService {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string query;  // as sent, percent-encoding included; empty without "?"
        std::multimap<std::string, std::string> params;  // decoded query parameters and form fields
    };
    enum class Failure {
        None,
        Status500,      // "500" with a JSON error
        Html200,        // an HTML page with status 200
        Empty200,       // status 200 and no body
        Truncated,      // a Content-Length longer than the body, then the connection closes
        Oversized,      // a valid-looking reply of 9 MiB
        Slow,           // the right answer after 1.5 s
    };

    static constexpr int kCatalogueSize = 5000;

    explicit FakeGifService(TestHttpServer::Scheme scheme = TestHttpServer::Scheme::Http);

    TestHttpServer& Server() { return m_Server; }
    // The service's base address; the API, upload and media hosts of the app's settings.
    std::string BaseUrl() const { return m_Server.Url(""); }
    std::string UploadUrl() const { return m_Server.Url("/upload"); }

    std::string apiKey = "fake-api-key";
    std::string uploadKey = "fake-upload-key";
    std::string weatherKey = "fake-weather-key";

    // The settings lines ("NAME=value") that point the app at this service.
    std::vector<std::string> Settings() const;

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& pathPrefix) const;
    void ClearRequests();

    // The next `count` API requests (not media) go wrong this way.
    void Misbehave(Failure failure, int count = 1);

    // The bytes of a media file as served (a GIF); an uploaded GIF's own bytes.
    std::string Media(const std::string& id, const std::string& rendition);
    int UploadCount() const { return m_Uploads.load(); }

private:
    void Record(const httplib::Request& request);
    bool TakeFailure(httplib::Response& response);
    void Api(const httplib::Request& request, httplib::Response& response);
    void Upload(const httplib::Request& request, httplib::Response& response);
    void ServeMedia(const httplib::Request& request, httplib::Response& response);
    void Weather(const httplib::Request& request, httplib::Response& response);
    void Market(const httplib::Request& request, httplib::Response& response);

    std::string GifJson(const std::string& id, bool sticker) const;
    std::string RandomJson(const std::string& id) const;

    mutable std::mutex m_Mutex;
    std::vector<Request> m_Requests;
    Failure m_Failure = Failure::None;
    int m_FailureCount = 0;
    std::map<std::string, std::string> m_MediaCache;
    std::map<std::string, std::string> m_Uploaded;  // id -> GIF bytes
    std::atomic<int> m_Uploads{0};
    std::atomic<int> m_RandomCounter{0};
    // Last, so that it stops (and no request thread reads the tables above) before they go.
    TestHttpServer m_Server;
};

}  // namespace testservers

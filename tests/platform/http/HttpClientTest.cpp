/*
 * Drives the HTTP client end to end against a small server that the fixture starts for each test.
 * A request is started with Get or Post and handed back as a shared object, polled until it is
 * done, and then asked for its outcome, text, headers and byte counts. Failures arrive through
 * that same object as an error text, so a test reads success and failure alike. The client is one
 * instance shared by the tests, so whatever a test changes on it must be put back, while the
 * server and its request counts start anew.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/http/HttpClient.h"
#include "testservers/TestHttpServer.h"

namespace {

using platform::HttpClient;
using platform::HttpFormPart;
using platform::HttpOptions;
using platform::HttpRequest;
using namespace std::chrono_literals;

// Polls the way the main thread does, one "frame" at a time.
void PollUntilDone(const HttpRequest& request) {
    // The 20 s limit turns a request that never finishes into a failed check instead of a test run
    // that hangs.
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(5ms);
    // ASSERT_TRUE returns from this helper alone; the calling test runs on and makes its own
    // checks against the unfinished request.
    ASSERT_TRUE(request.IsDone());
}

// Each test gets its own server, so paths registered with Serve and the counts from RequestCount
// cannot leak from one test to the next. The client outlives them all, which is why the
// certificate test withdraws its trust and the shutdown test builds a client of its own.
class HttpClientTest : public ::testing::Test {
protected:
    testservers::TestHttpServer server;
    HttpClient& client = HttpClient::Instance();
};

TEST_F(HttpClientTest, GetReturnsBodyStatusAndHeaders) {
    server.Serve("/tables/Label_CSV.csv", "Label_7,ENG,ZH,CN[NEWLINE]LABEL_1,Yes,Y2,Y3", "text/csv");
    auto request = client.Get(server.Url("/tables/Label_CSV.csv"));
    EXPECT_EQ(request->Text(), "") << "nothing is readable before the answer is complete";
    PollUntilDone(*request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "Label_7,ENG,ZH,CN[NEWLINE]LABEL_1,Yes,Y2,Y3");
    EXPECT_EQ(request->ResponseHeader("content-type"), "text/csv");
    // The same header is asked for in two spellings, neither of them the usual Content-Type,
    // because header names are matched without regard to case.
    EXPECT_EQ(request->ResponseHeader("CONTENT-TYPE"), "text/csv");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

// Runs one table of failures through identical checks. Each must finish, report no success, carry
// a non-empty reason and end within 2.5 s. Two columns are looser than they look: status 0 means
// the status is not checked, and an empty error fragment is found in any text, so such a row asks
// just for some reason.
TEST_F(HttpClientTest, EveryWayAServerFailsEndsInOneCleanFailure) {
    struct Case {
        const char* what;
        std::string url;
        HttpOptions options;
        long status;
        const char* errorFragment;
    };
    HttpOptions small;
    small.maxBodyBytes = 1000;
    HttpOptions impatient;
    // Set well below the delay asked of the slow path, so that the request can end within the
    // limit below only through its own time-out.
    impatient.timeoutMs = 300;
    std::string down = "http://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/t.csv";
    Case cases[] = {
        {"down", down, {}, 0, ""},
        {"404", server.Url("/status/404"), {}, 404, "HTTP 404"},
        {"500", server.Url("/status/500"), {}, 500, "HTTP 500"},
        {"missing", server.Url("/nothing/here"), {}, 404, "HTTP 404"},
        {"slow", server.Url("/slow/3000"), impatient, 0, ""},
        {"truncated", server.Url("/truncated"), {}, 200, ""},
        {"oversized", server.Url("/bytes/5000"), small, 0, "larger than 1000 bytes"},
        {"oversized stream", server.Url("/stream/50000"), small, 200, "larger than 1000 bytes"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto started = std::chrono::steady_clock::now();
        auto request = client.Get(c.url, c.options);
        PollUntilDone(*request);
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error(), "");
        EXPECT_NE(request->Error().find(c.errorFragment), std::string::npos) << request->Error();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
        if (c.status) {
            EXPECT_EQ(request->StatusCode(), c.status);
        }
        // Covers the rows with status 0 or 200, where the transfer itself broke off or was cut
        // short. The truncated row shows why this matters: its status is 200, yet neither success
        // nor a partial body may be reported. Rows from 400 up are left out because an error
        // answer keeps its body, as the next test checks.
        if (c.status < 400) {
            EXPECT_EQ(request->Bytes(), "") << "no partial body is handed out";
        }
    }
}

TEST_F(HttpClientTest, ErrorStatusKeepsTheServersExplanation) {
    auto request = client.Get(server.Url("/status/404"));
    PollUntilDone(*request);
    EXPECT_EQ(request->Text(), "status 404");
}

// The echo path answers with one line per part, made of name, file name, type and byte count
// joined by bars. The api_key part has no file name or type and a value of one byte, hence
// "api_key|||1".
TEST_F(HttpClientTest, MultipartPostSendsFieldsAndFilesWithUploadProgress) {
    std::string gif(300000, 'g');
    auto request = client.Post(server.Url("/echo/form"),
                               {{"api_key", "k", "", ""}, {"file", gif, "clip.gif", "image/gif"}});
    PollUntilDone(*request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_NE(request->Text().find("api_key|||1\n"), std::string::npos) << request->Text();
    EXPECT_NE(request->Text().find("file|clip.gif|image/gif|300000\n"), std::string::npos) << request->Text();
    EXPECT_EQ(request->UploadProgress(), 1.0f);
    // The count covers the whole multipart body, so part headers, boundaries and the api_key field
    // push it above the 300000 bytes of the file.
    EXPECT_GT(request->UploadedBytes(), gif.size());
}

TEST_F(HttpClientTest, AFilePartIsSentFromItsFileAndAMissingOneFailsTheRequest) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("lumora-http-form-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "big.gif").string();
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the request below reads it.
    std::ofstream(path, std::ios::binary) << std::string(300000, 'g');

    auto sent = client.Post(server.Url("/echo/form"), {{"api_key", "k"}, HttpFormPart::FromFile("file", path, "clip.gif", "image/gif")});
    PollUntilDone(*sent);
    ASSERT_TRUE(sent->Succeeded()) << sent->Error();
    EXPECT_NE(sent->Text().find("file|clip.gif|image/gif|300000\n"), std::string::npos) << sent->Text();
    EXPECT_EQ(sent->UploadProgress(), 1.0f);
    EXPECT_GT(sent->UploadedBytes(), 300000u);

    // Two ways to be unreadable: a path where no file exists, and a path that exists but is a
    // folder. Both must fail with the same reason.
    for (const std::string& unreadable : {(folder / "gone.gif").string(), folder.string()}) {
        SCOPED_TRACE(unreadable);
        // The successful post above has already been counted on this path, so the check compares
        // with the count taken here and not with zero.
        const int before = server.RequestCount("/echo/form");
        auto failed = client.Post(server.Url("/echo/form"), {HttpFormPart::FromFile("file", unreadable, "clip.gif", "image/gif")});
        PollUntilDone(*failed);
        EXPECT_FALSE(failed->Succeeded());
        EXPECT_NE(failed->Error().find("cannot be read"), std::string::npos) << failed->Error();
        EXPECT_EQ(server.RequestCount("/echo/form"), before) << "nothing is sent for a file that is not there";
    }
    std::filesystem::remove_all(folder);
}

// Samples the progress while 4 MiB (4194304 bytes) arrive. Between two samples the value may stand
// still but not fall, it stays within 1, and it is exactly 1 once the request is done.
TEST_F(HttpClientTest, DownloadProgressClimbsToTheWholeBody) {
    const std::size_t size = 4 * 1024 * 1024;
    auto request = client.Get(server.Url("/bytes/" + std::to_string(size)));
    float last = 0.0f;
    while (!request->IsDone()) {
        float progress = request->DownloadProgress();
        EXPECT_GE(progress, last);
        EXPECT_LE(progress, 1.0f);
        last = progress;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Bytes().size(), size);
    EXPECT_EQ(request->DownloadedBytes(), size);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpClientTest, RequestHeadersAreSentAndLineBreaksRefused) {
    HttpOptions options;
    options.headers = {{"X-Lumora-Test", "yes"}};
    options.noCache = true;
    auto request = client.Get(server.Url("/echo/headers"), options);
    PollUntilDone(*request);
    EXPECT_NE(request->Text().find("X-Lumora-Test: yes"), std::string::npos) << request->Text();
    EXPECT_NE(request->Text().find("Cache-Control: no-cache"), std::string::npos);
    EXPECT_NE(request->Text().find("User-Agent: Lumora/"), std::string::npos);

    HttpOptions injected;
    // Written out as it stands, this value would end its own header line and start a second
    // header, X-Evil. The client has to refuse the whole request and not send a shortened value.
    injected.headers = {{"X-Key", "a\r\nX-Evil: 1"}};
    auto refused = client.Get(server.Url("/echo/headers"), injected);
    PollUntilDone(*refused);
    EXPECT_FALSE(refused->Succeeded());
    // The one request counted is the first one in this test, so the refused one added nothing.
    EXPECT_EQ(server.RequestCount("/echo/headers"), 1) << "the refused request never left";
}

// Reading a file address depends on allowLocalFiles, which is off by default: the same address
// succeeds with the option and fails without it. Even with the option on, a missing file, a folder
// and the bare root each end as a failure with empty text.
TEST_F(HttpClientTest, LocalFilesAreReadOnlyWhenAskedFor) {
    auto folder = std::filesystem::temp_directory_path() / ("lumora-http-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "t.csv") << "Tips_3,a,b";
    std::string address = "file://" + (folder / "t.csv").string();

    HttpOptions local;
    local.allowLocalFiles = true;
    auto read = client.Get(address, local);
    PollUntilDone(*read);
    EXPECT_TRUE(read->Succeeded()) << read->Error();
    EXPECT_EQ(read->Text(), "Tips_3,a,b");

    auto refused = client.Get(address);
    PollUntilDone(*refused);
    EXPECT_FALSE(refused->Succeeded());
    EXPECT_EQ(refused->Text(), "");

    for (std::string notAFile : {"file://" + (folder / "none.csv").string(), "file://" + folder.string(), std::string("file:///")}) {
        auto missing = client.Get(notAFile, local);
        PollUntilDone(*missing);
        EXPECT_FALSE(missing->Succeeded()) << notAFile;
        EXPECT_EQ(missing->Text(), "");
    }

    // A web answer can never send the client on to a local file.
    auto redirected = client.Get(server.Url("/redirect?to=" + address), local);
    PollUntilDone(*redirected);
    EXPECT_FALSE(redirected->Succeeded());
    // Looks just for the file's content, because the text of a failed redirect is not required to
    // be empty here.
    EXPECT_EQ(redirected->Text().find("Tips_3"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(HttpClientTest, AbortEndsARunningRequestAtOnce) {
    auto request = client.Get(server.Url("/slow/5000"));
    // Gives the request time to get under way, so that Abort meets a running transfer and not one
    // still waiting to start.
    std::this_thread::sleep_for(50ms);
    auto started = std::chrono::steady_clock::now();
    request->Abort();
    PollUntilDone(*request);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_EQ(request->Error(), "aborted");
}

// A server that accepts and then says nothing, or never ends its headers, must not leave a request
// pending for ever; each ends in one failure that says what happened.
TEST_F(HttpClientTest, StalledAnswersAndEndlessHeaderBlocksEndTheRequestWithTheirReason) {
    HttpOptions defaults;
    EXPECT_GT(defaults.stallTimeoutMs, 0) << "every request has a stall time-out unless told otherwise";
    HttpOptions quick;
    quick.stallTimeoutMs = 1000;
    struct Case {
        const char* what;
        std::string path;
        HttpOptions options;
        const char* error;
    };
    // The silent row quotes the 1000 ms set above, which shows that the option reached the
    // transfer. The header row runs with default options, so its bound of 262144 bytes (256 KiB)
    // holds without being asked for.
    const Case cases[] = {
        {"silent", "/silent", quick, "no data received for 1000 ms"},
        {"endless headers", "/headers/20000", {}, "header block longer than 262144 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = client.Get(server.Url(c.path), c.options);
        PollUntilDone(*request);
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        EXPECT_EQ(request->Bytes(), "");
    }
}

// Trust belongs to the client and not to a request, so the order of steps matters: refused first,
// accepted once the server's certificate is named, then refused again after it is withdrawn. In
// between, redirects are tried in both directions, and only the one from http to https may be
// followed.
TEST_F(HttpClientTest, HttpsIsVerifiedAgainstTheTrustedCertificates) {
    testservers::TestHttpServer secure(testservers::TestHttpServer::Scheme::Https);
    secure.Serve("/t.csv", "secure table");
    auto untrusted = client.Get(secure.Url("/t.csv"));
    PollUntilDone(*untrusted);
    EXPECT_FALSE(untrusted->Succeeded()) << "an unknown certificate is refused";

    client.TrustedCertificates(secure.CertificateFile());
    auto trusted = client.Get(secure.Url("/t.csv"));
    PollUntilDone(*trusted);
    EXPECT_TRUE(trusted->Succeeded()) << trusted->Error();
    EXPECT_EQ(trusted->Text(), "secure table");

    server.Serve("/t.csv", "plain table");
    auto upgraded = client.Get(server.Url("/redirect?to=" + secure.Url("/t.csv")));
    auto downgraded = client.Get(secure.Url("/redirect?to=" + server.Url("/t.csv")));
    PollUntilDone(*upgraded);
    PollUntilDone(*downgraded);
    // Done after both redirects have finished, since they need the certificate, and before the
    // checks. The shared client would otherwise carry this trust into later tests.
    client.TrustedCertificates("");
    EXPECT_EQ(upgraded->Text(), "secure table");
    EXPECT_FALSE(downgraded->Succeeded()) << "an https address never falls back to http";
    // The upgraded request asks the plain server for its redirect path alone, so a count of zero
    // proves that the downgraded one was stopped before it asked for the table.
    EXPECT_EQ(server.RequestCount("/t.csv"), 0);

    // The TLS sessions kept from the trusted requests do not carry one past the withdrawn trust.
    auto resumed = client.Get(secure.Url("/t.csv"));
    PollUntilDone(*resumed);
    EXPECT_FALSE(resumed->Succeeded());
    EXPECT_EQ(resumed->Text(), "");
}

TEST_F(HttpClientTest, BlockingGetReturnsTheFinishedRequest) {
    server.Serve("/time", "now");
    auto request = client.GetBlocking(server.Url("/time"));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Text(), "now");
}

TEST_F(HttpClientTest, ShutdownFailsWhatIsPendingAndJoinsTheThread) {
    // Uses a separate client because shutting down the shared instance would make the requests of
    // later tests fail.
    auto own = std::make_unique<HttpClient>();
    auto pending = own->Get(server.Url("/slow/5000"));
    std::this_thread::sleep_for(50ms);
    auto started = std::chrono::steady_clock::now();
    own->Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    // Checked without polling: Shutdown itself must bring pending requests to their end before it
    // returns, or code waiting on IsDone would wait for ever.
    ASSERT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Succeeded());

    // After a shutdown Get still hands back a request object, already done and failed, so callers
    // need no special case for a client that has stopped.
    auto late = own->Get(server.Url("/slow/1"));
    EXPECT_TRUE(late->IsDone());
    EXPECT_FALSE(late->Succeeded());
    own.reset();  // a second shutdown through the destructor is harmless
}

}  // namespace

// The share bar's upload of a GIF as one whole process:
//   lumora-gif-upload <certificate.pem> <file.gif>
// sends the file through the GIF client, as the share bar's copy-link does, to the upload service
// that the LUMORA_GIF_* settings name (lumora-fake-gif-service --https, whose certificate is
// trusted), running frames at the app's frame rate until the reply. Prints the new id and the
// time from the request to the reply in milliseconds; exits 1 when the upload fails.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/host/FramePacer.h"
#include "engine/host/TestHost.h"
#include "library/giphy/GiphyManager.h"
#include "platform/http/HttpClient.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int Run(engine::TestHost& host, const std::string& file) {
    GiphyManager* client = GiphyManager::Instance();
    host.RunFrames(1);
    if (!client->IsUploadSetUp()) {
        std::fprintf(stderr, "lumora-gif-upload: the upload service is not set up (LUMORA_GIF_UPLOAD_URL, _KEY)\n");
        return 1;
    }
    enum class Outcome { Waiting, Uploaded, Failed } outcome = Outcome::Waiting;
    std::string id;
    engine::FramePacer pacer;
    const Clock::time_point start = Clock::now();
    client->Upload(
        file,
        [&](const GiphyUpload::Response& reply) {
            outcome = Outcome::Uploaded;
            if (reply.data) id = reply.data->id;
        },
        {}, [&] { outcome = Outcome::Failed; });
    for (int frame = 0; frame < 60 * 120 && outcome == Outcome::Waiting; ++frame) {
        host.RunFrames(1);
        if (outcome == Outcome::Waiting) pacer.WaitForNextFrame();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (outcome != Outcome::Uploaded) {
        std::fprintf(stderr, "lumora-gif-upload: the upload failed or got no answer\n");
        return 1;
    }
    std::printf("uploaded %s: %.1f ms\n", id.c_str(), ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumora-gif-upload <certificate.pem> <file.gif>\n");
        return 2;
    }
    const fs::path data = fs::temp_directory_path() / ("lumora-gif-upload-" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::Application::OverridePersistentDataPath(data);
    platform::HttpClient::Instance().TrustedCertificates(argv[1]);
    int code = 0;
    {
        engine::TestHost host;
        code = Run(host, argv[2]);
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return code;
}

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/host/TestHost.h"
#include "fakegif/FakeGifService.h"
#include "platform/http/HttpClient.h"

namespace librarytest {

// A private data folder (and so a settings store) of its own, removed afterwards.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        static int counter = 0;
        m_Path = std::filesystem::temp_directory_path() /
                 ("lumora-library-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_Path);
        engine::Application::OverridePersistentDataPath(m_Path);
    }
    ~TemporaryDataFolder() {
        engine::Application::OverridePersistentDataPath({});
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Sets environment variables for the life of the object and restores what was there before.
class ScopedEnvironment {
public:
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        m_Saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Every "NAME=value" line.
    void SetAll(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::size_t equals = line.find('=');
            Set(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    ~ScopedEnvironment() {
        for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

// Runs frames until the condition holds, giving the network thread 5 ms of real time per frame.
inline bool RunUntil(engine::TestHost& host, const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) return true;
        host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// Frames enough for any late second answer to arrive (one would break "exactly one callback").
inline void Settle(engine::TestHost& host) {
    for (int frame = 0; frame < 40; ++frame) {
        host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The fake service over HTTPS, trusted by the shared web client for the test's life, with the
// app's settings pointing at it.
class FakeServiceFixture : public ::testing::Test {
protected:
    FakeServiceFixture() : service(testservers::TestHttpServer::Scheme::Https) {
        platform::HttpClient::Instance().TrustedCertificates(service.Server().CertificateFile());
        environment.SetAll(service.Settings());
    }
    ~FakeServiceFixture() override {
        platform::HttpClient::Instance().TrustedCertificates("");
        engine::Object::ProcessDestroyQueue();
    }

    TemporaryDataFolder data;
    engine::TestHost host;
    testservers::FakeGifService service;
    ScopedEnvironment environment;
};

}  // namespace librarytest

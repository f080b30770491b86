/*
 * Base fixture for tests that load pictures over HTTP or from disk. SetUp points the application's
 * persistent data path at a folder named after the running test and serves two one-colour PNGs and
 * a text; TearDown takes the path back and deletes the folder. SetUp does not create the folder,
 * so a test that writes to it does that first.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FramesUntil.h"
#include "engine/Application.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "testservers/TestHttpServer.h"

// A test host, a local web server serving small pictures and a private data folder for caches.
class LoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Data = std::filesystem::temp_directory_path() /
                 ("lumora-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reached TearDown, so files left under the same test name
        // are cleared here.
        std::filesystem::remove_all(m_Data);
        engine::Application::OverridePersistentDataPath(m_Data);
        server.Serve("/red.png", Png(4, 2, {255, 0, 0, 255}), "image/png");
        server.Serve("/blue.png", Png(3, 3, {0, 0, 255, 255}), "image/png");
        server.Serve("/text", "no picture here");
    }
    void TearDown() override {
        engine::Application::OverridePersistentDataPath({});
        std::filesystem::remove_all(m_Data);
    }

    static std::string Png(int width, int height, engine::Color32 colour) {
        engine::Texture2D texture(width, height);
        for (auto& pixel : texture.Pixels()) pixel = colour;
        const std::vector<std::uint8_t> bytes = texture.EncodeToPNG();
        return {bytes.begin(), bytes.end()};
    }

    // A picture file of one colour, JPG or PNG by its extension.
    static void WritePicture(const std::filesystem::path& path, engine::Color32 colour, int width = 6, int height = 4) {
        engine::Texture2D picture(width, height);
        for (auto& pixel : picture.Pixels()) pixel = colour;
        // Only these two spellings give a JPG; another extension, .jpeg included, gets PNG bytes.
        // JPG is lossy, so a colour read back from one may differ slightly from the colour asked
        // for.
        const auto bytes = path.extension() == ".jpg" || path.extension() == ".JPG" ? picture.EncodeToJPG(90)
                                                                                     : picture.EncodeToPNG();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 5) { return frames::RunUntil(host, done, seconds); }

    engine::TestHost host;
    testservers::TestHttpServer server;
    std::filesystem::path m_Data;
};

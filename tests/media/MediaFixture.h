/*
 * Gives each media test its own folders, a reset permission policy and picker, and a clock that
 * stands still. Tests script an answer through Grant or the singletons, call the media code and
 * then compare the files under Gallery with the expected bytes. The policy, the picker, the clock
 * and the path overrides are global, so they are put back when a test ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "imaging/files/FilePathName.h"
#include "platform/albums/MediaPicker.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/support/TempFolder.h"

namespace mediatest {

namespace fs = std::filesystem;

// A fresh install: its own data, cache and gallery folders, nothing asked yet, every answer granted,
// and a fixed clock for file names.
class MediaTest : public ::testing::Test {
protected:
    MediaTest() {
        engine::Application::OverridePersistentDataPath(root.Path() / "data");
        engine::Application::OverrideTemporaryCachePath(root.Path() / "cache");
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        At(2024, 3, 5, 14, 7, 9, 42);
    }
    // This body runs before the members are destroyed, so the path overrides are dropped while the
    // folder still exists.
    ~MediaTest() override {
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        FilePathName::Clock = nullptr;
        engine::Application::OverridePersistentDataPath({});
        engine::Application::OverrideTemporaryCachePath({});
    }

    static void At(int y, int mo, int d, int h, int mi, int s, int ms) {
        // Dereferenced unchecked, so the parts must form a real date and time.
        const DateTime time = *DateTime::FromParts(y, mo, d, h, mi, s, ms);
        FilePathName::Clock = [time] { return time; };
    }
    fs::path Gallery() const { return root.Path() / "gallery"; }
    // The storage answer the user gives, asked and answered.
    void Grant(platform::PermissionStatus answer = platform::PermissionStatus::Granted) {
        // The answer has to be set before the request. No frame is run here: saves made right
        // after Grant already see it.
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage, answer);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
    }
    static std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
        // A file that cannot be opened reads as an empty vector, so compare with known content.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A small picture that is not the same everywhere, so encodings differ by quality.
    static engine::Ref<engine::Texture2D> Picture(int width = 48, int height = 32) {
        engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height);
        // Blue jumps between neighbours: at y 0 it is 0 for x 0, 0.7 for x 1 and 0.3 for x 2, as
        // 14 % 11 is 3.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(x, y, engine::Color(x / float(width), y / float(height), ((x * 7 + y * 3) % 11) / 10.0f, 1));
        texture->Apply();
        return texture;
    }

    // The gallery variable is built from root's path, so root must be declared before it.
    engine::TestHost host;
    platform::testing::TempFolder root;
    platform::testing::ScopedEnv gallery{"LUMORA_GALLERY_DIR", (root.Path() / "gallery").string()};
};

}  // namespace mediatest

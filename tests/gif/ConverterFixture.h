#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FramesUntil.h"
#include "GifTestFile.h"
#include "GifWriterTestUtil.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "foundation/TempDataFolder.h"
#include "gif/LoopkitTexturesToGIF.h"

// A test host and a data folder of its own for the converter's files, created as the app's
// settings store creates it. The encoding runs on real threads, so frames are run until the awaited
// callback has come.
class ConverterFixture : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        std::filesystem::create_directories(m_Folder);
    }

    static engine::Ref<engine::Texture2D> Solid(int width, int height, engine::Color32 colour) {
        engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height);
        for (auto& pixel : texture->Pixels()) pixel = colour;
        texture->Apply();
        return texture;
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 60) { return frames::RunUntil(host, done, seconds); }

    static giftest::Bytes Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return giftest::Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Index of the candidate nearest to the colour: quantised colours are close, not exact.
    static int Nearest(engine::Color32 colour, const std::vector<engine::Color32>& candidates) {
        int best = 0, bestDistance = 1 << 30;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const engine::Color32& c = candidates[i];
            const int distance = std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b);
            if (distance < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
        return best;
    }

    engine::TestHost host;
};

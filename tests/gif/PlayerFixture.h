/*
 * Writes GIFs whose frames carry their own number as a shade of red, and turns a decoded frame or
 * a shown texture back into that number, so a player test can compare plain integers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ConverterFixture.h"
#include "GifTestFile.h"
#include "engine/core/GameObject.h"
#include "gif/LoopkitPlayerComponent.h"

// GIFs whose frame k is a flat 4 x 4 square of red k * 20, so a shown frame tells its index.
class PlayerFixture : public ConverterFixture {
protected:
    using PlayerState = LoopkitPlayerComponent::PlayerState;
    using Decoder = LoopkitPlayerComponent::Decoder;

    // delays in hundredths of a second, one per frame.
    static giftest::Bytes NumberedGif(const std::vector<int>& delays) {
        giftest::Table table;
        // Frame numbers 0 to 12 survive the round trip: 12 * 20 = 240 fits in a byte, while 13 *
        // 20 = 260 wraps to 4 and reads back as 0.
        for (std::size_t k = 0; k < 16; ++k) table.push_back({static_cast<std::uint8_t>(k * 20), 0, 0});
        giftest::GifTestFile file;
        file.Header(4, 4, table).Loop(0);
        for (std::size_t k = 0; k < delays.size(); ++k)
            file.Control(1, delays[k]).Image(0, 0, 4, 4, giftest::Bytes(16, static_cast<std::uint8_t>(k)));
        return file.Trailer().bytes();
    }
    static giftest::Bytes Evenly(int frames, int delay = 10) { return NumberedGif(std::vector<int>(frames, delay)); }

    // The index a frame stands for.
    static int IndexOf(const GifTexture& frame) {
        const auto colors = frame.GetColors();
        return colors && !colors->empty() ? (*colors)[0].r / 20 : -1;
    }
    static int IndexOf(const engine::Texture* texture) {
        const auto* cpu = dynamic_cast<const engine::Texture2D*>(texture);
        // Adding 0.5 before the cut to int rounds to the nearest index: frame 3 is stored as 60,
        // gives about 3.5 here and yields 3. A null texture or one of another type yields -1.
        return cpu ? cpu->GetPixel(0, 0).r * 255.0f / 20.0f + 0.5f : -1;
    }

    std::string WriteGif(const std::string& name, const giftest::Bytes& bytes) {
        const std::filesystem::path path = m_Folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    template <class Player>
    static Player* MakePlayer(const std::string& name = "Player") {
        return engine::New<engine::GameObject>(name)->AddComponent<Player>();
    }
};

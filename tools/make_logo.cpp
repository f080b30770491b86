// Draws Lumora's splash logo, the product name lighting up letter by letter under a passing
// shine, and writes it with Lumora's own GIF writer: lumora-make-logo <output.gif>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "gif/Frame.h"
#include "gif/LoopkitEncoder.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr int kScale = 8;      // pixels per font dot
constexpr int kFrames = 30;
constexpr int kDelayMs = 60;

// A 5 x 7 dot font, top row first, just the letters of the name.
struct Glyph {
    char letter;
    std::array<const char*, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
};

// A letter without a glyph comes out as the table's first entry, L, so the reference is valid for
// any input.
const Glyph& GlyphOf(char letter) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.letter == letter) return glyph;
    return kGlyphs[0];
}

// The clamp comes before the cast because converting a float outside the byte's range is
// undefined: 90 + 120 + 150 = 360 becomes 255.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

// Frame k: letters appear one after another over the first half, then a shine sweeps across.
Frame Draw(int k, const std::string& name) {
    Frame frame;
    frame.Width = kWidth;
    frame.Height = kHeight;
    // The canvas starts as opaque black, and pixels outside the lit dots stay that way.
    frame.Data.assign(static_cast<std::size_t>(kWidth * kHeight), {0, 0, 0, 255});
    // Five dots of glyph and one of gap: 48 pixels from one letter to the next.
    const int letterWidth = 6 * kScale;
    // The last letter's gap is not visible, so one dot is added back before halving. Six letters
    // give (320 - 288 + 8) / 2 = 20, and the last glyph's cell ends at 300, leaving 20 on the
    // right too.
    const int left = (kWidth - static_cast<int>(name.size()) * letterWidth + kScale) / 2;
    const int top = (kHeight - 7 * kScale) / 2;
    // The shine's x position runs from -448 at frame 0 through 0 at frame 15 to about 418 at frame
    // 29, so it enters from the left only in the second half and has left the name by the end.
    const float shine = (static_cast<float>(k) - kFrames / 2.0f) / (kFrames / 2.0f) * kWidth * 1.4f;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Letter i starts to fade in after frame 2i and is full at frame 2i + 3: the third letter
        // (i = 2) is at 1/3 in frame 5 and full in frame 7.
        const float shown = std::clamp((static_cast<float>(k) - static_cast<float>(i) * 2.0f) / 3.0f, 0.0f, 1.0f);
        if (shown <= 0) continue;
        const Glyph& glyph = GlyphOf(name[i]);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (glyph.rows[static_cast<std::size_t>(row)][column] != '#') continue;
                // Only 7 of the 8 pixels are lit each way, which leaves a dark line between
                // neighbouring dots.
                for (int dy = 0; dy < kScale - 1; ++dy) {
                    for (int dx = 0; dx < kScale - 1; ++dx) {
                        const int x = left + static_cast<int>(i) * letterWidth + column * kScale + dx;
                        const int yFromTop = top + row * kScale + dy;
                        // The glow is 1 at the shine's centre and falls evenly to 0 at 40 pixels
                        // on either side.
                        const float glow = std::max(0.0f, 1.0f - std::abs(static_cast<float>(x) - shine) / 40.0f);
                        const float hue = static_cast<float>(x) / kWidth;
                        // Frame data is stored bottom row first, so the y axis is flipped: row 52
                        // from the top lands in row 107.
                        auto& pixel = frame.Data[static_cast<std::size_t>((kHeight - 1 - yFromTop) * kWidth + x)];
                        // At x = 160 without glow the colour is (150, 150, 225); full glow lifts
                        // all three channels past 255, which Channel cuts to white.
                        pixel = {Channel((90 + 120 * hue + 150 * glow) * shown),
                                 Channel((170 - 40 * hue + 150 * glow) * shown),
                                 Channel((255 - 60 * hue + 100 * glow) * shown), 255};
                    }
                }
            }
        }
    }
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora-make-logo <output.gif>\n");
        return 2;
    }
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.SetDelay(kDelayMs);
    encoder.Start();
    for (int k = 0; k < kFrames; ++k) {
        const Frame frame = Draw(k, "Lumora");
        encoder.AddFrame(&frame);
    }
    encoder.Finish();
    const auto& bytes = *encoder.GetMemoryStream();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream failed, so this one test covers that as
    // well as a failed write.
    if (!out) {
        std::fprintf(stderr, "lumora-make-logo: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu bytes, %d frames\n", argv[1], bytes.size(), kFrames);
    return 0;
}

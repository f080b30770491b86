// Laying out and drawing labels as a canvas does every frame: a warm glyph cache, a kept layout.
#include <benchmark/benchmark.h>

#include <vector>

#include <string>

#include "engine/text/RichText.h"
#include "engine/text/TextRenderer.h"

namespace {

using namespace engine;

// The benchmark range picks the label by index, 0 to 3, so DenseRange must match this array. The
// last entry carries a colour tag and so takes the rich text path.
const char* const kLabels[] = {"Settings saved", "設定已儲存", "设置已保存",
                               "<color=#ff6699ff>[ERROR]</color> disk full"};

TextSettings Label() {
    TextSettings s;
    s.fontSize = 40;
    s.extents = {600, 120};
    s.alignment = TextAnchor::MiddleCenter;
    s.color = Color::white();
    return s;
}

void BM_LayoutLabel(benchmark::State& state) {
    const char* text = kLabels[state.range(0)];
    TextLayout layout;
    // One layout is made before timing, so the loop finds the glyphs and the layout's storage
    // already there.
    TextGenerator::Generate(text, Label(), layout);
    for (auto _ : state) {
        TextGenerator::Generate(text, Label(), layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_LayoutLabel)->DenseRange(0, 3);

void BM_DrawLabel(benchmark::State& state) {
    TextLayout layout;
    TextGenerator::Generate(kLabels[state.range(0)], Label(), layout);
    std::vector<Color32> target(600 * 120, Color32(20, 20, 20, 255));
    // The target isn't cleared between rounds, so the time is that of Draw alone.
    for (auto _ : state) {
        TextRenderer::Draw(layout, target.data(), 600, 120, {}, {0, 0, 600, 120});
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_DrawLabel)->DenseRange(0, 3);

// Pasted or received text full of unclosed colour tags: parsing stays linear in its length.
void BM_ParseUnclosedTags(benchmark::State& state) {
    // Whole seven-byte tags are added until the size is reached, so 1024 gives 147 tags, or 1029
    // bytes.
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "<color=";
    std::vector<StyledCharacter> characters;
    for (auto _ : state) {
        RichText::Parse(text, Color::white(), true, characters);
        benchmark::DoNotOptimize(characters.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
// The sizes are 128 times apart. With linear parsing the bytes per second stay about level between
// them.
BENCHMARK(BM_ParseUnclosedTags)->Arg(1 << 10)->Arg(1 << 17);

}  // namespace

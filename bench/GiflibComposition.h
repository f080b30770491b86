#pragma once

// giflib as the GIF decoding peer: DGifSlurp, then the usual composition. Shared by the in-process
// benchmark and the whole-process peer tool, so both time the same work.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Color.h"

namespace giflib_peer {

struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

inline int ReadFromMemory(GifFileType* gif, GifByteType* out, int n) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), r->bytes->size() - r->at);
    std::memcpy(out, r->bytes->data() + r->at, take);
    r->at += take;
    return static_cast<int>(take);
}

// DGifSlurp, then the usual composition: each image drawn over the canvas, transparent pixels
// skipped, disposal 2 clearing the image's rectangle and 3 restoring the canvas before it. Every
// composed canvas is kept, as Lumora keeps its frames.
// The canvas size goes to width and height when asked for.
inline std::vector<std::vector<engine::Color32>> Decode(const std::vector<std::uint8_t>& bytes, int* width = nullptr,
                                                        int* height = nullptr) {
    MemoryReader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    std::vector<std::vector<engine::Color32>> frames;
    if (!gif) return frames;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return frames;
    }
    const int W = gif->SWidth, H = gif->SHeight;
    if (width) *width = W;
    if (height) *height = H;
    std::vector<engine::Color32> canvas(static_cast<std::size_t>(W) * H), saved;
    int previousDisposal = 0;
    int px = 0, py = 0, pw = 0, ph = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        if (previousDisposal == 2) {
            for (int y = py; y < std::min(py + ph, H); ++y)
                for (int x = px; x < std::min(px + pw, W); ++x) canvas[static_cast<std::size_t>(H - 1 - y) * W + x] = {};
        } else if (previousDisposal == 3 && !saved.empty()) {
            canvas = saved;
        }
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        if (gcb.DisposalMode == 3) saved = canvas;
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            const int cy = d.Top + y;
            if (cy >= H) break;
            const GifByteType* src = image.RasterBits + static_cast<std::size_t>(y) * d.Width;
            engine::Color32* dst = &canvas[static_cast<std::size_t>(H - 1 - cy) * W];
            for (int x = 0; x < d.Width && d.Left + x < W; ++x) {
                const int v = src[x];
                if (v == gcb.TransparentColor || !map || v >= map->ColorCount) continue;
                const GifColorType c = map->Colors[v];
                dst[d.Left + x] = {c.Red, c.Green, c.Blue, 255};
            }
        }
        frames.push_back(canvas);
        previousDisposal = gcb.DisposalMode;
        px = d.Left, py = d.Top, pw = d.Width, ph = d.Height;
    }
    DGifCloseFile(gif, &error);
    return frames;
}

}  // namespace giflib_peer

/*
 * Turns raw webcam bytes into RGBA pixels stored bottom row first. YUYV is computed here, two
 * pixels at a time, straight into `out`. A JPEG goes through TurboJPEG into a scratch buffer that
 * replaces `out` only when decoding succeeds.
 */
#include "platform/camera/FrameConversion.h"

#include <turbojpeg.h>

#include <algorithm>

namespace platform {
namespace {

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// BT.601 studio range, in 8.8 fixed point.
engine::Color32 YuvToRgb(int y, int u, int v) {
    // 298/256 stretches studio luma to full range, and adding 128 before the shift rounds to
    // nearest. With neutral chroma, y = 16 gives 0 and y = 235 gives (219 * 298 + 128) >> 8 = 255.
    int c = (y - 16) * 298;
    int d = u - 128;
    int e = v - 128;
    return {Clamp((c + 409 * e + 128) >> 8), Clamp((c - 100 * d - 208 * e + 128) >> 8), Clamp((c + 516 * d + 128) >> 8), 255};
}

}  // namespace

bool ConvertYuyv(const std::uint8_t* data, std::size_t size, int width, int height, PixelBuffer& out) {
    if (!data || width <= 0 || height <= 0 || width % 2 != 0) return false;
    std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
    if (size < rowBytes * height) return false;
    if (out.width != width || out.height != height) out = PixelBuffer(width, height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = data + rowBytes * row;
        // The input's first row is the top one, so row 0 lands at height - 1.
        engine::Color32* dst = &out.At(0, height - 1 - row);
        for (int x = 0; x < width; x += 2, in += 4) {
            // Four bytes hold Y0 U Y1 V: two lumas sharing one chroma pair, hence the even width
            // demanded above.
            dst[x] = YuvToRgb(in[0], in[1], in[3]);
            dst[x + 1] = YuvToRgb(in[2], in[1], in[3]);
        }
    }
    return true;
}

bool ConvertMjpeg(const std::uint8_t* data, std::size_t size, int width, int height, PixelBuffer& out) {
    if (!data || size == 0 || width <= 0 || height <= 0) return false;
    tjhandle handle = tjInitDecompress();
    if (!handle) return false;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    // The size in the JPEG's own header must match before anything is allocated.
    bool ok = tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &w, &h, &subsampling, &colourspace) == 0 &&
              w == width && h == height;
    if (ok) {
        PixelBuffer decoded(width, height);
        ok = tjDecompress2(handle, data, static_cast<unsigned long>(size), reinterpret_cast<unsigned char*>(decoded.pixels.data()),
                           width, width * 4, height, TJPF_RGBA, TJFLAG_BOTTOMUP) == 0 ||
             tjGetErrorCode(handle) == TJERR_WARNING;  // webcams often send slightly damaged frames
        if (ok) out = std::move(decoded);
    }
    tjDestroy(handle);
    return ok;
}

}  // namespace platform

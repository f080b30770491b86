#include "platform/camera/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ResampleInto(const PixelBuffer& source, float x, float y, float w, float h, PixelBuffer& target) {
    if (source.Empty() || target.Empty()) return;
    float stepX = w / target.width;
    float stepY = h / target.height;
    for (int ty = 0; ty < target.height; ++ty) {
        float sy = std::clamp(y + (ty + 0.5f) * stepY - 0.5f, 0.0f, source.height - 1.0f);
        int y0 = static_cast<int>(sy);
        int y1 = std::min(y0 + 1, source.height - 1);
        float fy = sy - y0;
        for (int tx = 0; tx < target.width; ++tx) {
            float sx = std::clamp(x + (tx + 0.5f) * stepX - 0.5f, 0.0f, source.width - 1.0f);
            int x0 = static_cast<int>(sx);
            int x1 = std::min(x0 + 1, source.width - 1);
            float fx = sx - x0;
            const engine::Color32& a = source.At(x0, y0);
            const engine::Color32& b = source.At(x1, y0);
            const engine::Color32& c = source.At(x0, y1);
            const engine::Color32& d = source.At(x1, y1);
            auto mix = [&](auto channel) {
                float top = channel(a) + (channel(b) - channel(a)) * fx;
                float bottom = channel(c) + (channel(d) - channel(c)) * fx;
                return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * fy));
            };
            target.At(tx, ty) = {mix([](const engine::Color32& p) { return float(p.r); }),
                                 mix([](const engine::Color32& p) { return float(p.g); }),
                                 mix([](const engine::Color32& p) { return float(p.b); }),
                                 mix([](const engine::Color32& p) { return float(p.a); })};
        }
    }
}

}  // namespace platform

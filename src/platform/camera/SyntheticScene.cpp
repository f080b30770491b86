#include "platform/camera/SyntheticScene.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Color32;

// Draws in units of the frame's height, origin lower left.
class Painter {
public:
    explicit Painter(PixelBuffer& frame) : m_Frame(frame), m_Scale(static_cast<float>(frame.height)) {}

    float Width() const { return m_Frame.width / m_Scale; }

    void Rect(float x0, float y0, float x1, float y1, Color32 colour) {
        int px0 = Pixel(x0, m_Frame.width), px1 = Pixel(x1, m_Frame.width);
        int py0 = Pixel(y0, m_Frame.height), py1 = Pixel(y1, m_Frame.height);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) m_Frame.At(x, y) = colour;
    }

    // Filled ellipse; with `lowerHalfOnly` only the part below its centre (a smile).
    void Ellipse(float cx, float cy, float rx, float ry, Color32 colour, bool lowerHalfOnly = false) {
        if (rx <= 0 || ry <= 0) return;
        int px0 = Pixel(cx - rx, m_Frame.width), px1 = Pixel(cx + rx, m_Frame.width);
        int py0 = Pixel(cy - ry, m_Frame.height), py1 = Pixel(lowerHalfOnly ? cy : cy + ry, m_Frame.height);
        for (int y = py0; y < py1; ++y) {
            float dy = ((y + 0.5f) / m_Scale - cy) / ry;
            for (int x = px0; x < px1; ++x) {
                float dx = ((x + 0.5f) / m_Scale - cx) / rx;
                if (dx * dx + dy * dy <= 1.0f) m_Frame.At(x, y) = colour;
            }
        }
    }

    void Gradient(Color32 bottom, Color32 top) {
        for (int y = 0; y < m_Frame.height; ++y) {
            float t = m_Frame.height > 1 ? static_cast<float>(y) / (m_Frame.height - 1) : 0.0f;
            Color32 c{Mix(bottom.r, top.r, t), Mix(bottom.g, top.g, t), Mix(bottom.b, top.b, t), 255};
            std::fill_n(&m_Frame.At(0, y), m_Frame.width, c);
        }
    }

private:
    int Pixel(float units, int limit) const { return std::clamp(static_cast<int>(std::lround(units * m_Scale)), 0, limit); }
    static std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    }

    PixelBuffer& m_Frame;
    float m_Scale;
};

constexpr Color32 kBars[] = {{235, 235, 235, 255}, {235, 235, 16, 255}, {16, 235, 235, 255}, {16, 235, 16, 255},
                             {235, 16, 235, 255},  {235, 16, 16, 255},  {16, 16, 235, 255},  {16, 16, 16, 255}};

void DrawFace(Painter& paint, float cx, float cy, float size, double t) {
    const Color32 skin{240, 200, 160, 255}, dark{40, 30, 30, 255}, white{250, 250, 250, 255};
    paint.Ellipse(cx - size * 0.95f, cy + size * 0.05f, size * 0.16f, size * 0.28f, skin);  // ears
    paint.Ellipse(cx + size * 0.95f, cy + size * 0.05f, size * 0.16f, size * 0.28f, skin);
    paint.Ellipse(cx, cy, size, size * 1.2f, skin);
    paint.Ellipse(cx, cy + size * 0.9f, size * 0.9f, size * 0.45f, {90, 60, 40, 255});  // hair
    // Blinks for a tenth of a second every three seconds.
    bool blinking = std::fmod(t, 3.0) < 0.1;
    float lookX = static_cast<float>(std::sin(t * 1.3)) * size * 0.07f;
    float lookY = static_cast<float>(std::cos(t * 0.9)) * size * 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        float ex = cx + side * size * 0.38f, ey = cy + size * 0.25f;
        if (blinking) {
            paint.Rect(ex - size * 0.18f, ey - size * 0.02f, ex + size * 0.18f, ey + size * 0.02f, dark);
            continue;
        }
        paint.Ellipse(ex, ey, size * 0.2f, size * 0.14f, white);
        paint.Ellipse(ex + lookX, ey + lookY, size * 0.08f, size * 0.08f, dark);
    }
    paint.Ellipse(cx, cy - size * 0.05f, size * 0.08f, size * 0.12f, {220, 170, 130, 255});  // nose
    // Smile: a dark half ellipse with a skin-coloured one cut out of its top.
    float smile = 0.45f + 0.1f * static_cast<float>(std::sin(t * 0.7));
    paint.Ellipse(cx, cy - size * 0.3f, size * smile, size * 0.3f, {160, 40, 50, 255}, true);
    paint.Ellipse(cx, cy - size * 0.3f, size * smile, size * 0.16f, skin, true);
}

}  // namespace

void SyntheticScene::Render(double time, bool frontFacing, PixelBuffer& frame) {
    if (frame.Empty()) return;
    Painter paint(frame);
    float width = paint.Width();
    float t = static_cast<float>(time);

    if (frontFacing)
        paint.Gradient({120, 90, 70, 255}, {230, 210, 180, 255});  // a warm room
    else
        paint.Gradient({70, 110, 60, 255}, {110, 170, 235, 255});  // grass under a sky

    // Colour bars along the bottom eighth.
    float barWidth = width / 8;
    for (int i = 0; i < 8; ++i) paint.Rect(i * barWidth, 0, (i + 1) * barWidth, 0.125f, kBars[i]);

    // A ball bouncing across and a block sliding back and forth.
    float ballX = width * (0.5f + 0.4f * std::sin(t * 0.8f));
    float ballY = 0.2f + 0.25f * std::fabs(std::sin(t * 2.2f));
    paint.Ellipse(ballX, ballY, 0.06f, 0.06f, {230, 60, 40, 255});
    float blockX = width * (0.15f + 0.1f * std::sin(t * 0.5f + 1.0f));
    paint.Rect(blockX - 0.07f, 0.6f, blockX + 0.07f, 0.74f, {40, 70, 200, 255});

    // The face: large and centred for the front camera, smaller and wandering for the rear one.
    float size = frontFacing ? 0.22f : 0.13f;
    float faceX = width * (frontFacing ? 0.5f + 0.05f * std::sin(t * 0.6f) : 0.62f + 0.15f * std::sin(t * 0.35f));
    float faceY = (frontFacing ? 0.52f : 0.55f) + 0.04f * std::sin(t * 1.1f);
    DrawFace(paint, faceX, faceY, size, time);

    // Ticker: crosses the top once a second, so a frozen feed is plain to see.
    float tick = static_cast<float>(time - std::floor(time));
    paint.Rect(tick * width, 0.96f, tick * width + 0.04f, 1.0f, {255, 255, 255, 255});
}

}  // namespace platform

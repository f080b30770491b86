/*
 * Draws the kit's sprites pixel by pixel. Outlined shapes are given as a polygon or a signed
 * distance, negative inside, which becomes an alpha per pixel; Paint samples that colour function
 * and builds the texture and sprite. The named pictures go through Cached, which keeps one sprite
 * per name, while Part converts its polygon from world units and paints a fresh sprite on each
 * call.
 */
#include "design/drawing/DrawingPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/Mathf.h"
#include "engine/graphics/Texture2D.h"

namespace DrawingPictures {

namespace {

using engine::Vector2;
constexpr float kPixelsPerUnit = 100;
// Coverage of a pixel from the signed distance to a shape's edge (inside negative).
using Shape = std::function<float(Vector2 p)>;

// Even-odd test: counts the edges crossed by a ray from p towards larger x, and an odd count means
// inside. The points may run either way round, but an outline that overlaps itself gets holes.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // The first condition takes only edges with one end above p and the other not, so b.y -
        // a.y can't be zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float DistanceToEdges(const std::vector<Vector2>& polygon, Vector2 p) {
    float best = 1e9f;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[j], ab = polygon[i] - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        // t is how far along the edge p projects, 0 at a and 1 at the other end. A repeated point
        // makes a zero-length edge, which uses t = 0 instead of dividing by zero.
        float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, Vector2::Distance(p, a + ab * t));
    }
    return best;
}

// Paints a size x size picture (or w x h) from a colour-per-pixel function over pixel centres.
engine::Ref<engine::Sprite> Paint(int w, int h, const std::function<engine::Color(Vector2)>& colorAt) {
    auto texture = engine::New<engine::Texture2D>(w, h);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color c = colorAt({x + 0.5f, y + 0.5f});
            // Channels are clamped before scaling so that they fit a byte; 0.5 becomes 127.5 and
            // rounds to 128.
            pixels[static_cast<std::size_t>(y) * w + x] = {
                static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255)),
                static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255)),
                static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255)),
                static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255))};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture.Get(), {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                  kPixelsPerUnit);
}

// A white polygon in pixel coordinates of a square picture, softened over one pixel.
engine::Ref<engine::Sprite> PaintPolygon(int size, const std::vector<Vector2>& polygon) {
    return Paint(size, size, [&](Vector2 p) {
        const float d = DistanceToEdges(polygon, p);
        // Coverage is 0.5 on the edge and reaches 1 or 0 half a pixel to either side: 0.2 inside
        // gives 0.7, 0.2 outside gives 0.3.
        const float alpha = Inside(polygon, p) ? std::min(1.0f, 0.5f + d) : std::max(0.0f, 0.5f - d);
        return engine::Color{1, 1, 1, alpha};
    });
}

// Alternates the two radii, starting at 90 degrees so that the first tip has the largest y. Five
// spikes give ten points 36 degrees apart.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int spikes) {
    std::vector<Vector2> points;
    for (int i = 0; i < spikes * 2; ++i) {
        const float angle = engine::Mathf::PI / 2 + engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(spikes);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

engine::Sprite* Cached(const std::string& name, const std::function<engine::Ref<engine::Sprite>()>& make) {
    static std::map<std::string, engine::Ref<engine::Sprite>> cache;
    engine::Ref<engine::Sprite>& sprite = cache[name];
    // A new map slot starts empty, so a first request and a remake take the same path. On a hit
    // make isn't called, so each picture needs its own name.
    if (!sprite || !sprite->texture()) sprite = make();
    return sprite.Get();
}

}  // namespace

engine::Sprite* Disc() {
    return Cached("Disc", [] {
        return Paint(64, 64, [](Vector2 p) {
            // Signed distance to a circle of radius 28: alpha is 1 at 27.5 pixels from the centre,
            // 0.5 at 28 and 0 at 28.5.
            const float d = Vector2::Distance(p, {32, 32}) - 28;
            return engine::Color{1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)};
        });
    });
}

engine::Sprite* Star() { return Cached("Star", [] { return PaintPolygon(96, StarPoints({48, 46}, 46, 19, 5)); }); }

engine::Sprite* Heart() {
    return Cached("Heart", [] {
        std::vector<Vector2> points;
        // Samples a closed curve at 64 angles. Scaled by 2.7 it spans x from 4.8 to 91.2, with the
        // notch at y = 65.5 (t = 0) and the lower point at y = 6.1 (t = pi).
        for (int i = 0; i < 64; ++i) {
            const float t = 2 * engine::Mathf::PI * static_cast<float>(i) / 64;
            const float x = 16 * std::pow(std::sin(t), 3.0f);
            const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            points.push_back({48 + 2.7f * x, 52 + 2.7f * y});
        }
        return PaintPolygon(96, points);
    });
}

engine::Sprite* Bristles() {
    return Cached("Bristles", [] {
        return Paint(32, 32, [](Vector2 p) {
            // Depends on y alone, so a row has one shade, which stays between 0.3 and 1.
            const float stripe = 0.65f + 0.35f * std::sin(p.y * 1.3f) * std::sin(p.y * 0.37f + 1);
            return engine::Color{stripe, stripe, stripe, 1};
        });
    });
}

engine::Sprite* Arrow() {
    return Cached("Arrow", [] {
        return PaintPolygon(64, {{8, 56}, {8, 12}, {20, 24}, {30, 4}, {38, 8}, {28, 28}, {44, 28}});
    });
}

engine::Sprite* Pencil() {
    return Cached("Pencil", [] { return PaintPolygon(96, {{40, 4}, {56, 4}, {56, 70}, {48, 92}, {40, 70}}); });
}

engine::Sprite* Brush() {
    return Cached("Brush", [] {
        return PaintPolygon(96, {{44, 4}, {52, 4}, {52, 50}, {62, 58}, {60, 92}, {36, 92}, {34, 58}, {44, 50}});
    });
}

engine::Sprite* Bucket() {
    return Cached("Bucket", [] { return PaintPolygon(96, {{20, 70}, {76, 70}, {68, 8}, {28, 8}}); });
}

engine::Sprite* Hand() {
    return Cached("Hand", [] {
        // An open palm: four fingers and a thumb over a rounded palm, in pixels of a 96 picture.
        return Paint(96, 96, [](Vector2 p) {
            // Signed distance to the segment from a to b thickened by r. The ends must differ,
            // because the squared length is the divisor.
            auto capsule = [&](Vector2 a, Vector2 b, float r) {
                const Vector2 ab = b - a;
                const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
                return Vector2::Distance(p, a + ab * t) - r;
            };
            float d = capsule({38, 30}, {58, 30}, 16);
            const float fingers[][3] = {{30, 52, 72}, {42, 56, 84}, {54, 56, 86}, {66, 52, 76}};
            // Taking the smallest distance merges the capsules into one shape. Fingers start at y
            // = 34, inside the palm, so no gap shows.
            for (const auto& f : fingers) d = std::min(d, capsule({f[0], 34}, {f[0], f[2]}, 5.5f));
            d = std::min(d, capsule({24, 28}, {10, 50}, 6));
            return engine::Color{1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)};
        });
    });
}

engine::Sprite* Plus() {
    return Cached("Plus", [] { return PaintPolygon(64, {{26, 8}, {38, 8}, {38, 26}, {56, 26}, {56, 38}, {38, 38}, {38, 56},
                                                          {26, 56}, {26, 38}, {8, 38}, {8, 26}, {26, 26}}); });
}

engine::Sprite* Minus() {
    return Cached("Minus", [] { return PaintPolygon(64, {{8, 26}, {56, 26}, {56, 38}, {8, 38}}); });
}

engine::Ref<engine::Sprite> Part(const std::vector<Vector2>& polygon) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vector2 p : polygon) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The picture is centred on the polygon's box, so the part's object sits at the box centre.
    const float halfW = std::max(std::abs(minX), std::abs(maxX)), halfH = std::max(std::abs(minY), std::abs(maxY));
    // The half sizes are measured from the polygon's origin, which therefore lands on the
    // picture's centre: x from -0.5 to 1 gives halfW = 1 and w = 204, with 2 spare pixels on each
    // side. The polygon needs at least one point.
    const int w = static_cast<int>(std::ceil(halfW * 2 * kPixelsPerUnit)) + 4;
    const int h = static_cast<int>(std::ceil(halfH * 2 * kPixelsPerUnit)) + 4;
    std::vector<Vector2> pixels;
    for (Vector2 p : polygon) pixels.push_back({w / 2.0f + p.x * kPixelsPerUnit, h / 2.0f + p.y * kPixelsPerUnit});
    constexpr float kOutline = 3;
    return Paint(w, h, [&](Vector2 p) {
        if (!Inside(pixels, p)) return engine::Color{0, 0, 0, 0};
        const float d = DistanceToEdges(pixels, p);
        // A dark outline just inside the edge; the tint of a fill colours only the white inside.
        const float ink = std::clamp(kOutline + 0.5f - d, 0.0f, 1.0f);
        // Ink is full up to 2.5 pixels from the edge and gone at 3.5, so v goes from 0.15 in the
        // outline to 1 inside.
        const float v = 1 - 0.85f * ink;
        return engine::Color{v, v, v, 1};
    });
}

}  // namespace DrawingPictures

#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector.h"

namespace engine {

// A pixel buffer the rasteriser draws into: RGBA8, straight alpha, bottom row first.
struct RasterTarget {
    Color32* pixels = nullptr;
    int width = 0;
    int height = 0;

    Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class SampleFilter { Bilinear, Point };

// Read-only view of a texture's pixels (straight alpha, bottom row first). No pixels means a
// plain white texture, so a command without a texture draws its vertex colour.
struct DrawTexture {
    const Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
    SampleFilter filter = SampleFilter::Bilinear;
    bool repeat = false;
    // The pixels hold colours already multiplied by their alpha (every opaque picture does).
    bool premultiplied = false;
    // The texture's instance id and pixel version, telling a frame whether the pixels it drew
    // from are still the same; 0 for pixels of no texture.
    int texture = 0;
    std::uint64_t version = 0;

    bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

// Positions are target pixels from the lower-left corner; uv is 0..1 across the texture.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

// One drawn element: convex polygons sharing a texture, a clip and a blend. Polygons of one
// command are composed together before blending, so the seams between the patches of a sliced
// image or the triangles of a line show no anti-aliasing gaps. Vertex attributes must be affine
// across each polygon (true of rectangles, parallelograms and triangles).
struct DrawCommand {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint8_t> polygonSizes;
    DrawTexture texture;
    bool clipped = false;
    Rect clip;  // target pixels; a pixel is drawn when its centre lies inside
    // Not 0: the producer's promise that every command with this key holds the same vertices and
    // polygons, so what is made of them can be kept between frames. Never reused for other ones.
    std::uint64_t contentKey = 0;

    void AddPolygon(const DrawVertex* first, int count);
    // Corners in the order lower-left, upper-left, upper-right, lower-right. A uv window with a
    // negative width or height mirrors the picture.
    void AddQuad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, Rect uv, Color color);
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    // The clip becomes the overlap of the current clip and this rectangle.
    void IntersectClip(const Rect& rect);
    // A key no other command has had.
    static std::uint64_t NewContentKey();
    bool Empty() const { return polygonSizes.empty(); }
    // Back to an empty command, keeping the vertex buffers' storage.
    void Reset();
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine

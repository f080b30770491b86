/*
 * Plain value rectangles with edge, centre, containment and overlap queries; the far edges are
 * derived from the corner and size, so moving x or y moves the whole rectangle.
 */
#pragma once

#include "engine/Vector.h"

namespace engine {

// Axis-aligned rectangle from its lower-left corner (x, y) with width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Swapped bounds are kept as a negative width or height, which Contains can handle.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // Lower and left edges inclusive, upper and right exclusive; negative sizes count as flipped.
    constexpr bool Contains(Vector2 p) const {
        // Sorts the edges first: x=5 with width=-3 covers 2 up to but not including 5. A zero size
        // contains no point.
        float x0 = width < 0 ? x + width : x, x1 = width < 0 ? x : x + width;
        float y0 = height < 0 ? y + height : y, y1 = height < 0 ? y : y + height;
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    }
    // Strict comparisons, so rectangles that merely share an edge do not overlap. Expects
    // non-negative sizes, as the edges are not sorted here.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine

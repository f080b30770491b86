/*
 * Reduces each draw command to a hash and a range of rows, then compares the list with the
 * previous frame's to find which rows to clear and draw again. Changed signs the commands, swaps
 * the two lists and merges the bounds of whatever lies between their common head and tail. It also
 * drops the known flag, which Drawn raises again, so a frame that calls Changed without Drawn
 * afterwards makes the next one redraw the whole viewport.
 */
#include "engine/render/FrameMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

struct Hash {
    std::uint64_t value = 0x9E3779B97F4A7C15ull;

    void Add(std::uint64_t word) {
        value ^= word;
        value *= 0xFF51AFD7ED558CCDull;
        // Multiplying carries changes only towards the higher bits; this folds them back into the
        // lower half.
        value ^= value >> 32;
    }
    void AddFloat(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Add(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, bytes + i, size - i);
        // The size goes into the top byte, so a zero-padded tail differs from real zero bytes: 13
        // bytes give one full word, then five bytes marked with 13.
        Add(rest ^ (static_cast<std::uint64_t>(size) << 56));
    }
};

// The result also covers the gap between the two: {2, 5} and {9, 12} give {2, 12}. Empty ranges
// are skipped so that their ends cannot stretch it.
RasterRows Union(const RasterRows& a, const RasterRows& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.begin, b.begin), std::max(a.end, b.end)};
}

RasterRows Intersect(const RasterRows& a, const RasterRows& b) {
    RasterRows r{std::max(a.begin, b.begin), std::min(a.end, b.end)};
    return r.Empty() ? RasterRows{} : r;
}

}  // namespace

FrameMemory::Signature FrameMemory::Sign(const DrawCommand& command, const Target& target) {
    Hash hash;
    // A content key stands in for the geometry, so vertices that change under the same non-zero
    // key go unnoticed.
    if (command.contentKey != 0) {
        hash.Add(command.contentKey);
    } else {
        hash.AddBytes(command.vertices.data(), command.vertices.size() * sizeof(DrawVertex));
        hash.AddBytes(command.polygonSizes.data(), command.polygonSizes.size());
    }
    const DrawTexture& texture = command.texture;
    hash.Add(reinterpret_cast<std::uintptr_t>(texture.pixels));
    // The height is cast to 32 bits unsigned first, or a negative one would sign-extend over the
    // width.
    hash.Add(static_cast<std::uint64_t>(texture.width) << 32 | static_cast<std::uint32_t>(texture.height));
    hash.Add(static_cast<std::uint64_t>(texture.filter) | texture.repeat << 8 | texture.premultiplied << 9);
    // Pixels of no known texture may have changed unseen: such a command is always drawn again.
    static std::uint64_t unknown = 0;
    hash.Add(texture.Empty() ? 0 : texture.texture != 0 ? texture.version : ++unknown);
    hash.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(texture.texture)));
    hash.Add(command.clipped);
    if (command.clipped) {
        hash.AddFloat(command.clip.x), hash.AddFloat(command.clip.y);
        hash.AddFloat(command.clip.width), hash.AddFloat(command.clip.height);
    }

    // Every row the rasteriser may touch for it: its vertices' bounds, widened as polygon bounds are.
    Signature signature{hash.value, {}};
    if (command.vertices.empty()) return signature;
    float minY = command.vertices[0].position.y, maxY = minY;
    for (const DrawVertex& v : command.vertices) minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    const RasterRows all{0, target.height};
    // NaN positions give no bounds the comparison could trust.
    if (!std::isfinite(minY) || !std::isfinite(maxY)) {
        signature.bounds = all;
        return signature;
    }
    // Clamping comes before the cast, as converting a float outside int's range is undefined. The
    // margin of 2 keeps bounds wholly above or below the target empty after the intersection.
    auto row = [&](float y) { return static_cast<int>(std::clamp(y, -2.0f, target.height + 2.0f)); };
    // In a tall enough target, y from 10.3 to 12.6 gives rows {9, 14}.
    signature.bounds = Intersect({row(std::floor(minY)) - 1, row(std::ceil(maxY)) + 1}, all);
    return signature;
}

RasterRows FrameMemory::Changed(std::span<const DrawCommand* const> commands, const Target& target) {
    m_Next.clear();
    for (const DrawCommand* command : commands) m_Next.push_back(Sign(*command, target));
    const bool same = m_Known && target.texture == m_Target.texture && target.version == m_Target.version &&
                      target.width == m_Target.width && target.height == m_Target.height &&
                      target.viewport == m_Target.viewport && target.clear == m_Target.clear;
    m_Target = target;
    m_Known = false;
    // Swapped even when everything is redrawn, so the next frame has this one's signatures to
    // compare with.
    std::swap(m_Last, m_Next);
    if (!same) return target.viewport;

    // m_Last now holds this frame, m_Next the one before. Commands in the same places at both ends
    // are kept; whatever lies between, before and now, is drawn again.
    std::size_t head = 0;
    const std::size_t both = std::min(m_Last.size(), m_Next.size());
    while (head < both && m_Last[head] == m_Next[head]) ++head;
    // The tail stops short of the head so that no command counts twice: going from A A to A A A
    // gives head 2 and tail 0, leaving one A to redraw.
    std::size_t tail = 0;
    while (tail < both - head && m_Last[m_Last.size() - 1 - tail] == m_Next[m_Next.size() - 1 - tail]) ++tail;
    RasterRows changed;
    // Old bounds matter as much as new ones, since a command that left must be cleared away. A B C
    // turned into A D C redraws the rows of B and D.
    for (std::size_t i = head; i + tail < m_Last.size(); ++i) changed = Union(changed, m_Last[i].bounds);
    for (std::size_t i = head; i + tail < m_Next.size(); ++i) changed = Union(changed, m_Next[i].bounds);
    return Intersect(changed, target.viewport);
}

void FrameMemory::Drawn(std::uint64_t version) {
    m_Target.version = version;
    m_Known = true;
}

}  // namespace engine

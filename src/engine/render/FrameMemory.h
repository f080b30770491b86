#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

namespace engine {

// What a camera last drew into its target: a signature and the pixel bounds of each command. While
// the target still holds that picture, a frame needs to draw again only where commands came, went
// or changed (a part filled with a new colour redraws the rows of that part, not the page).
class FrameMemory {
public:
    // The target as the frame finds it: which texture, its pixel version, and how it is cleared.
    struct Target {
        int texture = 0;  // instance id
        std::uint64_t version = 0;
        int width = 0, height = 0;
        RasterRows viewport;  // the rows the camera clears and draws
        Color32 clear;
    };

    // The rows to clear and draw again: all the viewport's unless the target still holds the last
    // frame drawn with the same viewport and clear colour.
    RasterRows Changed(std::span<const DrawCommand* const> commands, const Target& target);
    // After the frame was drawn, with the version its drawing gave the target.
    void Drawn(std::uint64_t version);
    // The next frame draws everything.
    void Forget() { m_Known = false; }

private:
    struct Signature {
        std::uint64_t hash = 0;
        RasterRows bounds;
        bool operator==(const Signature&) const = default;
    };
    static Signature Sign(const DrawCommand& command, const Target& target);

    std::vector<Signature> m_Last, m_Next;
    Target m_Target;
    bool m_Known = false;
};

}  // namespace engine

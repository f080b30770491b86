#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Draw commands rebuilt every frame into storage kept from frame to frame: Clear keeps the
// commands and their vertex buffers for the next frame, so a steady scene builds its commands
// without allocating.
class DrawBuffer {
public:
    // A command with no polygons, texture or clip at the end; valid until the next Add.
    DrawCommand& Add();
    // Drops the last command (one that came out empty).
    void RemoveLast();
    void Clear() { m_Size = 0; }

    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    DrawCommand& operator[](std::size_t i) { return m_Commands[i]; }
    const DrawCommand& operator[](std::size_t i) const { return m_Commands[i]; }
    DrawCommand* begin() { return m_Commands.data(); }
    DrawCommand* end() { return m_Commands.data() + m_Size; }
    const DrawCommand* begin() const { return m_Commands.data(); }
    const DrawCommand* end() const { return m_Commands.data() + m_Size; }

private:
    std::vector<DrawCommand> m_Commands;  // the first m_Size are in use, the rest wait for reuse
    std::size_t m_Size = 0;
};

}  // namespace engine

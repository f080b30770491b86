/*
 * Hands out commands by moving a count over kept storage, which grows only when full.
 */
#include "engine/render/DrawBuffer.h"

namespace engine {

DrawCommand& DrawBuffer::Add() {
    if (m_Size == m_Commands.size()) m_Commands.emplace_back();
    DrawCommand& command = m_Commands[m_Size++];
    command.Reset();
    return command;
}

void DrawBuffer::RemoveLast() {
    if (m_Size > 0) --m_Size;
}

}  // namespace engine

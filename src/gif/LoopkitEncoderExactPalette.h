#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A frame's own colours as a palette, numbered in order of first appearance, while they fit in
// `room` entries: the GIF writer's lossless alternative to learning a palette. The colours are
// written into `table` (emptied first, its memory kept) as the file's table bytes, three per entry.
class LoopkitEncoderExactPalette {
public:
    LoopkitEncoderExactPalette(int room, std::vector<std::uint8_t>& table) : m_Room(room), m_Table(table) {
        m_Table.clear();
        m_Table.reserve(3 * 256);
    }

    // The index of the colour (0xRRGGBB), given a new one when it is first seen; -1 when it is new
    // and the palette is full.
    int IndexOf(std::uint32_t rgb) {
        const std::uint32_t key = rgb + 1;
        std::uint32_t slot = (key * 2654435761u) >> (32 - kSlotBits);
        while (m_Keys[slot] != 0) {
            if (m_Keys[slot] == key) return m_Values[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
        if (m_Count == m_Room) return -1;
        m_Keys[slot] = key;
        m_Values[slot] = static_cast<std::uint8_t>(m_Count);
        m_Table.insert(m_Table.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb)});
        return m_Count++;
    }

    int Count() const { return m_Count; }

    // The fewest bits (at least 1) a table needs to hold the index highestIndex.
    static int Depth(int highestIndex) {
        int depth = 1;
        while ((1 << depth) <= highestIndex) ++depth;
        return depth;
    }

private:
    // Open addressing over colour plus one (0 marks a free slot), at most a quarter full.
    static constexpr int kSlotBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;

    int m_Room;
    int m_Count = 0;
    std::array<std::uint32_t, kSlots> m_Keys{};
    std::array<std::uint8_t, kSlots> m_Values{};
    std::vector<std::uint8_t>& m_Table;
};

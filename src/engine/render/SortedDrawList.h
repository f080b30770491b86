#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawBuffer.h"

namespace engine {

// What a camera draws in one frame: groups of commands (one renderer or canvas each) with the keys
// they are sorted by: sorting layer, then order in the layer, then far before near, ties in the
// order the groups came. Storage is kept from frame to frame.
class SortedDrawList {
public:
    // Starts a group; the commands added to the returned buffer until the next Begin belong to it.
    DrawBuffer& Begin(int sortingLayer, int sortingOrder, float distance);
    void Clear();

    // Every command of every group, in drawing order.
    void Sorted(std::vector<DrawCommand*>& out);

private:
    struct Group {
        int sortingLayer;
        int sortingOrder;
        float distance;
        std::size_t sequence;
        std::size_t first, end;  // its commands in m_Commands
    };
    void CloseGroup();

    DrawBuffer m_Commands;
    std::vector<Group> m_Groups;
};

}  // namespace engine

/*
 * Gathers the commands of all groups in one buffer and sorts only the group records, each an index
 * range into it. A group's end is filled in when the next Begin or Sorted closes it. After Sorted,
 * Clear must come before another Begin, because CloseGroup extends whichever group is last and
 * sorting has moved them.
 */
#include "engine/render/SortedDrawList.h"

#include <algorithm>

namespace engine {

DrawBuffer& SortedDrawList::Begin(int sortingLayer, int sortingOrder, float distance) {
    CloseGroup();
    const std::size_t first = m_Commands.size();
    m_Groups.push_back({sortingLayer, sortingOrder, distance, m_Groups.size(), first, first});
    return m_Commands;
}

void SortedDrawList::Clear() {
    m_Commands.Clear();
    m_Groups.clear();
}

void SortedDrawList::CloseGroup() {
    if (!m_Groups.empty()) m_Groups.back().end = m_Commands.size();
}

void SortedDrawList::Sorted(std::vector<DrawCommand*>& out) {
    CloseGroup();
    // The sequence settles ties, so the in-place sort keeps the order groups came in.
    std::sort(m_Groups.begin(), m_Groups.end(), [](const Group& a, const Group& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance > b.distance) return true;
        if (b.distance > a.distance) return false;
        return a.sequence < b.sequence;
    });
    out.clear();
    // The pointers handed out lead into m_Commands, so they last no longer than its commands.
    for (const Group& group : m_Groups) {
        for (std::size_t i = group.first; i < group.end; ++i) out.push_back(&m_Commands[i]);
    }
}

}  // namespace engine

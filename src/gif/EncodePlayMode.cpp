/*
 * Fills a list with 0 to count - 1 and reorders it by mode; a negative count gives an empty list.
 */
#include "gif/EncodePlayMode.h"

#include <algorithm>
#include <numeric>

std::vector<int> PlayOrder(int count, EncodePlayMode mode) {
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    switch (mode) {
        case EncodePlayMode::Reverse: std::reverse(order.begin(), order.end()); break;
        case EncodePlayMode::PingPong: {
            // Copied out first, because insert may not take iterators into the vector it grows.
            const std::vector<int> back(order.rbegin(), order.rend());
            order.insert(order.end(), back.begin(), back.end());
            break;
        }
        case EncodePlayMode::Normal: break;
    }
    return order;
}

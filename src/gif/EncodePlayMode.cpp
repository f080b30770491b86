#include "gif/EncodePlayMode.h"

#include <algorithm>
#include <iterator>

void ApplyPlayOrder(std::vector<Frame>& frames, EncodePlayMode mode) {
    switch (mode) {
        case EncodePlayMode::Reverse: std::reverse(frames.begin(), frames.end()); break;
        case EncodePlayMode::PingPong: {
            std::vector<Frame> back(frames.rbegin(), frames.rend());
            frames.insert(frames.end(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
            break;
        }
        case EncodePlayMode::Normal: break;
    }
}

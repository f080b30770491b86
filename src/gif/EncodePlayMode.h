#pragma once

#include <vector>

// The frame order a GIF is written in. The recorder component and the textures-to-GIF converter
// share it (LoopkitRecorderComponent::EncodePlayMode names this type).
enum class EncodePlayMode { Normal = 0, Reverse = 1, PingPong = 2 };

// The file's frames as indices into count pictures, in the order of mode. PingPong appends them
// reversed, 0 ... n-1 n-1 ... 0, so the last picture shows twice at the turn and the first twice
// across the loop seam.
std::vector<int> PlayOrder(int count, EncodePlayMode mode);

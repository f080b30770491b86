#pragma once

#include <vector>

#include "gif/Frame.h"

// The frame order a GIF is written in. The recorder component and the textures-to-GIF converter
// share it (LoopkitRecorderComponent::EncodePlayMode names this type).
enum class EncodePlayMode { Normal = 0, Reverse = 1, PingPong = 2 };

// Puts frames into the order of mode. PingPong appends them reversed, F0 ... Fn-1 Fn-1 ... F0, so
// the last picture shows twice at the turn and the first twice across the loop seam.
void ApplyPlayOrder(std::vector<Frame>& frames, EncodePlayMode mode);

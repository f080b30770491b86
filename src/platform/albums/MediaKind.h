#pragma once

namespace platform {

// What a gallery item or a pick is.
enum class MediaKind { Image = 0, Video = 1, Audio = 2 };

const char* ToString(MediaKind kind);

}  // namespace platform

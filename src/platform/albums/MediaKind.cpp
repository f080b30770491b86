/*
 * Maps each media kind to a lower-case word; a value outside the enum gives "unknown".
 */
#include "platform/albums/MediaKind.h"

namespace platform {

const char* ToString(MediaKind kind) {
    switch (kind) {
        case MediaKind::Image: return "image";
        case MediaKind::Video: return "video";
        case MediaKind::Audio: return "audio";
    }
    return "unknown";
}

}  // namespace platform

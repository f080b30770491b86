#pragma once

namespace engine {

// Whether a layer (0..31) is one of the bits of a mask.
inline bool InLayerMask(int layer, int mask) {
    return layer >= 0 && layer <= 31 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

}  // namespace engine

#pragma once

#include <vector>

#include "design/drawing/DrawingContents.h"

namespace Nimbo::Vellic::Logic {

// The page contents of the process, one per page in page order. The entries read absent once
// their objects died with the screen that held them; the next board then makes them again.
struct Area {
    static inline std::vector<engine::Ref<DrawingContents>> shapesDrawingContents;
};

}  // namespace Nimbo::Vellic::Logic

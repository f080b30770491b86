#include "design/drawing/DrawingContents.h"

namespace Nimbo::Vellic::Logic {

int DrawingContents::RaiseSortingOrder() {
    ++currentSortingOrder;
    if (currentSortingOrder <= lastPartSortingOrder) currentSortingOrder = lastPartSortingOrder + 1;
    return currentSortingOrder;
}

}  // namespace Nimbo::Vellic::Logic

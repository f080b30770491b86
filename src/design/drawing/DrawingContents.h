#pragma once

#include <map>
#include <string>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"

namespace Nimbo::Vellic::Logic {

// What one page has painted, beside the page's history on its contents object: the stored colour
// and paint order of every fillable part, the order of the newest stroke or stamp and of the most
// recently filled part.
class DrawingContents : public engine::Behaviour {
public:
    std::map<std::string, engine::Color> shapePartsColors;
    std::map<std::string, int> shapePartsSortingOrder;
    int currentSortingOrder = 0;
    int lastPartSortingOrder = 0;

    // The order of a new stroke or stamp: above the newest one and above the last fill.
    int RaiseSortingOrder();
};

}  // namespace Nimbo::Vellic::Logic

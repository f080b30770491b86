#include "design/DesignTemplates.h"

#include "design/DFreeTransformHandler.h"
#include "design/SimpleImageEdit.h"

namespace DesignTemplates {

void RegisterAll() {
    DFreeTransformHandler::RegisterTemplate();
    SimpleImageEdit::RegisterTemplate();
}

}  // namespace DesignTemplates

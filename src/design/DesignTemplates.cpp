/*
 * Calls the template registration of three design classes in turn; it creates no objects itself.
 */
#include "design/DesignTemplates.h"

#include "design/DFreeTransformHandler.h"
#include "design/SimpleImageEdit.h"
#include "design/toolbar/DesignToolbar.h"

namespace DesignTemplates {

void RegisterAll() {
    DFreeTransformHandler::RegisterTemplate();
    SimpleImageEdit::RegisterTemplate();
    DesignToolbar::RegisterTemplates();
}

}  // namespace DesignTemplates

#include "design/DesignTemplates.h"

#include "design/SimpleImageEdit.h"

namespace DesignTemplates {

void RegisterAll() {
    SimpleImageEdit::RegisterTemplate();
}

}  // namespace DesignTemplates

#include "ui/templates/UITemplates.h"

#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/PresetAnimation/PresetAnimation.h"

void UITemplates::RegisterAll() {
    DBlockLayer::RegisterTemplate();
    DBubbleMessage::RegisterTemplate();
    DDialog::RegisterTemplates();
    PresetAnimation::RegisterTemplate();
    ResourcesManager::PrefabLoader::RegisterMinimalTemplates();
}

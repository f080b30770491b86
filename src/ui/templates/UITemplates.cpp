/*
 * Has each toolkit class register its own template, then lets the prefab loader cover the paths
 * that remain.
 */
#include "ui/templates/UITemplates.h"

#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DButtonMenuDynamic.h"
#include "ui/DDialog.h"
#include "ui/DImageItemScrollView.h"
#include "ui/DebugConsolePanel.h"
#include "ui/LanguagePanel.h"
#include "ui/PresetAnimation/PresetAnimation.h"

void UITemplates::RegisterAll() {
    DBlockLayer::RegisterTemplate();
    DBubbleMessage::RegisterTemplate();
    DDialog::RegisterTemplates();
    DButtonMenuDynamic::RegisterTemplate();
    LanguagePanel::RegisterTemplate();
    DImageItemScrollView::RegisterTemplate();
    DebugConsolePanel::RegisterTemplate();
    PresetAnimation::RegisterTemplate();
    // Stays last: it serves paths that have no template yet, so the calls above must have claimed
    // theirs.
    ResourcesManager::PrefabLoader::RegisterMinimalTemplates();
}

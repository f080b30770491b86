/*
 * Registers the templates, then gives the configuration and debug managers the functions they call
 * back later, so that labels, toggles, the console and announcements follow the managers' events.
 */
#include "ui/UIToolkit.h"

#include "foundation/DebugManager.h"
#include "foundation/network/ConfigurationManager.h"
#include "ui/DLabel.h"
#include "ui/DToggle.h"
#include "ui/DebugConsolePanel.h"
#include "ui/announce/Announcements.h"
#include "ui/templates/UITemplates.h"

void UIToolkit::Initialize() {
    UITemplates::RegisterAll();
    ConfigurationManager::relabelAll = [] {
        DLabel::SetAllLocaleText();
        DToggle::SetAllLocaleText();
    };
    DebugManager::ConsoleFactory(&DebugConsolePanel::CreateConsole);
    ConfigurationManager::onShowDailyLoginMessage = &Announcements::ShowDailyLoginMessage;
}

/*
 * Gives each of the panel's link buttons its title and address, and chooses a store title that
 * falls back to the product name.
 */
#include "app/settings/SettingPanelLinks.h"

#include "app/settings/LenscoreSettingPanel.h"
#include "app/shell/SafeLink.h"
#include "engine/Application.h"
#include "foundation/Common.h"
#include "foundation/Config.h"

namespace SettingPanelLinks {

void Fill(LenscoreSettingPanel& panel, const std::string& storeTitle) {
    // The first argument is the button's index, counted from the left.
    panel.SetButtonAds(0, "Development Assets", Config_Lumora::MakerAssetPageUrl);
    panel.SetButtonAds(1, storeTitle, SafeLink::StorePageUrl());
    panel.SetButtonAds(2, "Drovane Studio", Config_Lumora::MakerHomePageUrl);
}

std::string PromotedStoreTitle() {
    const std::string title = Common::AppPromote::Instance().GooglePlayUrlTitle();
    return title.empty() ? engine::Application::ProductName() : title;
}

}  // namespace SettingPanelLinks

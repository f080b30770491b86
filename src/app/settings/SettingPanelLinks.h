#pragma once

#include <string>

class LenscoreSettingPanel;

// The settings panel's three link buttons as both screens fill them: the maker's asset page, the
// store page under storeTitle, and the maker's web site.
namespace SettingPanelLinks {

void Fill(LenscoreSettingPanel& panel, const std::string& storeTitle);
// The store title of the promotion settings, else the app's name.
std::string PromotedStoreTitle();

}  // namespace SettingPanelLinks

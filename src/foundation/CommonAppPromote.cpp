/*
 * Stores the promotion links and their titles in the settings store, one key per property. A
 * getter passes its key on together with a constant from Config_Lumora as the default, and the
 * matching setter writes the same key, so the two strings must stay identical or a written value
 * is no longer found. The methods here keep no copy of a value in the object; a getter goes back
 * to the store on each call.
 */
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "platform/SettingsStore.h"

namespace {

std::string Read(const char* key, const char* defaultValue) {
    return platform::SettingsStore::Instance().GetString(key, defaultValue);
}

void Write(const char* key, const std::string& value) { platform::SettingsStore::Instance().SetString(key, value); }

}  // namespace

// The static is built on the first call, which C++ guarantees to happen once even when threads
// race for it.
Common::AppPromote& Common::AppPromote::Instance() {
    static AppPromote instance;
    return instance;
}

std::string Common::AppPromote::MainPageUrl() const { return Read("AppPro_MainPageUrl", Config_Lumora::MakerHomePageUrl); }
void Common::AppPromote::MainPageUrl(const std::string& value) { Write("AppPro_MainPageUrl", value); }
std::string Common::AppPromote::AppPageUrl() const { return Read("AppPro_AppPageUrl", Config_Lumora::MakerAppPageUrl); }
void Common::AppPromote::AppPageUrl(const std::string& value) { Write("AppPro_AppPageUrl", value); }
std::string Common::AppPromote::GooglePlayUrl() const {
    return Read("AppPro_GooglePlayUrl", Config_Lumora::MakerHomePageUrl);
}
void Common::AppPromote::GooglePlayUrl(const std::string& value) { Write("AppPro_GooglePlayUrl", value); }
std::string Common::AppPromote::GooglePlayUrlTitle() const {
    return Read("AppPro_GooglePlayUrlTitle", Config_Lumora::MakerName);
}
void Common::AppPromote::GooglePlayUrlTitle(const std::string& value) { Write("AppPro_GooglePlayUrlTitle", value); }
std::string Common::AppPromote::AppStoreUrl() const { return Read("AppPro_AppStoreUrl", Config_Lumora::MakerHomePageUrl); }
void Common::AppPromote::AppStoreUrl(const std::string& value) { Write("AppPro_AppStoreUrl", value); }
std::string Common::AppPromote::AppStoreUrlTitle() const {
    return Read("AppPro_AppStoreUrlTitle", Config_Lumora::MakerName);
}
void Common::AppPromote::AppStoreUrlTitle(const std::string& value) { Write("AppPro_AppStoreUrlTitle", value); }

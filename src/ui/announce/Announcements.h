#pragma once

#include <functional>
#include <string>

class ConfigurationManager;

// The dialogs that the configuration manager shows from what it has loaded: a tip on a screen's
// request, the daily announcement and, in its place while the configuration table requires a newer
// app, the update prompt that only leads to the store page or out of the app. Dialogs go under the
// top canvas, with texts from the label dictionary. The toolkit's start-up makes the manager's
// daily check show them.
class Announcements {
public:
    using Action = std::function<void()>;

    Announcements() = delete;

    // One tip: the one under tipsKey, else one at random. onExit runs when the dialog closes, or at
    // once when no dialog can show. An extra button, when given a title and an action, comes first.
    static void ShowTips(ConfigurationManager& manager, const std::string& dialogTitle = "", Action onExit = {},
                         const std::string& tipsKey = "", const std::string& extraButtonTitle = "",
                         Action onExtraButtonClick = {});
    // At most once per day: the announcement, then the manager's daily-check action as it closes
    // (at once when there is no announcement). A required update shows the update prompt instead,
    // every time, and the day counts as unchecked.
    static void ShowDailyLoginMessage(ConfigurationManager& manager, const std::string& dialogTitle = "");
    // The update prompt over an opaque mask that stays until the app quits.
    static void ShowForceUpdate(ConfigurationManager& manager);
    // Quits the app half a second later.
    static void _QuitApp(ConfigurationManager& manager);
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

// The app's about dialog, and the way to its web page, its store page and support mail. The web
// and store links come from the promotion links, which the remote configuration may replace (then
// only https addresses are taken).
class AboutDrovane : public engine::Behaviour {
public:
    // Parent of the dialog.
    engine::Ref<engine::Transform> compoonentLayerT;
    std::string supportEmailAddress = "support@drovane.com";

    // Title, message and buttons: details (product and version, store page) or the short form
    // (support mail).
    void ShowOfficialWebsiteDialog(bool showDetails = false);
    // Opens the store page.
    void ShowRateUsDialog();
    // Local notifications are not offered; kept for the screens that call it.
    void SetLocalNotification(const std::string& title, const std::string& message, int seconds) {}
};

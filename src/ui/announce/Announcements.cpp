/*
 * Builds the tip, daily announcement and update dialogs from the configuration manager's tables.
 * Tips and announcements share one path: choose an entry, check that it has its cells, create the
 * dialog, fill in the texts, add buttons that depend on the address cell, set the close action and
 * show it. Where that path ends without a dialog, the follow-up action runs at once instead. The
 * daily check gives way to the update prompt while the manager's flag asks for it.
 */
#include "ui/announce/Announcements.h"

#include <iterator>
#include <random>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "foundation/Common.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"
#include "foundation/network/ConfigurationManager.h"
#include "platform/UrlOpener.h"
#include "platform/http/Url.h"
#include "ui/DBlockLayer.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"
#include "ui/announce/AnnouncementText.h"

namespace {

using Entry = std::vector<std::string>;
// Positions of the cells within an entry; Complete must have accepted the entry before they are
// used as indexes.
constexpr std::size_t kTitle = 2, kBody = 3, kAddress = 4;

// Gives 0 to count - 1, so 3 yields 0, 1 or 2. The count must not be 0, because count - 1 would
// wrap round to the largest size_t; both callers rule out an empty table first.
std::size_t RandomIndex(std::size_t count) {
    thread_local std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// Null, logged, when the screen has no top canvas or the template is missing: then nothing can
// show and the caller's follow-up runs at once, so no flow waits for a dialog that never comes.
DDialog* CreateDialog() {
    DTopCanvas* top = DTopCanvas::Instance();
    if (!top) {
        engine::Debug::LogWarning("[CSVManager] no top canvas to show a dialog on");
        return nullptr;
    }
    return DDialog::Create(top->transform());
}

// The entry's title in its colour above its body, each in the user's language.
void SetupEntry(DDialog& dialog, const std::string& dialogTitle, const Entry& entry, engine::Color titleColor,
                AnnouncementText::Cell cell) {
    const DPlayerPref::Language language = DPlayerPref::UserLanguage();
    const std::string title = AnnouncementText::Piece(entry[kTitle], language, cell);
    const std::string body = AnnouncementText::Piece(entry[kBody], language, cell);
    dialog.Setup(dialogTitle, Common::ColorText(title, titleColor) + "\n\n" + body, engine::TextAnchor::UpperLeft);
}

// The address comes from a downloaded table: only a web page may open from it.
void OpenTableLink(const std::string& address) {
    if (platform::Url::IsWeb(address))
        platform::UrlOpener::Current()->Open(address);
    else
        engine::Debug::LogWarning("[Announcements] Not a web address, not opened: " + address);
}

// An address cell of "NA" means there is nothing to open, so one plain Ok button is enough; other
// addresses get Go and Cancel.
void AddAddressButtons(DDialog& dialog, const std::string& address) {
    if (address == "NA") {
        dialog.AddButton(Locale::t("LABEL_Ok"));
        return;
    }
    // The address is captured by copy because the click comes long after the caller's reference to
    // the entry has gone.
    dialog.AddButton(Locale::t("LABEL_Go"), DButton::Action([address](DButton*) { OpenTableLink(address); }),
                     DButton::ButtonState::Highlighted);
    dialog.AddButton(Locale::t("LABEL_Cancel"));
}

bool Complete(const Entry& entry) {
    // kAddress is the highest index read, so five cells pass and four fail.
    if (entry.size() > kAddress) return true;
    engine::Debug::LogError("[CSVManager] a tip or announcement entry lacks its texts");
    return false;
}

}  // namespace

void Announcements::ShowTips(ConfigurationManager& manager, const std::string& dialogTitle, Action onExit,
                             const std::string& tipsKey, const std::string& extraButtonTitle,
                             Action onExtraButtonClick) {
    const ConfigTable::Entries& tips = manager.tipsDict;
    if (tips.empty()) {
        engine::Debug::Log("tipsDict is null or empty.");
        if (onExit) onExit();
        return;
    }
    auto tip = tipsKey.empty() ? tips.end() : tips.find(tipsKey);
    // An empty key and a key that the table lacks both end up here. The map has no access by
    // position, so the iterator is stepped forward from the beginning.
    if (tip == tips.end()) tip = std::next(tips.begin(), static_cast<std::ptrdiff_t>(RandomIndex(tips.size())));
    const Entry& entry = tip->second;
    // Stays null both for an entry with too few cells and when no dialog can be created, so one
    // branch below handles both and onExit still runs.
    DDialog* dialog = nullptr;
    if (Complete(entry)) {
        DebugManager::Log(entry[kAddress]);
        dialog = CreateDialog();
    }
    if (!dialog) {
        if (onExit) onExit();
        return;
    }
    SetupEntry(*dialog, dialogTitle, entry, Common::GetCommonColor(Common::CommonColorEnum::Green),
               AnnouncementText::Cell::Tip);
    // Added before the address buttons to come first; a title without an action, or the reverse,
    // adds nothing.
    if (!extraButtonTitle.empty() && onExtraButtonClick)
        dialog->AddButton(extraButtonTitle, DButton::Action([onExtraButtonClick](DButton*) { onExtraButtonClick(); }));
    AddAddressButtons(*dialog, entry[kAddress]);
    dialog->SetOnCloseAction(std::move(onExit));
    dialog->Show();
}

void Announcements::ShowDailyLoginMessage(ConfigurationManager& manager, const std::string& dialogTitle) {
    // Tested before the time stamp is read or written, so the prompt does not use up the day's
    // announcement.
    if (manager._showForceUpdate) {
        ShowForceUpdate(manager);
        return;
    }
    const int now = Common::TimeStampNow();
    // On this path the daily-check action does not run either.
    if (AnnouncementText::HandledToday(DPlayerPref::MessageAnnouncementTimestamp(), now)) return;
    // Written before a message is looked for, so a day without a usable message counts as handled
    // too.
    DPlayerPref::MessageAnnouncementTimestamp(now);

    // The action is read when the check ends: a screen may hand over its action meanwhile.
    engine::Ref<ConfigurationManager> owner(&manager);
    // Goes through the reference and not the manager parameter because it may run only when the
    // dialog closes, by which time the manager may be gone.
    auto dailyChecked = [owner] {
        if (owner && owner->_onDailyUpdateChecking) owner->_onDailyUpdateChecking();
    };
    const ConfigTable::Entries& messages = manager.messageDict;
    // Keys are expected to be numbered from 0 without gaps: with three messages it looks for
    // MESSAGE_0, MESSAGE_1 or MESSAGE_2. A key that is not found is treated like an empty table.
    auto message = messages.empty() ? messages.end()
                                    : messages.find("MESSAGE_" + std::to_string(RandomIndex(messages.size())));
    DDialog* dialog = message != messages.end() && Complete(message->second) ? CreateDialog() : nullptr;
    if (!dialog) {
        dailyChecked();
        return;
    }
    const Entry& entry = message->second;
    SetupEntry(*dialog, dialogTitle, entry, Common::GetCommonColor(Common::CommonColorEnum::LightYellow),
               AnnouncementText::Cell::Announcement);
    AddAddressButtons(*dialog, entry[kAddress]);
    dialog->SetOnCloseAction(dailyChecked);
    dialog->Show();
}

void Announcements::ShowForceUpdate(ConfigurationManager& manager) {
    DTopCanvas* top = DTopCanvas::Instance();
    if (!top) {
        engine::Debug::LogWarning("[CSVManager] no top canvas to show the update prompt on");
        return;
    }
    DBlockLayer::CreateScreenBlockingMask(top->transform(), engine::Color(0.083f, 0.083f, 0.083f, 1.0f));
    DDialog* dialog = DDialog::Create(top->transform());
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_32"), Locale::t("LABEL_33"), engine::TextAnchor::UpperLeft);
    // Both button actions run later, so they hold this reference and test it before using the
    // manager.
    engine::Ref<ConfigurationManager> owner(&manager);
    // The prompt closes with its button; while the update is still required, a new one takes its place.
    dialog->AddButton(Locale::t("LABEL_Ok"), DButton::Action([owner](DButton*) {
                          OpenTableLink(Common::AppPromote::Instance().GooglePlayUrl());
                          if (owner && owner->_showForceUpdate) ShowForceUpdate(*owner);
                      }),
                      DButton::ButtonState::Highlighted);
    // Without the manager there is nothing to run the delayed quit, so the app then quits
    // directly.
    dialog->AddButton(Locale::t("LABEL_No"), DButton::Action([owner](DButton*) {
        if (owner)
            _QuitApp(*owner);
        else
            engine::Application::Quit();
    }));
    dialog->Show();
}

void Announcements::_QuitApp(ConfigurationManager& manager) {
    // The delay runs on the manager's Invoke, so the manager is needed until it has elapsed.
    manager.Invoke("_QuitApp", [] { engine::Application::Quit(); }, 0.5f);
}

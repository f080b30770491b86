/*
 * Puts together the about dialog and links its buttons to the web page, the store page and support
 * mail. Both forms share the visit and back buttons and differ in their text and middle button.
 * The dialog hangs under the component layer, and when none can be created nothing is shown.
 */
#include "app/about/AboutDrovane.h"

#include "app/shell/SafeLink.h"
#include "engine/Application.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "ui/DDialog.h"

void AboutDrovane::ShowOfficialWebsiteDialog(bool showDetails) {
    const std::string product = engine::Application::ProductName();
    std::string title, message;
    if (showDetails) {
        title = Locale::t("LABEL_10");
        message = Locale::t("LABEL_12") + "\n\n" + product + " v" + engine::Application::Version() + "\n" +
                  Locale::t("LABEL_31");
    } else {
        title = Locale::t("LABEL_9");
        message = Locale::t("LABEL_13");
    }
    DDialog* dialog = DDialog::Create(compoonentLayerT.Get());
    if (!dialog) return;
    dialog->Setup(title, message, engine::TextAnchor::UpperLeft);
    dialog->AddButton(Locale::t("LABEL_Visit"), [](DButton*) { SafeLink::Open(SafeLink::MainPageUrl()); });
    // The dialog may outlast this component, so the store button checks the reference first.
    engine::Ref<AboutDrovane> self(this);
    if (showDetails) {
        dialog->AddButton(Locale::t("LABEL_11"), [self](DButton*) {
            if (self) self->ShowRateUsDialog();
        });
    } else {
        // Address and product are copied into the action, which then needs nothing from this
        // component when tapped.
        const std::string address = supportEmailAddress;
        dialog->AddButton(Locale::t("LABEL_72"), [address, product](DButton*) {
            Common::SendEmailUsingOpenUrl(address, "Support: " + product);
        });
    }
    dialog->AddButton(Locale::t("LABEL_Back"));
    dialog->Show();
}

void AboutDrovane::ShowRateUsDialog() { SafeLink::Open(SafeLink::StorePageUrl()); }

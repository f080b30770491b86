#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/InputScript.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "platform/RecordingUrlOpener.h"
#include "ui/DDialog.h"
#include "ui/DialogTestScene.h"

namespace announcetest {

// A phone screen with its top canvas and a configuration manager on the bundled labels, offline
// unless given the configuration table's address; opened addresses are recorded.
struct AnnouncementScene : uitest::DialogScene {
    explicit AnnouncementScene(const std::string& loginDataUrl = "") : uitest::DialogScene(360, 640) {
        platform::UrlOpener::Use(opener);
        engine::BuildScope build;
        manager = engine::New<engine::GameObject>("[CSV_Manager]")->AddComponent<CSVManager>();
        manager->m_LoginDataUrl = loginDataUrl;
        manager->m_AppVersionText = "3.5";
        manager->m_AppNameLabel = "LABEL_AppName";
    }
    ~AnnouncementScene() {
        platform::UrlOpener::Use(nullptr);
        engine::Application::ResetQuit();
    }

    // The dialog shown last, or null.
    static DDialog* Shown() {
        for (auto it = DDialogManager::dDialogs.rbegin(); it != DDialogManager::dDialogs.rend(); ++it)
            if (auto* dialog = dynamic_cast<DDialog*>(it->Get())) return dialog;
        return nullptr;
    }
    static std::vector<std::string> Buttons(const DDialog* dialog) {
        std::vector<std::string> titles;
        for (const auto& button : dialog->buttons) titles.push_back(button->title->text());
        return titles;
    }
    static bool Highlighted(const DButton* button) {
        return button->background->color() == button->backgroundStateColors.HighlightedColor;
    }
    // Taps the button once the dialog has scaled in, then runs `after` seconds (the dialog's close).
    void Press(const DButton* button, float after = 0.5f) {
        host.RunFor(0.3f);
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(button->transform())->GetWorldCorners(corners);
        engine::InputScript::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        host.RunFor(after);
    }

    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    CSVManager* manager = nullptr;
};

inline std::string Coloured(const std::string& title, Common::CommonColorEnum colour) {
    return Common::ColorText(title, Common::GetCommonColor(colour));
}

}  // namespace announcetest

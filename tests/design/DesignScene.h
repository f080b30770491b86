#pragma once

#include "design/DesignTemplates.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "engine/input/InputScript.h"
#include "ui/DButton.h"
#include "ui/DialogTestScene.h"

namespace designtest {

// The reference phone screen with the toolkit's and the design editor's templates and the few
// labels the editor's questions use.
struct DesignScene : uitest::DialogScene {
    DesignScene() : uitest::DialogScene(1080, 1920) {
        DesignTemplates::RegisterAll();
        Locale::labelDict = {{"LABEL_91", {"Reset?", "Reset?", "Reset?"}},
                             {"LABEL_118", {"Back?", "Back?", "Back?"}},
                             {"LABEL_Yes", {"Yes", "Yes", "Yes"}},
                             {"LABEL_No", {"No", "No", "No"}}};
        DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
    }
    ~DesignScene() { Locale::labelDict.clear(); }

    // Taps the middle of a UI object and lets the tap and what it starts play out.
    void Tap(engine::Component* target, float seconds = 0.5f) {
        engine::InputScript::Tap(Centre(target));
        host.RunFor(seconds);
    }
    static engine::Vector2 Centre(engine::Component* target) {
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(target->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

}  // namespace designtest

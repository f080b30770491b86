#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DebugConsoleRing.h"
#include "foundation/DebugConsoleSink.h"

// The on-screen rows of the developer log: a panel of text rows over every screen, shown and
// hidden by its on/off button, that DebugManager writes into. Kept alive across screen changes.
class DebugConsolePanel : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> canvasRectT;
    engine::Ref<engine::Button> btn_OnOff;
    engine::Ref<engine::Transform> panelT;
    std::vector<engine::Ref<engine::Text>> _debugTexts;
    bool _isShow = false;

    // The console made from its template, registered with DebugManager; DebugManager's factory.
    static std::shared_ptr<DebugConsoleSink> CreateConsole();
    // Takes the app's version as the line filter, survives screen changes, gathers the rows.
    void Setup();
    void ButtonOnOffPressed();
    // A row's whole line in a dialog under the console's canvas.
    void ShowTextInDialog(engine::Text* uiText);
    void WriteRow(const std::string& line, int rowIndex);

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    std::unique_ptr<DebugConsoleRing> m_Ring;
};

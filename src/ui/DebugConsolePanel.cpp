/*
 * Shows debug lines in a fixed set of text rows that a button can show or hide. DebugManager
 * reaches the panel through a PanelSink, which forwards each line to WriteRow; the ring there
 * picks the row and its text. Setup must run first, because it collects the rows and creates the
 * ring. RegisterTemplate registers the builder of the prefab that CreateConsole loads.
 */
#include "ui/DebugConsolePanel.h"

#include <charconv>

#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "foundation/DebugManager.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DDialog.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;

namespace {

// DebugManager's view of a console panel; absent once the panel's object is gone.
class PanelSink : public DebugConsoleSink {
public:
    explicit PanelSink(DebugConsolePanel* panel) : m_Panel(panel) {}
    bool Alive() const override { return static_cast<bool>(m_Panel); }
    void WriteRow(const std::string& line, int rowIndex) override {
        // The sink is shared and may outlive the panel, so each call checks the reference and does
        // nothing once the panel is gone.
        if (m_Panel) m_Panel->WriteRow(line, rowIndex);
    }
    void Dismiss() override {
        if (m_Panel) engine::Object::Destroy(m_Panel->gameObject());
    }

private:
    engine::Ref<DebugConsolePanel> m_Panel;
};

}  // namespace

std::shared_ptr<DebugConsoleSink> DebugConsolePanel::CreateConsole() {
    auto* panel = PrefabLoader::Load<DebugConsolePanel>(PrefabLoader::ID::DebugManagerCanvas_Prefab);
    if (!panel) return nullptr;
    // Detached before Setup, which keeps only a parentless panel across scene loads. Scale and
    // position are then reset.
    panel->transform()->SetParent(nullptr, true);
    panel->transform()->localScale(engine::Vector3::one());
    panel->transform()->localPosition(engine::Vector3::zero());
    panel->Setup();
    return std::make_shared<PanelSink>(panel);
}

// A panel already set up by CreateConsole has its ring, so it is neither registered nor set up
// again here.
void DebugConsolePanel::Start() {
    // A console placed in a screen takes the role when none is registered.
    if (!m_Ring && DebugManager::RegisterConsole(std::make_shared<PanelSink>(this))) Setup();
}

void DebugConsolePanel::Setup() {
    // A disabled panel gets no ring, so WriteRow drops its lines.
    if (!enabled()) return;
    const std::string version = engine::Application::Version();
    float number = 0;
    // Parsing stops at the first character that does not fit, so "2.1.4" gives 2.1 and still
    // counts as a number.
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
    if (error == std::errc()) DebugManager::DebugVersion = number;  // a version that is no number keeps the filter
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
    _debugTexts.clear();
    if (panelT)
        for (engine::Text* text : panelT->gameObject()->GetComponentsInChildren<engine::Text>(true)) _debugTexts.emplace_back(text);
    // The ring's size must equal the number of collected texts, since the row it returns indexes
    // _debugTexts. Inactive texts are included above, so a hidden panel still has its rows.
    m_Ring = std::make_unique<DebugConsoleRing>(static_cast<int>(_debugTexts.size()));
    if (panelT) panelT->gameObject()->SetActive(_isShow);
}

void DebugConsolePanel::ButtonOnOffPressed() {
    _isShow = !_isShow;
    if (panelT) panelT->gameObject()->SetActive(_isShow);
}

void DebugConsolePanel::ShowTextInDialog(engine::Text* uiText) {
    if (!uiText) return;
    // Works on a copy shown in a dialog under this canvas; the row itself is not changed.
    DDialog* dialog = DDialog::Create(canvasRectT.Get());
    if (!dialog) return;
    dialog->Setup("", uiText->text(), engine::TextAnchor::UpperCenter);
    dialog->Show();
}

void DebugConsolePanel::WriteRow(const std::string& line, int rowIndex) {
    if (!m_Ring) return;
    const auto placed = m_Ring->Place(line, rowIndex);
    // With no rows to write to, the button's caption carries a notice instead.
    if (m_Ring->RowCount() == 0) {
        if (btn_OnOff)
            if (auto* caption = btn_OnOff->gameObject()->GetComponentInChildren<engine::Text>()) caption->text(DebugConsoleRing::NoRowsCaption());
        return;
    }
    if (!placed) return;
    // A row's text may have been destroyed since Setup, hence the second check.
    engine::Text* row = _debugTexts[placed->row].Get();
    if (!row) return;
    row->text(placed->text);
    row->gameObject()->Name(placed->name);
}

void DebugConsolePanel::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DebugManagerCanvas_Prefab), [] {
        auto root = engine::New<engine::GameObject>("DebugManagerCanvas_Prefab", std::make_unique<engine::RectTransform>());
        auto* canvas = root->AddComponent<engine::Canvas>();
        // A high order draws this canvas over those with lower ones.
        canvas->sortingOrder(30000);
        root->AddComponent<engine::GraphicRaycaster>();
        auto* panel = root->AddComponent<DebugConsolePanel>();
        panel->canvasRectT = canvas->rectTransform();
        auto child = [](engine::Transform* parent, const std::string& name) { return TemplateParts::Child(parent, name); };
        engine::RectTransform* button = child(root->transform(), "Btn_OnOff");
        button->anchorMin({0, 1});
        button->anchorMax({0, 1});
        button->pivot({0, 1});
        button->sizeDelta({220, 44});
        auto* image = button->gameObject()->AddComponent<engine::Image>();
        image->color({0, 0, 0, 0.6f});
        panel->btn_OnOff = button->gameObject()->AddComponent<engine::Button>();
        // The listener holds a reference rather than the pointer, so a click after the panel is
        // destroyed does nothing.
        engine::Ref<DebugConsolePanel> self(panel);
        panel->btn_OnOff->onClick().AddListener([self] {
            if (self) self->ButtonOnOffPressed();
        });
        engine::RectTransform* caption = child(button, "Caption");
        DTransformRectStretch::SetStretch(caption);
        auto* text = caption->gameObject()->AddComponent<engine::Text>();
        text->text("DEBUG ON/OFF");
        text->color(engine::Color::white());
        text->fontSize(20);
        text->alignment(engine::TextAnchor::MiddleCenter);
        // The caption covers the whole button, so it lets presses through to the image beneath.
        text->raycastTarget(false);
        engine::RectTransform* rows = child(root->transform(), "Panel");
        // The top margin of 50 leaves the 44 unit high button uncovered.
        DTransformRectStretch::SetStretch(rows, 0, 0, 50, 0);
        rows->gameObject()->AddComponent<engine::Image>()->color({0, 0, 0, 0.45f});
        panel->panelT = rows;
        constexpr int kRows = 20;
        for (int i = 0; i < kRows; ++i) {
            engine::RectTransform* row = child(rows, "Row");
            row->anchorMin({0, 1});
            row->anchorMax({1, 1});
            row->pivot({0.5f, 1});
            // The anchors span the panel's width, so -16 makes the row 16 narrower, 8 on each
            // side.
            row->sizeDelta({-16, 28});
            // Rows are 28 high and 30 apart, leaving gaps of 2: row 0 starts at -4, row 1 at -34
            // and row 19 at -574.
            row->anchoredPosition({0, -4.0f - 30.0f * static_cast<float>(i)});
            auto* rowText = row->gameObject()->AddComponent<engine::Text>();
            rowText->fontSize(18);
            rowText->color(engine::Color::white());
            rowText->horizontalOverflow(engine::HorizontalWrapMode::Overflow);
            rowText->raycastTarget(false);
        }
        return root;
    });
}

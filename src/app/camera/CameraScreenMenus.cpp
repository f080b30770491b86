// The camera screen's two button menus and the photo preview's edit bar.
#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenParts.h"
#include "app/camera/CameraScreenStyle.h"
#include "app/exit/DExitMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/SelfAnimation.h"

namespace S = CameraScreenStyle;
using namespace TemplateParts;

namespace CameraScreenParts {

namespace {

using Manager = engine::Ref<AppManager_ColorPicker>;

// A menu whose entries stand in a column below its main button; they spring out of it.
DButtonMenu* Menu(engine::Transform* parent, const std::string& name, float anchorX, float x, const char* glyph) {
    // Main button and entries all become children of this root, so the whole menu moves with it.
    // Vertical anchor 1 hangs it from the parent's top edge.
    engine::RectTransform* root = UIChild(parent, name, S::kMenuButton);
    Pin(root, {anchorX, 1}, {x, S::kMenuY});
    root->pivot({0.5f, 0.5f});
    DButton* main = AddButton(root, name + "_Main", S::kMenuMainStyle);
    main->title->text(glyph);
    auto* menu = root->gameObject()->AddComponent<DButtonMenu>();
    menu->m_MainButton = main->GetComponent<engine::Button>();
    engine::Ref<DButtonMenu> self(menu);
    main->SetOnClickAction([self](DButton*) {
        if (self) self->ShowButtonSwitch();
    });
    return menu;
}

// The row comes from the number of entries already in m_Buttons_L1, so the order of the calls is
// the order on screen, and the entry must be appended only after its position is worked out. An
// empty onClick leaves the button without an action.
DButton* Entry(DButtonMenu* menu, const std::string& name, std::function<void(DButton*)> onClick) {
    DButton* button = AddButton(menu->transform(), name, S::kMenuEntryStyle);
    const float y = S::kMenuFirstEntryY - S::kMenuEntryStep * static_cast<float>(menu->m_Buttons_L1.size());
    // Half the difference in width lines up the left edges. Say an entry is 300 wide and the menu
    // button 100: the entry moves 100 to the right, and its left edge, 100 - 150, meets the
    // button's at -50.
    button->rectTransform->anchoredPosition({(S::kMenuEntry.x - S::kMenuButton.x) / 2, y});
    if (onClick) button->SetOnClickAction(std::move(onClick));
    menu->m_Buttons_L1.emplace_back(button);
    return button;
}

// For captions looked up by key; entries with a fixed or changing text use Entry and set the title
// themselves.
DButton* LabelledEntry(DButtonMenu* menu, const std::string& name, const char* labelKey,
                       std::function<void(DButton*)> onClick) {
    DButton* button = Entry(menu, name, std::move(onClick));
    Localise(LabelOnTitle(button), labelKey);
    return button;
}

// Shares the row arithmetic and m_Buttons_L1 with Entry, so toggles and buttons can be mixed in
// one column. The caller gets the toggle back; the DButton beside it is there for the menu and has
// no click action set here.
DToggle* ToggleEntry(DButtonMenu* menu, const std::string& name, const char* labelKeyOn, const char* labelKeyOff) {
    DToggle* toggle = AddToggle(menu->transform(), name, S::kMenuEntry, labelKeyOn, labelKeyOff);
    auto* rect = static_cast<engine::RectTransform*>(toggle->transform());
    const float y = S::kMenuFirstEntryY - S::kMenuEntryStep * static_cast<float>(menu->m_Buttons_L1.size());
    rect->anchoredPosition({(S::kMenuEntry.x - S::kMenuButton.x) / 2, y});
    // The menu moves its entries by their DButton, which wants a button beside it.
    toggle->gameObject()->AddComponent<engine::Button>();
    auto* button = toggle->gameObject()->AddComponent<DButton>();
    button->onClickAudioId = "";
    menu->m_Buttons_L1.emplace_back(button);
    return toggle;
}

// Passes the entry's caption to a manager operation that writes into it.
std::function<void(DButton*)> WithCaption(Manager self, void (AppManager_ColorPicker::*action)(engine::Text*)) {
    // Without a button the operation still runs, with a null caption.
    return [self, action](DButton* button) {
        if (self) ((*self).*action)(button ? button->title.Get() : nullptr);
    };
}

std::function<void(DButton*)> Run(Manager self, void (AppManager_ColorPicker::*action)()) {
    return [self, action](DButton*) {
        if (self) ((*self).*action)();
    };
}

// The chroma key's entries: the colour picker, the on/off switch with the key colour and a light,
// and the strength slider that turns out beside the switch while keying.
void ChromaEntries(DButtonMenu* menu, AppManager_ColorPicker& manager) {
    Manager self(&manager);
    LabelledEntry(menu, "Btn_ColorPicker", "LABEL_ColorPicker", Run(self, &AppManager_ColorPicker::ShowColorPicker));
    // The animation is read from the manager at the tap, because it is created only at the end of
    // this function; captured here it would still be empty.
    DButton* chromaSwitch = Entry(menu, "Btn_SwitchChromaKey", [self](DButton*) {
        if (self) self->SwitchChromaKeying(self->m_ChromaSliderSelfAnim.Get());
    });
    chromaSwitch->title->text("OFF");
    manager.text_ChromaOnOff = chromaSwitch->title;
    manager.tran_SwitchChromaKey = chromaSwitch->transform();
    engine::RectTransform* swatch = UIChild(chromaSwitch->transform(), "Img_CurrentChromaColor", S::kChromaSwatch);
    Pin(swatch, {0, 0.5f}, {12, 0});
    manager.img_CurrentChromaColor = Fill(swatch, engine::Color::white());
    manager.img_CurrentChromaColor->raycastTarget(false);
    engine::RectTransform* light = UIChild(chromaSwitch->transform(), "ChromaKeyLight", S::kChromaLight);
    Pin(light, {1, 1}, {-10, -10});
    Fill(light, S::kChromaLightColor)->raycastTarget(false);
    light->gameObject()->SetActive(false);
    manager.chromaKeyLightGO = light->gameObject();

    // The slider is not added to m_Buttons_L1, so it takes up no row. Its callback fetches the
    // slider through the manager, where it is stored only further down; a change reported before
    // that is dropped.
    DSlider* strength = AddSlider(menu->transform(), "Slider_ChromaStrength", S::kChromaSlider, 0, 100, [self](engine::Slider*) {
        if (self && self->slider_ChromaStrength_DBtnMenu) self->OnChromaStrengthSliderValueChange(self->slider_ChromaStrength_DBtnMenu.Get());
    });
    auto* strengthRect = static_cast<engine::RectTransform*>(strength->transform());
    // Takes its height from the switch, which Entry has already placed: as the left menu's fourth
    // entry it lies at kMenuFirstEntryY - 3 * kMenuEntryStep.
    strengthRect->anchoredPosition({S::kChromaSliderX, chromaSwitch->rectTransform->anchoredPosition().y});
    // Folded to no width, and so unseen and untouchable, until keying opens it out.
    auto* turn = strength->gameObject()->AddComponent<SelfAnimation>();
    turn->m_SelfAnimType = SelfAnimation::SelfAnimType::Scale;
    turn->fromValue = {0, 1, 1};
    turn->toValue = {1, 1, 1};
    turn->time = 0.3f;
    // Started with the screen, the animation would open the slider before keying is on.
    turn->executeAtStart = false;
    turn->enableInitValue = true;
    // Set directly as well, so the slider is folded as soon as it is built, whenever the animation
    // applies its start value.
    strength->transform()->localScale(turn->fromValue);
    manager.slider_ChromaStrength_DBtnMenu = strength;
    manager.m_ChromaSliderSelfAnim = turn;
}

}  // namespace

// Needs BuildCameraControls to have run: the right menu hangs under majorUIContainer and is hidden
// with it, while the left one sits on canvas. Moving a call moves its entry on screen, and the
// left column ends with Btn_Exit at index 8.
void BuildMenus(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    Manager self(&manager);
    DButtonMenu* left = Menu(canvas, "DBtnMenu_Left", 0, S::kMenuX, "=");
    left->m_OnMenuIn.AddListener([self] {
        if (self) self->OnButtonMenuSwitch_Left(true);
    });
    left->m_OnMenuOut.AddListener([self] {
        if (self) self->OnButtonMenuSwitch_Left(false);
    });
    LabelledEntry(left, "Btn_Settings", "LABEL_Settings", Run(self, &AppManager_ColorPicker::ShowSettingPanel));
    LabelledEntry(left, "Btn_ChangeLanguage", "LABEL_99", Run(self, &AppManager_ColorPicker::ChangeLanguage));
    ChromaEntries(left, manager);
    manager.dbtn_Sponsor = LabelledEntry(left, "Btn_Sponsor", "LABEL_9", {});
    LabelledEntry(left, "Btn_About", "LABEL_10", [self](DButton*) {
        if (self) self->ShowOfficialWebsiteDialog(true);
    });
    manager.dtog_Sound = ToggleEntry(left, "Tog_Sound", "LABEL_SoundOn", "LABEL_SoundOff");
    manager.dtog_ShutterSound = ToggleEntry(left, "Tog_ShutterSound", "LABEL_ShutterSoundOn", "LABEL_ShutterSoundOff");
    LabelledEntry(left, "Btn_Exit", "LABEL_5", [self](DButton*) {
        if (!self) return;
        // The exit dialog is looked up at the tap, on the manager's own object, where
        // CameraScreen::Build adds it; if there is none, the tap does nothing.
        if (auto* exit = self->GetComponent<DExitMenu>()) exit->ShowExitMenu();
    });
    manager.dBtnMenu_Left = left;

    DButtonMenu* right = Menu(manager.majorUIContainer->transform(), "DBtnMenu_Right", 1, -S::kMenuX, "+");
    // This caption and the next get no text here, but the manager keeps both. The entries after
    // them start with a fixed text.
    manager.text_Resolution =
        Entry(right, "Btn_SaveRatio", Run(self, &AppManager_ColorPicker::ShowSaveResolutionOptions))->title.Get();
    manager.text_SuperScale = Entry(right, "Btn_SuperScale", Run(self, &AppManager_ColorPicker::ChangeSuperScale))->title.Get();
    Entry(right, "Btn_CaptureResolution", WithCaption(self, &AppManager_ColorPicker::ChangeCaptureResolution))
        ->title->text("HD");
    Entry(right, "Btn_TestPhoto", WithCaption(self, &AppManager_ColorPicker::ChangeTestPhoto))->title->text("Test Idx: -1");
    Entry(right, "Btn_ResolutionSearch", WithCaption(self, &AppManager_ColorPicker::ResolutionSearch))
        ->title->text("Max Res");
    Entry(right, "Btn_PreviewRotation", Run(self, &AppManager_ColorPicker::ChangePreviewRotation))->title->text("90°");
    Entry(right, "Btn_FlipHorizontal", Run(self, &AppManager_ColorPicker::FlipPreviewHorizontal))->title->text("<>");
    Entry(right, "Btn_FlipVertical", Run(self, &AppManager_ColorPicker::FlipPreviewVertical))->title->text("^v");
    // The right menu opens to the left of its button.
    for (const auto& button : right->m_Buttons_L1) {
        // Only x changes sign, so an entry 100 to the right ends up 100 to the left and the right
        // edges line up. This must follow the last Entry call: an entry added later would stay on
        // the other side.
        engine::Vector2 at = button->rectTransform->anchoredPosition();
        button->rectTransform->anchoredPosition({-at.x, at.y});
    }
    manager.dBtnMenu_Right = right;
}

void BuildEditBar(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    Manager self(&manager);
    // A bar along the top edge; the manager moves it onto the rig's component layer.
    engine::RectTransform* row = UIChild(canvas, "EditBar");
    row->anchorMin({0, 1});
    row->anchorMax({1, 1});
    row->pivot({0.5f, 1});
    row->sizeDelta({0, S::kEditBarHeight});
    Fill(row, S::kEditBar);
    manager.m_EditBarGO = row->gameObject();
    struct Action {
        const char* name;
        const char* labelKey;
        const TemplateParts::ButtonStyle& style;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"Btn_SavePhoto", "LABEL_Save", S::kSaveEditButton, [self] { if (self) self->SaveCapturedPhoto(true); }},
        {"Btn_SavePhotoKeep", "LABEL_SaveKeep", S::kEditButton, [self] { if (self) self->SaveCapturedPhoto(false); }},
        {"Btn_EditPhoto", "LABEL_EditPhoto", S::kEditButton, [self] { if (self) self->EditPhotoSwitch(); }},
        {"Btn_ClosePreview", "LABEL_Back", S::kEditButton, [self] { if (self) self->SetPreviewMode(true); }},
    };
    // Centres four buttons, at -1.5, -0.5, 0.5 and 1.5 steps. The factor is (count - 1) / 2, so a
    // fifth action would need 2.
    float x = -S::kEditButtonStep * 1.5f;
    for (const Action& action : actions) {
        DButton* button = AddButton(row, action.name, action.style);
        button->rectTransform->anchoredPosition({x, 0});
        Localise(LabelOnTitle(button), action.labelKey);
        // Each action must have a function to run: the call is not guarded, and an empty
        // std::function throws when called.
        button->SetOnClickAction([run = action.run](DButton*) { run(); });
        x += S::kEditButtonStep;
    }
    // Over the edit bar while a capture or an edit runs, so its buttons cannot be pressed twice.
    engine::RectTransform* block = UIChild(row, "EditBarBlock");
    // Created after the buttons, so as the last sibling it covers them; a button added after it
    // would lie on top and stay pressable.
    Stretch(block);
    Fill(block, S::kEditBlock);
    block->gameObject()->SetActive(false);
    manager.m_EditBarBlock = block->gameObject();
}

}  // namespace CameraScreenParts

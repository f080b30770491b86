/*
 * Loads a dialog from its template, fills its labels and buttons, lays them out from the panel's
 * top down and animates it in and out. Show runs the layout, which fits widths and fonts to the
 * screen, measures the height and moves the parts into the panel; the end of the scale-in then
 * starts a text reveal or a postponed close. _isAnimating is set for both scale tweens and gates
 * Show and Close, while m_Closing mutes the buttons' actions. Callbacks that may outlive the
 * dialog hold a Ref to it and test that before use.
 */
#include "ui/DDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Screen.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DDialogManager.h"
#include "ui/DDraggableUI.h"
#include "ui/DTransformRectStretch.h"
#include "ui/DTopCanvas.h"
#include "ui/DUIOrientation.h"
#include "ui/Tween.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;

namespace {

// Gives null both for a null component and for one whose transform is not a RectTransform, so
// callers need a single test.
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

// Counts UTF-8 characters, not bytes, so the cut cannot fall inside one: two characters of "né"
// are three bytes. A count past the end returns the whole text.
std::string FirstCharacters(const std::string& text, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count && pos < text.size(); ++i) engine::Utf8::Next(text, pos);
    return text.substr(0, pos);
}

// Next moves pos on by one character, so the loop counts characters. Empty text gives 0, which
// keeps Show from starting a reveal that would divide by it.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) engine::Utf8::Next(text, pos);
    return count;
}

void Place(engine::Component* c, engine::Vector2 at) {
    if (engine::RectTransform* rt = RectOf(c)) rt->anchoredPosition(at);
}

}  // namespace

// Returns null when the template can't be loaded. A parent that is being destroyed is ignored and
// the dialog stays unparented.
DDialog* DDialog::Create(engine::Transform* parentT) {
    auto* dialog = PrefabLoader::Load<DDialog>(PrefabLoader::ID::DDialog_Prefab);
    if (!dialog) return nullptr;
    engine::Transform* t = dialog->transform();
    if (parentT && !parentT->IsDestroying()) t->SetParent(parentT, true);
    // Reset after parenting, so that whatever local values the change of parent left are replaced.
    t->localScale(engine::Vector3::one());
    t->localPosition(engine::Vector3::zero());
    t->rotation(engine::Quaternion::identity());
    PrefabLoader::SetRectTransform(dialog->gameObject());
    dialog->gameObject()->SetActive(true);
    // Runs once the dialog is placed and active, but before the caller has had a chance to set its
    // text or buttons.
    if (OnCreateCallback) OnCreateCallback();
    return dialog;
}

void DDialog::Setup(const std::string& title, const std::string& message, engine::TextAnchor messageAnchor) {
    _SetTitle(title);
    _SetMessage(message, messageAnchor);
}

// Changes the text only; the panel keeps its size until the next layout, which Show or SetTitle
// runs.
void DDialog::_SetTitle(const std::string& title) {
    if (labelTitle) labelTitle->SetText(title);
}

void DDialog::_SetMessage(const std::string& message, engine::TextAnchor messageAnchor) {
    if (!labelMessage) return;
    // An empty message also leaves the alignment as it was, and the layout then reserves no room
    // for it.
    if (message.empty()) {
        labelMessage->SetText("");
        return;
    }
    if (labelMessage->title) labelMessage->title->alignment(messageAnchor);
    labelMessage->SetText(message);
}

void DDialog::SetTitle(const std::string& title) {
    _SetTitle(title);
    _SetupDialogUI();
}

void DDialog::SetMessage(const std::string& message, engine::TextAnchor messageAnchor) {
    _SetMessage(message, messageAnchor);
    _SetupDialogUI();
}

// Only stores the settings: Show reads the flag, and StartReveal the times, loop mode and callback
// once the panel has scaled in.
void DDialog::TweenMessage(float time, float startDelay, float endDelay, engine::LoopMode loopType,
                           std::function<void()> onComplete) {
    _isTweenMessage = true;
    _tweenMessageTime = time;
    _tweenMessageStartDelay = startDelay;
    _tweenMessageEndDelay = endDelay;
    _tweenMessageLoopType = loopType;
    _tweenMessageOnComplete = std::move(onComplete);
}

void DDialog::AddButton(const std::string& title, DButton::Action onClick, DButton::ButtonState btnState) {
    auto* button = PrefabLoader::Load<DButton>(PrefabLoader::ID::DButton_Prefab);
    if (!button) return;
    button->SetTitle(title);
    // The click actions test this reference, since a button press may arrive when the dialog is
    // gone.
    engine::Ref<DDialog> self(this);
    button->AddOnClickAction(DButton::Action([self, onClick](DButton* b) {
        // Once the scale-out has begun, further presses no longer reach the caller's action.
        if (self && !self->m_Closing) onClick(b);
    }));
    // Added second so that the caller's action runs while the dialog has not yet begun to close.
    button->AddOnClickAction(DButton::Action([self](DButton*) {
        if (self) self->Close();
    }));
    button->SetButtonState(btnState);
    engine::Transform* t = button->transform();
    // The button hangs from the dialog's root for now; the layout moves it into the panel.
    t->SetParent(transform(), true);
    t->localScale(engine::Vector3::one());
    t->localPosition(engine::Vector3::zero());
    t->rotation(engine::Quaternion::identity());
    if (button->title) {
        button->title->horizontalOverflow(engine::HorizontalWrapMode::Wrap);
        button->title->verticalOverflow(engine::VerticalWrapMode::Overflow);
    }
    buttons.emplace_back(button);
}

// An index out of range, or a button that no longer exists, is ignored.
void DDialog::ModifyButton(int index, const std::string* title, DButton::ButtonState btnState) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[index]) return;
    if (title) buttons[index]->SetTitle(*title);
    buttons[index]->SetButtonState(btnState);
}

void DDialog::SetDraggable(bool enable, bool lockX, bool lockY) {
    if (!background) return;
    // The drag component goes on the panel, not the root, so in the template's hierarchy the
    // full-screen block layer stays put while the panel moves.
    engine::GameObject* panel = background->gameObject();
    if (enable) {
        auto* drag = panel->AddComponent<DDraggableUI>();
        drag->m_LockX = lockX;
        drag->m_LockY = lockY;
    } else if (auto* drag = panel->GetComponent<DDraggableUI>()) {
        Destroy(drag);
    }
}

void DDialog::SetPosition(engine::Vector2 dialogPosition) { Place(background.Get(), dialogPosition); }

float DDialog::dialogBgWidth() const {
    engine::RectTransform* rt = RectOf(background.Get());
    return rt ? rt->rect().width : 0;
}

// Changes the width alone and keeps the height, which the layout sets.
void DDialog::dialogBgWidth(float width) {
    if (engine::RectTransform* rt = RectOf(background.Get())) rt->sizeDelta({width, rt->sizeDelta().y});
}

// Fits the panel's width to the screen's shape and scales fonts and buttons by the same ratio.
// Without a top canvas or a panel it changes nothing.
void DDialog::_AdjustSize() {
    DTopCanvas* top = DTopCanvas::Instance();
    engine::RectTransform* panel = RectOf(background.Get());
    if (!top || !panel) return;
    // Read before the resize, as the ratio compares new width to old. A second layout at the same
    // width therefore gets a ratio of 1 and does not enlarge the fonts again.
    const float w0 = panel->rect().width;
    // Half the height-to-width ratio, kept within 0.4 to 0.9. A 1080 by 1920 portrait screen gives
    // about 0.89 of the canvas width; turned to landscape it gives 0.28, raised to 0.4.
    const float f = std::clamp(static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) * 0.5f,
                               0.4f, 0.9f);
    const float W = f * top->SizeDeltaX();
    panel->sizeDelta({W, panel->sizeDelta().y});
    if (engine::RectTransform* border = RectOf(bg_Border.Get())) border->sizeDelta(panel->sizeDelta());
    const float r = w0 > 0 ? W / w0 : 1;
    _adjustRatio = r;
    // Sets a label's width and scales its font, dropping the fraction. For a panel going from 600
    // to 750 the ratio is 1.25: the title becomes 675 wide and a 36 font becomes 45.
    auto fit = [r](DLabel* label, float width) {
        if (!label || !label->title) return;
        engine::RectTransform* rt = label->title->rectTransform();
        rt->sizeDelta({width, rt->sizeDelta().y});
        label->title->fontSize(static_cast<int>(r * static_cast<float>(label->title->fontSize())));
    };
    fit(labelTitle.Get(), 0.9f * W);
    fit(labelMessage.Get(), 0.94f * W);
    for (const auto& button : buttons) {
        if (!button) continue;
        // Background and title scale in both directions, so a button keeps its proportions, unlike
        // the labels, whose height is left alone.
        for (engine::Graphic* part : {static_cast<engine::Graphic*>(button->background.Get()),
                                      static_cast<engine::Graphic*>(button->title.Get())})
            if (part && part->rectTransform())
                part->rectTransform()->sizeDelta(part->rectTransform()->sizeDelta() * r);
        if (button->title) button->title->fontSize(static_cast<int>(r * static_cast<float>(button->title->fontSize())));
    }
}

// Walks y downwards from 0 at the panel's top, skipping empty labels. At ratio 1, a title 40 high
// and a message 30 high put the title at -40, the message at -160 and the first button row at
// -290, and the result is -430.
float DDialog::SetComponentPosition() {
    const float r = _adjustRatio;
    float y = 0;
    if (labelTitle && !labelTitle->GetText().empty()) {
        Place(labelTitle.Get(), {0, -40 * r});
        y = -40 * r - labelTitle->LabelHeight();
    }
    if (labelMessage && !labelMessage->GetText().empty()) {
        y -= 80 * r;
        Place(labelMessage.Get(), {0, y});
        y -= labelMessage->LabelHeight();
    }
    // With no buttons to press, the panel's own button is switched on so that a tap on the panel
    // can close the dialog.
    if (buttons.empty()) {
        if (background)
            if (auto* own = background->GetComponent<engine::Button>()) own->enabled(true);
        return y - 40 * r;
    }
    y -= 100 * r;
    const int count = static_cast<int>(buttons.size());
    // Without a set column count, up to three buttons share a row. The list is not empty here, so
    // c is at least 1 and the divisions below hold.
    const int c = _maxButtonColumn > 0 ? _maxButtonColumn : std::min(3, count);
    // The first button's size stands for all of them in the spacing.
    const engine::Vector2 size = buttons.front() ? buttons.front()->buttonSize() : engine::Vector2{};
    const float W = dialogBgWidth();
    // Spreads the free width evenly as gaps between and beside the buttons. With a width of 700
    // and two buttons of 200, each gap is 100, the step is 300 and the centres fall at -150 and
    // 150.
    const float step = (W - static_cast<float>(c) * size.x) / static_cast<float>(c + 1) + size.x;
    const float x0 = c > 1 ? -static_cast<float>(c - 1) * step / 2 : 0;
    for (int i = 0; i < count; ++i) {
        // Each full row moves y down by a button's height plus 20; the index modulo c gives the
        // column.
        if (i > 0 && i % c == 0) y -= size.y + 20;
        Place(buttons[i].Get(), {x0 + step * static_cast<float>(i % c), y});
    }
    // Here y is the top of the last row, so this leaves room for that row and a margin under it.
    return y - 100 * r - 40 * r;
}

// Lays out in two passes: the first measures the height, then the panel takes that height and the
// parts become its children, and the second places them relative to it.
void DDialog::_SetupDialogUI() {
    _AdjustSize();
    const float h = SetComponentPosition();
    engine::RectTransform* panel = RectOf(background.Get());
    if (!panel) return;
    // The measured y is negative, as the layout runs downwards, so its absolute value is the
    // height.
    panel->sizeDelta({dialogBgWidth(), std::fabs(h)});
    if (engine::RectTransform* border = RectOf(bg_Border.Get())) border->sizeDelta(panel->sizeDelta());
    if (labelTitle && !labelTitle->GetText().empty()) labelTitle->transform()->SetParent(panel, false);
    if (labelMessage && !labelMessage->GetText().empty()) labelMessage->transform()->SetParent(panel, false);
    for (const auto& button : buttons)
        if (button) button->transform()->SetParent(panel, false);
    SetComponentPosition();
}

// Does nothing while a scale tween runs, so a second call can't restart the scale-in or revive a
// dialog that is closing.
void DDialog::Show() {
    if (_isAnimating) return;
    // Not only the first show: the registry ignores a dialog it holds, and takes back one it let go.
    DDialogManager::AddDialog(this);
    _SetupDialogUI();
    const std::string message = labelMessage ? labelMessage->GetText() : std::string();
    const bool reveal = _isTweenMessage && CharacterCount(message) > 0;
    // Emptied only after the layout, so the panel is already sized for the whole message and does
    // not grow as the text appears.
    if (reveal) labelMessage->SetText("");
    _isAnimating = true;
    if (!background) return;
    engine::GameObject* panel = background->gameObject();
    panel->transform()->localScale(engine::Vector3::zero());
    engine::Ref<DDialog> self(this);
    Tween::ScaleTo(panel, engine::Vector3::one() * dialogScaleOverride, 0.2f,
                   [self, reveal, message] {
                       if (!self) return;
                       // Cleared before the postponed Close, which would otherwise take the dialog
                       // for still animating and only postpone itself again.
                       self->_isAnimating = false;
                       if (self->m_CloseWhenShown) return self->Close();
                       if (reveal) self->StartReveal(message);
                   },
                   0, engine::Ease::OutElastic);
    // Both branches turn the panel to the device's orientation, the first with a tween that starts
    // from portrait, the second at once.
    if (checkUIOrientation) {
        if (hasRotateAnimation)
            DUIOrientation::TweenTargetUIOrientation(panel, engine::DeviceOrientation::Portrait,
                                                     engine::Screen::deviceOrientation());
        else
            DUIOrientation::SetTargetUIOrientation(panel, engine::Screen::deviceOrientation());
    }
}

// Reveals the message by tweening a character count. Show calls it only when the message has at
// least one character, so n can't be 0 in the division.
void DDialog::StartReveal(const std::string& message) {
    const int n = CharacterCount(message);
    const float T = _tweenMessageTime, E = _tweenMessageEndDelay;
    // Extra steps past n hold the full text through the end delay without changing the typing
    // speed. Eight characters in 4 seconds take 0.5 each; an end delay of 1 adds 2 steps, so the
    // count runs to 10 in 5 seconds.
    const int extra = T > 0 ? static_cast<int>(std::ceil(E / (T / static_cast<float>(n)))) : 0;
    std::function<void()> onComplete = _tweenMessageOnComplete;
    engine::Ref<DDialog> self(this);
    // For a restarting reveal, the completion callback runs the caller's function first and then
    // blanks the text.
    if (_tweenMessageLoopType == engine::LoopMode::Restart) {
        onComplete = [self, previous = std::move(onComplete)] {
            if (previous) previous();
            if (self && self->labelMessage) self->labelMessage->SetText("");
        };
    }
    Tween::ValueTo(
        gameObject(), 0.0f, static_cast<float>(n + extra), T + E,
        [self, message, n](float v) {
            if (!self || !self->labelMessage) return;
            // A step may jump past n: the whole message then stands.
            const std::string shown = v >= static_cast<float>(n) ? message : FirstCharacters(message, static_cast<int>(v));
            // The count moves in fractions, so many steps yield the same text; the label is set
            // only when it differs.
            if (shown != self->labelMessage->GetText(true)) self->labelMessage->SetText(shown);
        },
        onComplete, _tweenMessageStartDelay, engine::Ease::Linear, _tweenMessageLoopType);
}

// Scales the panel to nothing and then destroys the whole object, block layer included; the close
// callbacks run from OnDestroy.
void DDialog::Close() {
    // A close asked for while the dialog still scales in happens once it is in, not never.
    if (_isAnimating) {
        // _isAnimating is true for both directions, and m_Closing tells them apart: a request
        // during the scale-out needs no note, as the dialog is already going.
        if (!m_Closing) m_CloseWhenShown = true;
        return;
    }
    _isAnimating = true;
    m_Closing = true;
    // Without a panel there is no tween whose end could destroy the dialog, so it goes at once.
    if (!background) {
        Destroy(gameObject());
        return;
    }
    engine::Ref<DDialog> self(this);
    Tween::ScaleTo(background->gameObject(), engine::Vector3::zero(), 0.2f,
                   [self] {
                       if (!self) return;
                       self->_isAnimating = false;
                       Destroy(self->gameObject());
                   },
                   0, engine::Ease::InSine);
}

// Runs however the dialog is destroyed, not only through Close, so onCloseAction fires then too.
// The registry is told first, before either callback gets control.
void DDialog::OnDestroy() {
    DDialogManager::RemoveDialog(this);
    if (onCloseAction) onCloseAction();
    if (OnDestroyCallback) OnDestroyCallback();
}

// Shows a sample dialog with btnCount buttons whose own actions do nothing, so a press just closes
// it.
void DDialog::TestDialogButton(int btnCount, int maxButtonColumn, bool wideFillButton) {
    DTopCanvas* top = DTopCanvas::Instance();
    DDialog* dialog = Create(top ? top->transform() : nullptr);
    if (!dialog) return;
    dialog->Setup("Test Dialog Title", "Test Dialog Message", engine::TextAnchor::UpperCenter);
    for (int i = 0; i < btnCount; ++i) dialog->AddButton("Button " + std::to_string(i), DButton::Action([](DButton*) {}));
    // Set before Show, whose layout reads it.
    dialog->_maxButtonColumn = maxButtonColumn;
    dialog->wideFillButton = wideFillButton;
    dialog->Show();
}

namespace {

engine::RectTransform* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 size) {
    return TemplateParts::Child(parent->transform(), name, size);
}

// Anchored and pivoted at the parent's top centre: the layout measures down from the panel's top.
void TopCentre(engine::RectTransform* rt) {
    rt->anchorMin({0.5f, 1});
    rt->anchorMax({0.5f, 1});
    rt->pivot({0.5f, 1});
}

// Makes a text that takes no raycasts, so a tap on it reaches the panel behind, and wraps it in a
// DLabel for the dialog to fill.
DLabel* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int fontSize) {
    engine::RectTransform* rt = Child(parent, name, size);
    TopCentre(rt);
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->fontSize(fontSize);
    text->color({0.15f, 0.15f, 0.15f, 1});
    text->alignment(engine::TextAnchor::UpperCenter);
    text->raycastTarget(false);
    // The layout sizes the panel by the text's own height; a fixed box would cut scaled-up lines.
    text->verticalOverflow(engine::VerticalWrapMode::Overflow);
    auto* label = rt->gameObject()->AddComponent<DLabel>();
    label->title = text;
    return label;
}

// Builds a button whose root image is its only raycast target, so presses on the icon or caption
// land on the button. With an icon, the caption is dark and sits under the face instead of white
// on it.
engine::Ref<engine::GameObject> ButtonTemplate(const std::string& name, engine::Vector2 size, bool withIcon) {
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rt = static_cast<engine::RectTransform*>(root->transform());
    TopCentre(rt);
    rt->sizeDelta(size);
    auto* image = root->AddComponent<engine::Image>();
    image->color({0.22f, 0.52f, 0.93f, 1});
    root->AddComponent<engine::Button>()->targetGraphic(image);
    auto* button = root->AddComponent<DButton>();
    button->background = image;
    // The state colours the button takes under colour tint.
    const engine::Color blue{0.22f, 0.52f, 0.93f, 1};
    button->backgroundStateColors.NormalColor = blue;
    button->backgroundStateColors.HighlightedColor = {0.32f, 0.6f, 0.96f, 1};
    button->backgroundStateColors.PressedColor = {0.16f, 0.4f, 0.75f, 1};
    button->backgroundStateColors.DisabledColor = {0.6f, 0.65f, 0.72f, 1};
    const engine::Color caption = withIcon ? engine::Color{0.1f, 0.1f, 0.1f, 1} : engine::Color::white();
    button->titleStateColors.NormalColor = button->titleStateColors.HighlightedColor = caption;
    button->titleStateColors.PressedColor = caption;
    button->titleStateColors.DisabledColor = {caption.r, caption.g, caption.b, 0.6f};
    button->rectTransform = rt;
    if (withIcon) {
        // The icon takes 0.6 of the face: 60 by 60 on a button of 100 by 100.
        engine::RectTransform* icon = Child(root.Get(), "Icon", size * 0.6f);
        button->icon = icon->gameObject()->AddComponent<engine::Image>();
        button->icon->raycastTarget(false);
    }
    engine::RectTransform* titleRect = Child(root.Get(), "Title", withIcon ? engine::Vector2{size.x * 1.6f, 30} : size);
    // Puts the caption's centre 18 below the button's lower edge: a height of 100 gives -68 from
    // the button's centre.
    if (withIcon) titleRect->anchoredPosition({0, -size.y / 2 - 18});
    auto* text = titleRect->gameObject()->AddComponent<engine::Text>();
    text->fontSize(withIcon ? 20 : 30);
    text->color(caption);
    text->alignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget(false);
    button->title = text;
    return root;
}

}  // namespace

// Registers factories under the paths PrefabLoader gives for the three ids; Create and AddButton
// load the dialog and the plain button by those ids.
void DDialog::RegisterTemplates() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DButton_Prefab),
                                [] { return ButtonTemplate("DButton_Prefab", {220, 80}, false); });
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DButton_Icon_Prefab),
                                [] { return ButtonTemplate("DButton_Icon_Prefab", {100, 100}, true); });
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DDialog_Prefab), [] {
        auto root = engine::New<engine::GameObject>("DDialog_Prefab", std::make_unique<engine::RectTransform>());
        auto* dialog = root->AddComponent<DDialog>();
        // Made before the panel and stretched, so it lies behind the panel and dims what is under
        // the dialog.
        engine::RectTransform* backdrop = Child(root.Get(), "BlockLayer", {0, 0});
        DTransformRectStretch::SetStretch(backdrop);
        dialog->blockLayer = backdrop->gameObject()->AddComponent<engine::Image>();
        dialog->blockLayer->color({0, 0, 0, 0.45f});
        engine::RectTransform* panel = Child(root.Get(), "Background", {600, 400});
        dialog->background = panel->gameObject()->AddComponent<engine::Image>();
        dialog->background->color({0.97f, 0.97f, 0.97f, 1});
        auto* own = panel->gameObject()->AddComponent<engine::Button>();
        own->targetGraphic(dialog->background.Get());
        own->enabled(false);  // only a dialog without buttons closes by a tap on its panel
        engine::Ref<DDialog> self(dialog);
        own->onClick().AddListener([self] {
            if (self) self->Close();
        });
        engine::RectTransform* border = Child(panel->gameObject(), "Border", {600, 400});
        dialog->bg_Border = border->gameObject()->AddComponent<engine::Image>();
        dialog->bg_Border->color({0.22f, 0.52f, 0.93f, 0.12f});
        dialog->bg_Border->raycastTarget(false);
        // Both labels start under the root; the layout moves those with text into the panel.
        dialog->labelTitle = Label(root.Get(), "Title", {540, 60}, 36);
        dialog->labelMessage = Label(root.Get(), "Message", {564, 100}, 28);
        return root;
    });
}

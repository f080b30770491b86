// The toolbar's set-up, showing and hiding, its pop-out panels and the colour it applies.
#include "design/toolbar/DesignToolbar.h"

#include "design/toolbar/DesignToolbarGetter.h"
#include "design/toolbar/DesignToolbarGifItems.h"
#include "engine/core/GameObject.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"
#include "ui/DUIOrientation.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;

namespace {

constexpr float kScaleTime = 0.3f;
constexpr float kSlideTime = 0.2f;
constexpr engine::Vector3 kBarShown{0, 0, 0};
// 150 units below the shown place: Show slides the bar up from here and Hide slides it back.
constexpr engine::Vector3 kBarHidden{0, -150, 0};
constexpr int kOfferedFonts = 8;
constexpr float kPresetPanelX = 160;
constexpr float kColorPanelX = 295;
constexpr float kHintSeconds = 3;
constexpr int kBubbleWidth = 2000;

void SetPanelX(engine::GameObject* panel, float x) {
    if (panel) static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition({x, 0});
}

// Tests the panel's own switch, so a panel left open still counts as open while the whole toolbar
// is inactive.
bool IsOpen(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }

}  // namespace

// Loads the prefab, fits it to the parent and registers it with the getter, but runs no set-up:
// that is left to Start or to a caller of Setup. Returns null, with the getter unchanged, when the
// prefab gives no toolbar.
DesignToolbar* DesignToolbar::Create(engine::Transform* parent, PrefabLoader::ID prefabId) {
    auto* toolbar = PrefabLoader::Load<DesignToolbar>(prefabId, parent, engine::Vector3::zero(),
                                                      engine::Quaternion(0, 0, 0, 0));
    if (!toolbar) return nullptr;
    engine::Transform* t = toolbar->transform();
    // Without a parent the toolbar is a root object of the current screen: the template holder
    // lies far out of view and outlives screens.
    if (!parent) t->SetParent(nullptr, false);
    // Takes over the parent's world rotation; scale and position are then reset locally, so what
    // the prefab had stored for them does not matter.
    if (parent) t->rotation(parent->rotation());
    t->localScale({1, 1, 1});
    t->localPosition({0, 0, 0});
    // Whoever makes the screen's toolbar makes the one the getter hands out.
    DesignToolbarGetter::designToolbar = toolbar;
    return toolbar;
}

// The first frame the toolbar is active: the set-up forms of the getter leave it inactive, so its
// first showing brings it in with its animation.
void DesignToolbar::Start() {
    // A toolbar that was set up earlier by a direct call to Setup is left alone here, and showing
    // it stays with that caller.
    if (_hasSetup) return;
    Setup();
    Show();
}

void DesignToolbar::OnDestroy() {
    // A design canvas lifted out for an output no longer goes with the toolbar's object.
    if (engine::Canvas* lifted = _designCanvasLift.lifted()) Destroy(lifted->gameObject());
    // Create may already have registered a newer toolbar, so the getter is cleared only while it
    // still points to this one.
    if (DesignToolbarGetter::designToolbar.Get() == this) DesignToolbarGetter::designToolbar = nullptr;
}

// Collects the presets, wires the buttons and pickers, then closes the panels and prepares the
// recorder settings. The flag is set first, so a second call returns without wiring anything
// twice.
void DesignToolbar::Setup() {
    if (_hasSetup) return;
    _hasSetup = true;
    // The callbacks below can run after the toolbar is destroyed, so each captures this reference
    // and tests it before use.
    engine::Ref<DesignToolbar> self(this);
    if (m_ThisDraggableUI)
        m_ThisDraggableUI->SetOnDragCompleteCallback([self] {
            if (!self) return;
            // The toolbar can also go away during the frame waited here, hence the second test
            // inside.
            DrovDemoAnimation::WaitFrames(1, [self] {
                if (self) self->_ReplacePanelsAfterDrag();
            });
        });
    m_Shapes.clear();
    if (m_ShapesContentContainer)
        // The panels are closed just below; what counts is whether each preset itself is switched on.
        for (DDraggableUIAdvanced* shape : m_ShapesContentContainer->GetComponentsInChildren<DDraggableUIAdvanced>(true))
            if (shape->enabled() && shape->gameObject()->activeSelf()) m_Shapes.emplace_back(shape);
    // Indexes 0 to 7 stay visible and a ninth preset, index 8, is switched off. It is the preset's
    // parent that is switched, so the whole list entry disappears rather than just its text.
    for (std::size_t k = 0; k < m_Texts.size(); ++k)
        if (m_Texts[k] && m_Texts[k]->transform()->parent())
            m_Texts[k]->transform()->parent()->gameObject()->SetActive(k < kOfferedFonts);

    if (m_BtnAddText)
        m_BtnAddText->SetOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->_TogglePanel(self->m_FontSelectionPanel.Get(), true, false);
        }));
    if (m_BtnAddShape)
        m_BtnAddShape->SetOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->_TogglePanel(self->m_ShapeSelectionPanel.Get(), false, true);
        }));
    if (m_BtnColorPicker)
        m_BtnColorPicker->SetOnClickAction(DButton::Action([self](DButton*) {
            if (self) self->_TogglePanel(self->m_ColorPickerPanel.Get(), false, false);
        }));
    // The button icon starts in the picker's colour, or in white when the template has no picker.
    if (m_BtnColorPicker && m_BtnColorPicker->icon) m_BtnColorPicker->icon->color(CurrentColor());
    if (m_ColorPicker)
        m_ColorPicker->SetOnColorChangeCallback([self](engine::Color color) {
            if (self) self->_ApplyColor(color);
        });
    if (m_DSlideButtonSetColorTarget)
        m_DSlideButtonSetColorTarget->SetOnSelectComplete([self](int index) {
            if (self) self->_ShowColorTargetHint(index);
        });
    // Has to come after m_Shapes is refilled above, since only presets in the list get their drag
    // handlers.
    for (const auto& shape : m_Shapes) _WirePreset(shape.Get(), false);
    for (const auto& text : m_Texts)
        if (text) _WirePreset(text.Get(), true);
    // With no panel to open, this closes all three and puts them on the right side.
    _PlacePanelsAndOpen(nullptr);
    if (m_CreateTransformHandlerAtStart)
        if (DFreeTransformHandler* gizmo = freeTransformHandler()) gizmo->FinishEditing(false);
    transform()->localScale({1, 1, 1});
    _SetupRecorderSettingPanel(false);
    // The thumbnails add GIFs from the in-app gallery to this toolbar's design.
    const auto items = std::make_shared<DesignToolbarGifItems>(this);
    // Both thumbnails share one adapter, which lives as long as either still holds it.
    for (LastImageThumbnail* thumbnail : {m_LastImageThumbnail.Get(), m_LastGifThumbnail.Get()})
        if (thumbnail) thumbnail->m_DesignToolbar = items;
}

engine::Color DesignToolbar::CurrentColor() const {
    return m_ColorPicker ? m_ColorPicker->CurrentColor() : engine::Color{1, 1, 1, 1};
}

// Can be called while a Hide is running: the raised number stops the hide's remaining steps, and
// the new scale animation replaces the old one. onComplete runs after the scale animation, and not
// at all if another one takes over first.
void DesignToolbar::Show(Callback onComplete) {
    ++_showOrHide;
    IsShow = true;
    gameObject()->SetActive(true);
    engine::Ref<DesignToolbar> self(this);
    _AnimateScale(m_MainContainerRT.Get(), 0, 1, [self, onComplete] {
        if (!self) return;
        if (DPlayerPref::LumoraShowDesignToolbarTipsAtBegin()) self->_ShowTipAtBegin();
        if (onComplete) onComplete();
    });
    _SetupRecorderSettingPanel(true);
    if (m_RecroderPanelRT) {
        SetActiveOnCloseOrHide(true);
        if (m_DesignToolbarGO) {
            m_DesignToolbarGO->SetActive(true);
            _AnimatePosition(static_cast<engine::RectTransform*>(m_DesignToolbarGO->transform()), kBarHidden,
                             kBarShown, {});
        }
    }
}

// Shared start of Hide and Close. IsShow is read before it is cleared, so a Hide followed by a
// Close calls the callback once, while the recorder settings are saved both times.
void DesignToolbar::_CloseOrHideStart() {
    if (IsShow && _onBeforeCloseOrHide) _onBeforeCloseOrHide();
    SaveRecorderSettings();
    IsShow = false;
}

// Works in two ways. Without a recorder panel the container shrinks and the whole object is
// switched off. With one, the recorder panel closes, the bar slides out, the container shrinks and
// then the two canvases are switched off, each step started by the end of the one before; the
// toolbar object itself stays active.
void DesignToolbar::Hide() {
    _CloseOrHideStart();
    engine::Ref<DesignToolbar> self(this);
    if (!m_RecroderPanelRT) {
        _AnimateScale(m_MainContainerRT.Get(), 1, 0, [self] {
            if (self) self->gameObject()->SetActive(false);
        });
        return;
    }
    // A Show or Close before the bar is out ends this hide where it stands.
    const int hide = ++_showOrHide;
    auto slideOut = [self, hide] {
        if (!self || self->_showOrHide != hide) return;
        auto afterSlide = [self, hide] {
            if (!self || self->_showOrHide != hide) return;
            if (self->m_DesignToolbarGO) self->m_DesignToolbarGO->SetActive(false);
            // The end of this step needs no number check: a Show or Close starts its own scale
            // animation, and _AnimateScale then drops this one's callback.
            self->_AnimateScale(self->m_MainContainerRT.Get(), 1, 0, [self] {
                if (self) self->SetActiveOnCloseOrHide(false);
            });
        };
        // Without a bar there is nothing to slide, so the next step is called directly.
        if (!self->m_DesignToolbarGO) return afterSlide();
        self->_AnimatePosition(static_cast<engine::RectTransform*>(self->m_DesignToolbarGO->transform()), kBarShown,
                               kBarHidden, afterSlide);
    };
    if (IsRecorderPanelOpen()) ShowOrHideRecorderPanel(slideOut);
    else slideOut();
}

// Raises the number first so that a hide under way goes no further, then shrinks the container and
// destroys the object. Without a container the destruction is requested at once.
void DesignToolbar::Close() {
    ++_showOrHide;
    _CloseOrHideStart();
    engine::Ref<DesignToolbar> self(this);
    _AnimateScale(m_MainContainerRT.Get(), 1, 0, [self] {
        if (self) Destroy(self->gameObject());
    });
}

void DesignToolbar::SetActiveOnCloseOrHide(bool isShow) {
    if (m_Canvas_RecorderTarget) m_Canvas_RecorderTarget->gameObject()->SetActive(isShow);
    if (m_Canvas_UI) m_Canvas_UI->gameObject()->SetActive(isShow);
}

void DesignToolbar::_AnimateScale(engine::RectTransform* rt, float s0, float s1, Callback onComplete) {
    // A new request takes over from one still running, whose steps and end are then ignored; the
    // new one always ends, so a Show during a Hide still shows and a Close always destroys.
    const int animation = ++_scaleAnimation;
    // Nothing to animate still counts as finished, so callers waiting for the end, such as Close,
    // go on.
    if (!rt) {
        if (onComplete) onComplete();
        return;
    }
    // Jumps to the start value whatever the scale was: a Show that interrupts a Hide at 0.4 begins
    // again from 0.
    rt->localScale({s0, s0, s0});
    engine::Ref<engine::RectTransform> target(rt);
    engine::Ref<DesignToolbar> self(this);
    Tween::ValueTo(
        gameObject(), s0, s1, kScaleTime,
        [self, target, animation](float value) {
            if (self && target && self->_scaleAnimation == animation) target->localScale({value, value, value});
        },
        [self, target, s1, onComplete, animation] {
            if (!self || self->_scaleAnimation != animation) return;
            // Sets the exact end value, so the result does not depend on the last step of the
            // elastic curve.
            if (target) target->localScale({s1, s1, s1});
            if (onComplete) onComplete();
        },
        0, engine::Ease::OutElastic);
}

void DesignToolbar::_AnimatePosition(engine::RectTransform* rt, engine::Vector3 from, engine::Vector3 to,
                                     Callback onComplete) {
    // Unlike _AnimateScale, a missing target ends here without calling onComplete, so a caller
    // that must go on checks first, as Hide does.
    if (!rt) return;
    rt->anchoredPosition({from.x, from.y});
    engine::Ref<engine::RectTransform> target(rt);
    Tween::ValueTo(
        gameObject(), from, to, kSlideTime,
        [target](engine::Vector3 value) {
            if (target) target->anchoredPosition({value.x, value.y});
        },
        [target, to, onComplete] {
            if (target) target->anchoredPosition({to.x, to.y});
            if (onComplete) onComplete();
        },
        0, engine::Ease::InSine);
}

void DesignToolbar::_ShowTipAtBegin() {
    DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : nullptr);
    if (!dialog) return;
    dialog->Setup("", Locale::t("TIPS_12"), engine::TextAnchor::UpperCenter);
    // This button clears the preference that Show reads, so later showings no longer open the
    // dialog by themselves.
    dialog->AddButton(Locale::t("LABEL_119"), DButton::Action([](DButton*) {
                          DPlayerPref::LumoraShowDesignToolbarTipsAtBegin(false);
                      }));
    dialog->AddButton(Locale::t("LABEL_Ok"));
    dialog->Show();
}

// Opens the dialog on request, whatever the preference says.
void DesignToolbar::ShowTips() { _ShowTipAtBegin(); }

// Closes the panel if it is open. Otherwise it closes an open recorder panel and the other
// pop-outs first, so one pop-out is open at a time, and tints the chosen presets in the current
// colour to preview what will be added.
void DesignToolbar::_TogglePanel(engine::GameObject* panel, bool tintTexts, bool tintShapes) {
    if (!panel) return;
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    if (IsRecorderPanelOpen()) ShowOrHideRecorderPanel();
    _PlacePanelsAndOpen(panel);
    const engine::Color color = CurrentColor();
    if (tintTexts)
        for (const auto& text : m_Texts)
            if (text)
                if (auto* widget = text->GetComponent<engine::Text>()) widget->color(color);
    if (tintShapes)
        for (const auto& shape : m_Shapes)
            if (shape)
                if (auto* widget = shape->GetComponent<engine::Image>()) widget->color(color);
}

void DesignToolbar::_PlacePanelsAndOpen(engine::GameObject* panel) {
    for (engine::GameObject* p : {m_FontSelectionPanel.Get(), m_ShapeSelectionPanel.Get(), m_ColorPickerPanel.Get()})
        if (p) p->SetActive(false);
    // Comes after the panels are closed: if the reset triggers the selection callback,
    // _ShowColorTargetHint finds the colour panel closed and shows no bubble.
    if (m_DSlideButtonSetColorTarget) m_DSlideButtonSetColorTarget->SetSelection(0);
    if (m_IsDraggablePanel && m_MainContainerRT) {
        // A container right of its anchor gets its panels at negative x, one on the left or at the
        // anchor at positive x, so they open towards the middle.
        const bool rightHalf = m_MainContainerRT->anchoredPosition().x > 0;
        SetPanelX(m_FontSelectionPanel.Get(), rightHalf ? -kPresetPanelX : kPresetPanelX);
        SetPanelX(m_ShapeSelectionPanel.Get(), rightHalf ? -kPresetPanelX : kPresetPanelX);
        SetPanelX(m_ColorPickerPanel.Get(), rightHalf ? -kColorPanelX : kColorPanelX);
        DTopCanvas* top = DTopCanvas::Instance();
        if (top && m_MainPanel) {
            // Half sizes give the limits for the container's position. With a panel 200 wide on a
            // canvas 1080 wide, w is 100 and W is 540, so x is kept from -440 to 440 and a drop at
            // 500 moves back to 440.
            const float w = m_MainPanel->sizeDelta().x / 2, h = m_MainPanel->sizeDelta().y / 2;
            const float W = top->SizeDeltaX() / 2, H = top->SizeDeltaY() / 2;
            engine::Vector2 p = m_MainContainerRT->anchoredPosition();
            if (p.x < w - W) p.x = w - W;
            else if (p.x > W - w) p.x = W - w;
            if (p.y < h - H) p.y = h - H;
            else if (p.y > H - h) p.y = H - h;
            m_MainContainerRT->anchoredPosition(p);
        }
    }
    if (panel) panel->SetActive(true);
    DUIOrientation::SetCurrentUIOrientation();
}

// The side and limits depend on where the drag ended. Placing closes every pop-out, so the open
// one is noted first and reopened afterwards; the colour target goes back to index 0 on the way.
void DesignToolbar::_ReplacePanelsAfterDrag() {
    engine::GameObject* open = IsOpen(m_ColorPickerPanel)    ? m_ColorPickerPanel.Get()
                               : IsOpen(m_ShapeSelectionPanel) ? m_ShapeSelectionPanel.Get()
                               : IsOpen(m_FontSelectionPanel)  ? m_FontSelectionPanel.Get()
                                                               : nullptr;
    _PlacePanelsAndOpen(nullptr);
    if (open) open->SetActive(true);
}

// Without the target switch the item is the target; with it, index 0 means the item and index 1
// the background.
bool DesignToolbar::_ItemIsColorTarget() const {
    return !m_DSlideButtonSetColorTarget || m_DSlideButtonSetColorTarget->selectedIndex == 0;
}

// Colours the gizmo's current target or the background. With index 0 and no item selected, neither
// branch applies and the background keeps its colour.
void DesignToolbar::_ApplyColor(engine::Color color) {
    DFreeTransformHandler* gizmo = DFreeTransformHandler::Get(m_FreeTransformHandlerName);
    if (gizmo && gizmo->m_TargetUIRectT && _ItemIsColorTarget()) gizmo->SetTargetUIColor(color);
    else if (m_ImageBG && m_DSlideButtonSetColorTarget && m_DSlideButtonSetColorTarget->selectedIndex == 1)
        m_ImageBG->color(color);
}

void DesignToolbar::_ShowColorTargetHint(int index) {
    // The selection is also set by code while the panel is closed, and the hint is of use only to
    // someone looking at the picker.
    if (!IsOpen(m_ColorPickerPanel)) return;
    _ShowBubble(index != 0 ? "Apply picked color to the BG" : "Apply picked color to selected item or GIF",
                kHintSeconds);
}

void DesignToolbar::_ShowBubble(const std::string& text, float seconds) {
    DTopCanvas* top = DTopCanvas::Instance();
    // Falls back to the toolbar's own transform when there is no top canvas to hold the bubble.
    DBubbleMessage::ShowBubble(text, top ? top->transform() : transform(), seconds, kBubbleWidth, 0, true);
}

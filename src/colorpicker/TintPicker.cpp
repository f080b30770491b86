/*
 * Runs a colour panel: pointer, sliders, text labels and calls from code all change _currentColor,
 * which ShowColor displays and NotifyColor passes to listeners. LateUpdate drives HandlePointer,
 * which finds the touched widget and reads its picture through PickOnWidget. _color holds the base
 * that a brightness bar scales, while _currentColor holds the result. Labels and sliders feed each
 * other, so _IsSetColor and _IsOnLabelChange stop changes from echoing. currentActivePicker keeps
 * a second panel from taking a press the first has claimed. Setup must come before picking, since
 * it puts the pivots where the coordinate code expects them.
 */
#include "colorpicker/TintPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colorpicker/PresetColorComponent.h"
#include "engine/Debug.h"
#include "engine/core/Resources.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "foundation/UnifyInputUtil.h"
#include "ui/DCanvasLayerHandler.h"
#include "ui/DDraggableUI.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/UIRaycast.h"

using Drov::Util::UnifyInputUtil;

namespace {

// Colours closer than this (sum of squared channel differences) count as the same.
constexpr float kSameColor = 1e-10f;

// The limit is on the squared distance: a lone channel must differ by less than 0.00001 to count
// as unchanged, so one step of 1/255 is a change. Alpha takes part too.
bool SameColor(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kSameColor;
}

// Rounds down: a channel of 0.5 is 127.5 on the 255 scale and reads 127.
std::string WholeText(float value) { return std::to_string(static_cast<int>(std::floor(value))); }

void Show(engine::Component* component, bool visible) {
    if (component) component->gameObject()->SetActive(visible);
}

}  // namespace

// --- Creation and set-up -------------------------------------------------------------------------

TintPicker* TintPicker::Create(const std::string& templateName) { return Create(nullptr, templateName); }

// Returns null when the template is missing or the copy carries no TintPicker. Set-up is not run
// here, which leaves the caller free to call Setup with options before Start runs.
TintPicker* TintPicker::Create(engine::Transform* parentT, const std::string& templateName) {
    const engine::Template* original = engine::Resources::Load("Prefabs/" + templateName);
    if (!original) return nullptr;
    engine::Ref<engine::GameObject> copy = engine::Instantiate(original, parentT);
    if (!copy) {
        engine::Debug::LogWarning("prefab is null!");
        return nullptr;
    }
    copy->Name("[Prefab]" + templateName);
    copy->transform()->localScale({1, 1, 1});
    auto* picker = copy->GetComponent<TintPicker>();
    if (parentT) copy->transform()->rotation(parentT->rotation());
    copy->transform()->localScale({1, 1, 1});
    copy->transform()->localPosition({0, 0, 0});
    return picker;
}

void TintPicker::Start() { Setup(); }

// hasAlpha gets a first value here; SetGradientBar derives it again from the usage during set-up,
// so ColorGradient ends with alpha on.
void TintPicker::Setup(GradientBarUsage usage, std::function<void()> onCloseAction) {
    gradientBarUsage = usage;
    hasPickerRect = false;
    hasAlpha = usage == GradientBarUsage::AlphaGradient;
    Setup(std::move(onCloseAction));
}

void TintPicker::Setup(GradientBarUsage usage, bool withPickerRect, std::function<void()> onCloseAction) {
    gradientBarUsage = usage;
    hasPickerRect = withPickerRect;
    hasAlpha = usage == GradientBarUsage::AlphaGradient;
    Setup(std::move(onCloseAction));
}

// A whole number picks this overload and turns the square on, whereas true or false picks the one
// above; sizes under 1 become 1.
void TintPicker::Setup(GradientBarUsage usage, int pickerRectSize, std::function<void()> onCloseAction) {
    gradientBarUsage = usage;
    hasPickerRect = true;
    pickRectSize = std::max(1, pickerRectSize);
    hasAlpha = usage == GradientBarUsage::AlphaGradient;
    Setup(std::move(onCloseAction));
}

void TintPicker::Setup(std::function<void()> onCloseAction) {
    // The first call does the work. A later one finds hasSetup set and returns, so its close
    // action is dropped.
    if (hasSetup) return;
    hasSetup = true;
    gameObject()->SetActive(true);
    _onCloseAction = std::move(onCloseAction);
    transform()->localScale({1, 1, 1});

    if (colorSpace) {
        // Another kind of texture gives null here, and HandlePointer then takes no colour from the
        // widget.
        colorSpaceTex = dynamic_cast<engine::Texture2D*>(colorSpace->texture());
        // TexelOf measures from the widget's position, so the pivot must be the lower-left corner.
        colorSpace->rectTransform()->pivot({0, 0});
    }
    if (gradientBar) {
        gradientBarTex = dynamic_cast<engine::Texture2D*>(gradientBar->texture());
        gradientBar->rectTransform()->pivot({0, 0});
    }
    if (!engine::EventSystem::current()) engine::New<engine::GameObject>("[EventSystem]")->AddComponent<engine::EventSystem>();
    _cursor = engine::PointerEventData();
    if (pallettePanelGO) pallettePanelT = dynamic_cast<engine::RectTransform*>(pallettePanelGO->transform());
    DCanvasLayerHandler::iAddCanvas(OwnCanvas(), true);
    if (presetColorComponent) presetColorComponent->FillImagesFromContainer();
    if (btn_Save && btn_Save->transform()->parent()) btn_Save->transform()->parent()->gameObject()->SetActive(false);

    engine::Ref<TintPicker> self(this);
    auto channel = [self](engine::Ref<engine::Slider> slider) {
        return [self, slider](DLabel* label) {
            if (self) self->OnChannelLabelChange(slider.Get(), label);
        };
    };
    if (sliderComponent.labelA) sliderComponent.labelA->m_OnSetText = channel(sliderComponent.sliderA);
    if (sliderComponent.labelR) sliderComponent.labelR->m_OnSetText = channel(sliderComponent.sliderR);
    if (sliderComponent.labelG) sliderComponent.labelG->m_OnSetText = channel(sliderComponent.sliderG);
    if (sliderComponent.labelB) sliderComponent.labelB->m_OnSetText = channel(sliderComponent.sliderB);
    if (labelHexCode) {
        labelHexCode->m_OnSetText = [self](DLabel* label) {
            if (self) self->OnHexValueChange(label);
        };
    }

    // Comes before SetColor below, because isColorGradient decides whether the bar is tinted.
    SetGradientBar(gradientBarUsage);
    TogglePickerRect(hasPickerRect);
    if (pallettePanelGO) DDraggableUI::SetDraggable(pallettePanelGO.Get(), isDraggable);
    SetContainerScale(pickerScaleFactor);

    // The colour equals the one already held, so this sets _color and may tint the bar but goes no
    // further; _SetAlpha then shows the colour and updates the hex code.
    SetColor(_currentColor);
    _SetAlpha(_currentColor.a, true);
    ShowCursor(false);

    _SetPanelWidth(0);
    // Applied again a frame later, as the container's width can change once layout has run. The
    // panel may be gone by then, hence the test.
    DrovDemoAnimation::WaitFrames(1, [self] {
        if (!self) return;
        self->_SetPanelWidth(0);
        self->SetPickerRectSize(self->pickRectSize, 0);
    });
}

engine::Canvas* TintPicker::OwnCanvas() const { return GetComponent<engine::Canvas>(); }

// Keeps one entry per canvas however often the panel is switched on; OnDisable takes it out, along
// with entries whose canvas is gone.
void TintPicker::OnEnable() {
    engine::Canvas* canvas = OwnCanvas();
    if (!canvas) return;
    engine::Ref<engine::Canvas> ref(canvas);
    if (std::find(handledCanvasList.begin(), handledCanvasList.end(), ref) == handledCanvasList.end())
        handledCanvasList.push_back(ref);
}

void TintPicker::OnDisable() {
    engine::Ref<engine::Canvas> ref(OwnCanvas());
    std::erase_if(handledCanvasList, [&](const engine::Ref<engine::Canvas>& c) { return !c || c == ref; });
}

void TintPicker::OnDestroy() {
    _ClearPickedSampleTexture();
    for (auto& texture : m_OwnedTextures)
        if (texture) engine::Object::Destroy(texture.Get());
    m_OwnedTextures.clear();
    if (currentActivePicker.Get() == this) currentActivePicker = {};
}

void TintPicker::Close() {
    _ClearPickedSampleTexture();
    if (_onCloseAction) _onCloseAction();
    engine::Object::Destroy(gameObject(), 0.1f);
}

// --- Gradient bar and layout ---------------------------------------------------------------------

void TintPicker::SetGradientBar(GradientBarUsage usage) {
    // Two choices per usage: whether the bar scales brightness or sets alpha, and whether alpha
    // can be edited. Disable_HasAlpha hides the bar but keeps the alpha slider.
    bool barShown = true;
    switch (usage) {
        case GradientBarUsage::Disable: isColorGradient = false; hasAlpha = false; barShown = false; break;
        case GradientBarUsage::AlphaGradient: isColorGradient = false; hasAlpha = true; break;
        case GradientBarUsage::ColorGradient: isColorGradient = true; hasAlpha = true; break;
        case GradientBarUsage::ColorGradient_NoAlpha: isColorGradient = true; hasAlpha = false; break;
        case GradientBarUsage::Disable_HasAlpha: isColorGradient = false; hasAlpha = true; barShown = false; break;
    }
    Show(sliderComponent.sliderA.Get(), hasAlpha);
    if (sliderComponent.labelA && sliderComponent.labelA->transform()->parent())
        sliderComponent.labelA->transform()->parent()->gameObject()->SetActive(hasAlpha);
    Show(gradientBar.Get(), barShown);
}

void TintPicker::ToggleDraggable(bool isEnabled) {
    isDraggable = isEnabled;
    if (pallettePanelGO) DDraggableUI::SetDraggable(pallettePanelGO.Get(), isEnabled);
}

void TintPicker::SetContainerScale(float scaleFactor) {
    if (containerT) containerT->localScale({scaleFactor, scaleFactor, scaleFactor});
}

void TintPicker::SetScaleByCanvasSize(int canvasSize) {
    if (auto* scaler = GetComponent<engine::CanvasScaler>())
        scaler->referenceResolution({static_cast<float>(canvasSize), static_cast<float>(canvasSize)});
    _SetPanelWidth(2);
    SetPickerRectSize(pickRectSize, 2);
}

void TintPicker::SetContainerPosition(float x, float y) {
    if (containerT) containerT->anchoredPosition({x, y});
}

void TintPicker::SetPanelPosition(float x, float y) {
    if (pallettePanelT) pallettePanelT->anchoredPosition({x, y});
}

// The argument's type picks the mode: 1 means one unit wide, while 1.0f in the overload below
// means the container's full width.
void TintPicker::SetPanelWidth(int constantWidth) {
    panelWidthMatchMode = PanelWidthMatchMode::Constant;
    panelWidthConstant = constantWidth;
    _SetPanelWidth(1);
}

void TintPicker::SetPanelWidth(float fillRate) {
    panelWidthMatchMode = PanelWidthMatchMode::FillRate;
    panelWidthFillRate = fillRate;
    _SetPanelWidth(1);
}

// The mode and the widths are read when the wait ends, so of several calls in a row the last
// setting holds. In a container 800 wide, a rate of 0.5 gives 400 and a constant of 900 is cut to
// 800. The cut value is stored back in the field.
void TintPicker::_SetPanelWidth(int delayFrame) {
    engine::Ref<TintPicker> self(this);
    DrovDemoAnimation::WaitFrames(delayFrame, [self] {
        if (!self || !self->pallettePanelT || !self->containerT) return;
        engine::RectTransform* panel = self->pallettePanelT.Get();
        const float containerWidth = self->containerT->rect().width;
        float width = 0;
        switch (self->panelWidthMatchMode) {
            case PanelWidthMatchMode::None: return;
            case PanelWidthMatchMode::FillRate:
                self->panelWidthFillRate = std::clamp(self->panelWidthFillRate, 0.0f, 1.0f);
                width = containerWidth * self->panelWidthFillRate;
                break;
            case PanelWidthMatchMode::Constant:
                self->panelWidthConstant = std::clamp(self->panelWidthConstant, 0, static_cast<int>(containerWidth));
                width = static_cast<float>(self->panelWidthConstant);
                break;
        }
        // With both anchors on one point, sizeDelta is the panel's size itself rather than a
        // margin against its parent.
        panel->anchorMin({0.5f, 0.5f});
        panel->anchorMax({0.5f, 0.5f});
        panel->sizeDelta({width, panel->sizeDelta().y});
    });
}

// --- Palette and bar pictures --------------------------------------------------------------------

void TintPicker::ChangePaletteColorTexture(int index) {
    if (index >= 0 && index < static_cast<int>(paletteColorTextures.size())) {
        ChangePaletteColorTexture(paletteColorTextures[index].Get());
        return;
    }
    engine::Debug::LogWarning("Texture not found! Index: " + std::to_string(index));
}

// Native size makes one texel one local unit, which TexelOf relies on, and the pivot is put back
// to the corner it measures from. The cursor is hidden because its place belonged to the old
// picture.
void TintPicker::ChangePaletteColorTexture(engine::Texture2D* newTexture) {
    colorSpaceTex = newTexture;
    if (colorSpace) {
        colorSpace->texture(newTexture);
        colorSpace->SetNativeSize();
        colorSpace->rectTransform()->pivot({0, 0});
    }
    ShowCursor(false);
}

void TintPicker::ChangePaletteAlphaGradientTexture(int index) {
    if (index >= 0 && index < static_cast<int>(paletteAlphaGradientTextures.size())) {
        ChangePaletteAlphaGradientTexture(paletteAlphaGradientTextures[index].Get());
        return;
    }
    engine::Debug::LogWarning("Texture not found! Index: " + std::to_string(index));
}

void TintPicker::ChangePaletteAlphaGradientTexture(engine::Texture2D* newTexture) {
    gradientBarTex = newTexture;
    if (gradientBar) {
        gradientBar->texture(newTexture);
        gradientBar->SetNativeSize();
        gradientBar->rectTransform()->pivot({0, 0});
    }
    ShowCursor(false);
}

// Used for the gradient bar as well, so the bar has to be drawn at the palette's scale.
engine::Vector3 TintPicker::texScale() const {
    return colorSpace ? colorSpace->transform()->lossyScale() : engine::Vector3(1, 1, 1);
}

// --- Pointer handling ----------------------------------------------------------------------------

engine::Vector2 TintPicker::WidgetCorner(engine::RawImage* widget) const {
    // The widgets' pivot is their lower-left corner, so their position is that corner.
    const engine::Vector3 p = widget->transform()->position();
    return {p.x, p.y};
}

// With the corner at 100 and a scale of 2, a point at 151 lies in texel 25. On the far edge the
// division gives the width itself, which the clamp brings back to the last texel.
engine::Vector2Int TintPicker::TexelOf(engine::RawImage* widget, engine::Texture2D* picture, engine::Vector2 point) const {
    const engine::Vector2 corner = WidgetCorner(widget);
    const engine::Vector3 scale = texScale();
    int x = static_cast<int>((point.x - corner.x) / scale.x);
    int y = static_cast<int>((point.y - corner.y) / scale.y);
    return {std::clamp(x, 0, picture->width() - 1), std::clamp(y, 0, picture->height() - 1)};
}

void TintPicker::MoveCursor(engine::Vector2 to) {
    if (!colorCursor) return;
    const engine::Vector3 at = colorCursor->transform()->position();
    colorCursor->transform()->position({to.x, to.y, at.z});
}

void TintPicker::ShowCursor(bool visible) { Show(colorCursor.Get(), visible); }

void TintPicker::LateUpdate() { HandlePointer(); }

void TintPicker::HandlePointer() {
    if (isPaused || DDraggableUI::draggingGlobal) return;
    if (currentActivePicker && currentActivePicker.Get() != this) return;
    if (engine::EventSystem* es = engine::EventSystem::current()) {
        engine::GameObject* selected = es->currentSelectedGameObject();
        // A selected interface object, such as a field being edited, blocks picking; the sampling
        // square's own object is the exception.
        if (selected && !(rectPicker && selected == rectPicker->gameObject())) return;
    }

    const bool pressed = UnifyInputUtil::IsTouchOrMousePressed();
    const engine::Vector3 pointer = UnifyInputUtil::GetCursorPosition();
    _cursor.position = {pointer.x, pointer.y};
    // Releasing ends the claim and forgets the widget, so the next press starts from a fresh hit.
    if (!pressed) {
        if (currentActivePicker.Get() == this) currentActivePicker = {};
        _currentHit = {};
        _IsSetColor = false;
        return;
    }

    UIRaycast::At({pointer.x, pointer.y}, _cursor, _objectsHit);

    if (enableRectPicker && rectPicker) {
        rectPos = {pointer.x, pointer.y, 0};
        // Keeps the whole square on screen: at 128 pixels on a screen 1920 wide, its x stays
        // between 64 and 1856. The inner max covers a square larger than the screen, where
        // std::clamp would otherwise get a lower bound above its upper one.
        const float half = static_cast<float>(pickRectSize) / 2;
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        rectPicker->position({std::clamp(pointer.x, half, std::max(half, w - half)),
                              std::clamp(pointer.y, half, std::max(half, h - half)), 0});
    }

    // _currentHit outlasts this frame, so a press that slides off the palette keeps picking along
    // its edge until it is released or reaches another of these widgets.
    if (!_objectsHit.empty()) {
        engine::GameObject* top = _objectsHit.front().gameObject;
        if (colorSpace && top == colorSpace->gameObject()) {
            _currentHit = top;
            currentActivePicker = this;
        } else if (gradientBar && top == gradientBar->gameObject()) {
            _currentHit = top;
            currentActivePicker = this;
        } else if (presetColorComponent && presetColorComponent->m_Enable) {
            for (const auto& image : presetColorComponent->presetColorImages) {
                if (!image || image->gameObject() != top) continue;
                _currentHit = top;
                currentActivePicker = this;
                const bool showCursor = presetColorComponent->m_ShowColorPickerCursor;
                if (showCursor) MoveCursor({pointer.x, pointer.y});
                const engine::Color c = image->color();
                _color = c;
                _SetColor(c, true, true);
                ShowCursor(showCursor);
                break;
            }
        }
    }

    if (!_currentHit) return;
    if (colorSpace && _currentHit.Get() == colorSpace->gameObject() && colorSpaceTex)
        PickOnWidget(colorSpace.Get(), colorSpaceTex.Get(), pointer, true);
    else if (gradientBar && _currentHit.Get() == gradientBar->gameObject() && gradientBarTex)
        PickOnWidget(gradientBar.Get(), gradientBarTex.Get(), pointer, false);
}

// Limits the pointer to the picture's rectangle, drops the fraction and reads the texel there. On
// the palette a transparent texel sets no colour; with blockByInvisiblePixel it also keeps the
// cursor on visible pixels.
void TintPicker::PickOnWidget(engine::RawImage* widget, engine::Texture2D* picture, engine::Vector3 pointer, bool isPalette) {
    const engine::Vector2 corner = WidgetCorner(widget);
    const engine::Vector3 scale = texScale();
    const float fx = std::clamp(pointer.x, corner.x, corner.x + scale.x * static_cast<float>(picture->width()));
    const float fy = std::clamp(pointer.y, corner.y, corner.y + scale.y * static_cast<float>(picture->height()));
    const engine::Vector2 at{std::trunc(fx), std::trunc(fy)};
    const engine::Vector2Int texel = TexelOf(widget, picture, at);
    engine::Color p = picture->GetPixel(texel.x, texel.y);
    const engine::Vector2Int target{static_cast<int>(at.x), static_cast<int>(at.y)};

    if (isPalette) {
        if (blockByInvisiblePixel && p.a == 0) {
            const engine::Color q = _FindNearestSolidPixel(p, widget, picture, target);
            if (q.a > 0) {
                _color = q;
                _SetColor(q, true, true);
            }
            return;
        }
        MoveCursor(at);
        if (p.a > 0) {
            _color = p;
            _SetColor(p, true, true);
        }
        return;
    }

    if (isColorGradient) {
        // The bar's red channel is the brightness; the base colour stays for the next touch.
        const engine::Color c{_color.r * p.r, _color.g * p.r, _color.b * p.r, 1};
        MoveCursor(at);
        // A base of 0.8 under a bar value of 0.5 gives 0.4. Passing false keeps the bar's tint,
        // and the cursor is shown separately because _SetColor returns early when the colour is
        // unchanged.
        _SetColor(c, false, true);
        ShowCursor(true);
        return;
    }
    if (blockByInvisiblePixel && p.a == 0) p = _FindNearestSolidPixel(p, widget, picture, target);
    else MoveCursor(at);
    // Outside colour mode the bar's red channel is the alpha.
    if (p.a > 0) _SetAlpha(p.r, true);
}

// Walks the cursor from where it stands towards the target, one pixel a step, trying the diagonal,
// then sideways, then up or down. From (10,10) to (50,5) the first tries are (11,9), (11,10) and
// (10,9). It stops after 32 steps or when all three are transparent, so the result is the last
// visible pixel reached, not necessarily the closest to the target. With no move the colour passed
// in comes back.
engine::Color TintPicker::_FindNearestSolidPixel(engine::Color color, engine::RawImage* widget, engine::Texture2D* picture,
                                                 engine::Vector2Int target) {
    constexpr int kSteps = 32;
    engine::Color result = color;
    if (!colorCursor) return result;
    for (int step = 0; step < kSteps; ++step) {
        const engine::Vector3 c = colorCursor->transform()->position();
        const float dx = c.x > static_cast<float>(target.x) ? -1.0f : 1.0f;
        const float dy = c.y > static_cast<float>(target.y) ? -1.0f : 1.0f;
        const engine::Vector2 tries[] = {{c.x + dx, c.y + dy}, {c.x + dx, c.y}, {c.x, c.y + dy}};
        bool moved = false;
        for (const engine::Vector2& t : tries) {
            const engine::Vector2Int texel = TexelOf(widget, picture, t);
            const engine::Color p = picture->GetPixel(texel.x, texel.y);
            if (p.a > 0) {
                result = p;
                MoveCursor(t);
                moved = true;
                break;
            }
        }
        if (!moved) break;
    }
    return result;
}

// --- Colour --------------------------------------------------------------------------------------

void TintPicker::SetColor(engine::Color c) {
    _color = c;
    _SetColor(c, true, true);
    // A colour set from code has no known place on the palette.
    ShowCursor(false);
}

void TintPicker::SetAlpha(float a) {
    _SetAlpha(a, true);
    ShowCursor(false);
}

void TintPicker::TintBar(engine::Color c) {
    // Alpha stays at 1, so the bar does not fade with the colour's own alpha.
    if (gradientBar) gradientBar->color({c.r, c.g, c.b, 1});
}

void TintPicker::ShowColor() {
    if (selectedColorDisplay) selectedColorDisplay->color(_currentColor);
}

void TintPicker::NotifyColor() {
    // A listener may close or destroy the panel; the copy keeps the list alive meanwhile.
    engine::Ref<TintPicker> self(this);
    const auto listeners = _onColorChange;
    // Copied as well, so a listener that sets another colour does not change what the later ones
    // receive.
    const engine::Color color = _currentColor;
    for (const auto& listener : listeners) {
        if (!self) return;
        if (listener) listener(color);
    }
}

void TintPicker::SetSliderFromPanel(engine::Slider* slider, float value) {
    if (!slider) return;
    // The flag is consumed by the notification the slider raises; a slider already at the value
    // raises none, and a flag left over would swallow the user's next move.
    _IsSetColor = slider->value() != std::clamp(value, slider->minValue(), slider->maxValue());
    slider->value(value);
    _IsSetColor = false;
}

void TintPicker::_SetColor(engine::Color c, bool setGradientBar, bool setHexLabel) {
    engine::Ref<TintPicker> self(this);
    // Tinted before the comparison, so the bar is refreshed even when the colour is the one
    // already held.
    if (setGradientBar && isColorGradient) TintBar(c);
    if (SameColor(c, _currentColor)) return;
    if (sliderComponent.labelR) sliderComponent.labelR->SetText(WholeText(c.r * 255));
    if (sliderComponent.labelG) sliderComponent.labelG->SetText(WholeText(c.g * 255));
    if (sliderComponent.labelB) sliderComponent.labelB->SetText(WholeText(c.b * 255));
    // Handlers run by the labels may have reached a listener that destroyed the panel.
    if (!self) return;
    SetSliderFromPanel(sliderComponent.sliderR.Get(), c.r);
    SetSliderFromPanel(sliderComponent.sliderG.Get(), c.g);
    SetSliderFromPanel(sliderComponent.sliderB.Get(), c.b);
    if (!self) return;
    // Written after the labels and sliders, because OnSliderValueChange stores rounded label
    // values: 0.5 would come back as 127/255, about 0.498. The alpha of c is not taken over.
    _currentColor = {c.r, c.g, c.b, _currentColor.a};
    ShowColor();
    if (setHexLabel) _SetHexCode();
    ShowCursor(true);
    // Bright colours get a dark cursor: yellow sums to 2 and gives black, pure blue sums to 1 and
    // gives white.
    if (colorCursor) colorCursor->color(c.r + c.g + c.b > 1.5f ? engine::Color::black() : engine::Color::white());
    NotifyColor();
}

// Unlike the colour channels, the alpha label keeps fractions, so 0.5 reads 127.5. The label is
// written before the slider moves because OnSliderValueChange reads alpha from it, and the exact
// value is stored afterwards. NotifyColor is not called directly from here.
void TintPicker::_SetAlpha(float a, bool setHexLabel) {
    if (sliderComponent.labelA) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(a * 255));
        sliderComponent.labelA->SetText(text);
    }
    if (sliderComponent.sliderA) sliderComponent.sliderA->value(a);
    _currentColor.a = a;
    ShowColor();
    if (setHexLabel) _SetHexCode();
    ShowCursor(true);
}

// Labels count to 255 and sliders to 1, so 51 becomes 0.2. The flag tells OnSliderValueChange not
// to rewrite the label being edited.
void TintPicker::OnChannelLabelChange(engine::Slider* slider, DLabel* label) {
    _IsOnLabelChange = true;
    if (slider) slider->value(label->GetFloat(true) / 255.0f);
    // A slider that did not move raises nothing, so the flag must not outlive this change.
    _IsOnLabelChange = false;
}

void TintPicker::OnSliderValueChange(engine::Slider* slider) {
    // SetSliderFromPanel marks the panel's own moves this way; the mark is used up here so the
    // next move counts as the user's.
    if (_IsSetColor) {
        _IsSetColor = false;
        return;
    }
    auto label = [this](engine::Slider* s) -> DLabel* {
        if (s == sliderComponent.sliderR.Get()) return sliderComponent.labelR.Get();
        if (s == sliderComponent.sliderG.Get()) return sliderComponent.labelG.Get();
        if (s == sliderComponent.sliderB.Get()) return sliderComponent.labelB.Get();
        if (s == sliderComponent.sliderA.Get()) return sliderComponent.labelA.Get();
        return nullptr;
    };
    if (!_IsOnLabelChange) {
        if (DLabel* moved = label(slider)) moved->SetText(WholeText(slider->value() * 255));
    }
    _IsOnLabelChange = false;
    // The colour is rebuilt from the labels, not the sliders, so a slider moved to 0.5 gives
    // 127/255. A missing label counts as 0, and without alpha the colour is opaque.
    auto read = [](const engine::Ref<DLabel>& l) { return l ? l->GetFloat(true) / 255.0f : 0.0f; };
    const engine::Color c{read(sliderComponent.labelR), read(sliderComponent.labelG), read(sliderComponent.labelB),
                          hasAlpha ? read(sliderComponent.labelA) : 1.0f};
    _currentColor = c;
    ShowColor();
    // During a press on the bar _color stays as it was, so brightness keeps scaling the same base.
    const bool onBar = _currentHit && gradientBar && _currentHit.Get() == gradientBar->gameObject();
    if (!onBar) _color = c;
    _SetHexCode();
    ShowCursor(false);
    // The alpha slider is left out because TintBar ignores alpha.
    if (slider != sliderComponent.sliderA.Get() && !onBar &&
        (gradientBarUsage == GradientBarUsage::ColorGradient || gradientBarUsage == GradientBarUsage::ColorGradient_NoAlpha))
        TintBar(c);
    NotifyColor();
}

// The gizmo's template, "Prefabs/DFreeTransformHandler_Prefab".
#include "design/DFreeTransformHandler.h"

#include "design/DFreeTransformHandlerStyle.h"
#include "design/DesignTemplateParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Toggle.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DLabel.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;
namespace S = DFreeTransformHandlerStyle;
namespace P = DesignTemplateParts;

namespace {

using Self = engine::Ref<DFreeTransformHandler>;

// Pins both anchors to one point of the parent, so the rect keeps its own size when the parent
// resizes and only follows that point. {0, 0} is the parent's bottom-left and {1, 1} its
// top-right. The position is zeroed as well, so an offset from the anchor has to be set after this
// call, as is done for the trash bin.
void AnchorAt(engine::RectTransform* rt, engine::Vector2 anchor) {
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->anchoredPosition({0, 0});
}

// A handle on the frame that drives the rotate handle while it is dragged.
DDraggableUI* Handle(engine::Transform* frame, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                     engine::Color color, engine::GameObject* rotateHandle) {
    engine::Image* image = P::Block(frame, name, size, {0, 0}, color);
    // The block is made at the frame's centre and only then moved to its corner or side, where the
    // anchor keeps it as the frame changes size.
    AnchorAt(image->rectTransform(), anchor);
    auto* draggable = image->gameObject()->AddComponent<DDraggableUI>();
    draggable->m_TargetUIObject = image->gameObject();
    // The object that is dragged and the object that moves differ here: the handle takes the drag,
    // while the rotate handle is the one named to be moved. The rotate handle must therefore exist
    // before any call to this function.
    draggable->m_MoveUIObject = rotateHandle;
    return draggable;
}

// Each control sits in a slot of its own: the gizmo shows and hides controls by their parent.
engine::RectTransform* Slot(engine::Transform* parent, const std::string& name, engine::Vector2 at) {
    engine::RectTransform* slot = TemplateParts::Child(parent, name, S::kControlSize);
    // The slot carries the position in the row, which lets the control inside sit at {0, 0} of its
    // own slot.
    slot->anchoredPosition(at);
    return slot;
}

// Puts a DButton on the same object as the engine button and links the two. The click listener is
// on the engine button, so onClick has already been moved away by the time the DButton is added.
DButton* ControlButton(engine::Transform* slot, const std::string& name, const std::string& labelKey,
                       std::function<void()> onClick) {
    engine::Button* button = P::LabelButton(slot, name, S::kControlSize, {0, 0}, S::kControlColor, labelKey,
                                            S::kControlFontSize, S::kControlTextColor, std::move(onClick));
    auto* dButton = button->gameObject()->AddComponent<DButton>();
    dButton->background = button->gameObject()->GetComponent<engine::Image>();
    dButton->m_Button(button);
    return dButton;
}

// Builds an engine toggle with a caption and wraps both in a DToggle, which gets one label key and
// one background colour for each state. The callback receives the raw bool, but the callers below
// ignore it and hand the DToggle itself to the gizmo's handler.
DToggle* ControlToggle(engine::Transform* slot, const std::string& name, const std::string& labelKeyOn,
                       const std::string& labelKeyOff, std::function<void(bool)> onChange) {
    engine::Image* image = P::Block(slot, name, S::kControlSize, {0, 0}, S::kControlColor);
    auto* toggle = image->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(image);
    // The toggle is switched on before the listener is attached, so building the template does not
    // run the control's handler.
    toggle->isOn(true);
    if (onChange) toggle->onValueChanged().AddListener(std::move(onChange));
    engine::Text* caption = P::Caption(image->transform(), "Label", S::kControlSize, {0, 0}, S::kControlFontSize,
                                       S::kControlTextColor);
    // Caption makes left-aligned text, which has to be centred for a button-sized control.
    caption->alignment(engine::TextAnchor::MiddleCenter);
    auto* label = caption->gameObject()->AddComponent<DLabel>();
    label->title = caption;
    auto* dToggle = image->gameObject()->AddComponent<DToggle>();
    dToggle->m_Toggle(toggle);
    dToggle->m_LabelTitle = label;
    dToggle->m_EnaleLocale = true;
    dToggle->m_LocaleLabelKey_On = labelKeyOn;
    dToggle->m_LocaleLabelKey_Off = labelKeyOff;
    dToggle->m_UseOnOffStateColor = true;
    dToggle->m_IconOnOffStateColors.OnColor = S::kControlOnColor;
    dToggle->m_IconOnOffStateColors.OffColor = S::kControlColor;
    // Both states use the same text colour, so only the background and the wording tell on from
    // off.
    dToggle->m_LabelOnOffStateColors.OnColor = S::kControlTextColor;
    dToggle->m_LabelOnOffStateColors.OffColor = S::kControlTextColor;
    return dToggle;
}

// Builds the frame with everything that moves along with it: the container for the edited item,
// the rotate handle, four corner handles and four side handles. All of them are children of the
// frame, so they follow its position, rotation and size.
void BuildFrame(DFreeTransformHandler* gizmo, engine::RectTransform* root) {
    engine::Image* frame = P::Block(root, "EditingFrame", S::kFrameStartSize, {0, 0}, S::kFrameColor);
    gizmo->m_EditingFrame = frame;
    auto* frameDrag = frame->gameObject()->AddComponent<DDraggableUIAdvanced>();
    // The frame is both the dragged and the moved object, so dragging it anywhere outside a handle
    // moves the frame itself.
    frameDrag->m_TargetUIObject = frame->gameObject();
    frameDrag->m_MoveUIObject = frame->gameObject();
    frameDrag->m_ResetPositionOnDragCancel = false;
    // Created as the frame's first child, so the edited item is drawn below the handles that are
    // added after it.
    gizmo->m_TargetUIContainerRectT = TemplateParts::Child(frame->transform(), "TargetContainer");

    // Built ahead of the corners and sides because each of them takes this object as the one it
    // moves.
    engine::Image* rotate = P::Block(frame->transform(), "RotateHandle", S::kRotateHandleSize, {0, 0},
                                     S::kRotateHandleColor);
    AnchorAt(rotate->rectTransform(), {1, 1});
    gizmo->m_EditingHandle = rotate->rectTransform();
    // The anchor alone would put the handle right on the corner handle at {1, 1}; the gizmo gets
    // these offsets to hold it 80 units away on both axes.
    gizmo->m_HandleOffsetX = S::kHandleOffsetX;
    gizmo->m_HandleOffsetY = S::kHandleOffsetY;
    auto* rotateDrag = rotate->gameObject()->AddComponent<DDraggableUIAdvanced>();
    rotateDrag->m_TargetUIObject = rotate->gameObject();
    rotateDrag->m_MoveUIObject = rotate->gameObject();
    rotateDrag->m_ResetPositionOnDragCancel = false;
    gizmo->m_EditingHandleDraggable = rotateDrag;

    // Clockwise from the bottom-left: Corner0 bottom-left, Corner1 top-left, Corner2 top-right,
    // Corner3 bottom-right. The position in m_CornerDraggables equals the number in the name, so
    // reordering this table changes which corner an index means.
    const engine::Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        gizmo->m_CornerDraggables.emplace_back(Handle(frame->transform(), "Corner" + std::to_string(i), corners[i],
                                                      S::kCornerSize, S::kCornerColor, rotate->gameObject()));
    // Even positions (top, bottom) change the height, odd ones (right, left) the width.
    const engine::Vector2 sides[] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}};
    // Side0 is the top, Side1 the right, Side2 the bottom and Side3 the left. The order matters
    // because the parity of the index selects the dimension that a side changes.
    for (int i = 0; i < 4; ++i)
        gizmo->m_SideDraggables.emplace_back(Handle(frame->transform(), "Side" + std::to_string(i), sides[i],
                                                    S::kSideSize, S::kSideColor, rotate->gameObject()));
    rotate->transform()->SetAsLastSibling();  // drawn and hit above the corner it rests by
}

// Builds the row of item controls and the row of text buttons below it, both hung from the top
// centre of the root. Each callback holds a Ref to the gizmo and tests it first, so a click that
// arrives after the gizmo is gone does nothing.
void BuildControls(DFreeTransformHandler* gizmo, engine::RectTransform* root, const Self& self) {
    engine::RectTransform* bar = TemplateParts::Child(root, "Controls", {0, 0});
    AnchorAt(bar, {0.5f, 1});
    // Seven controls, 150 apart, are centred on the bar: -450, -300, -150, 0, 150, 300 and 450.
    // Adding or removing one means changing this start value too, or the row is no longer centred.
    float x = -3 * S::kControlStep;
    // Returns the current x and then advances it. It captures x by reference, so assigning x again
    // further down starts a new row with the same helper. Call it once for each control.
    auto next = [&x] {
        const float at = x;
        x += S::kControlStep;
        return at;
    };
    gizmo->m_ButtonFlipHorizontal = ControlButton(Slot(bar, "FlipSlot", {next(), S::kControlRowY}), "ButtonFlip",
                                                  "LABEL_Gizmo_Flip", [self] { if (self) self->FlipTargetUIHorizontal(); });
    gizmo->m_ButtonSendToBack = ControlButton(Slot(bar, "SendToBackSlot", {next(), S::kControlRowY}),
                                              "ButtonSendToBack", "LABEL_Gizmo_SendToBack",
                                              [self] { if (self) self->SendToBack(); });
    // This field takes the engine button rather than the DButton around it, hence the m_Button()
    // call on the result.
    gizmo->m_ButtonSwitchGifUrl =
        ControlButton(Slot(bar, "SwitchGifUrlSlot", {next(), S::kControlRowY}), "ButtonSwitchGifUrl",
                      "LABEL_Gizmo_SwitchGifUrl", [self] { if (self) self->SwitchGifUrl(); })
            ->m_Button();
    // The field is still empty while ControlToggle runs, so the callback reads it through self at
    // the time of the click instead of capturing its value here.
    gizmo->m_ToggleTextEditing =
        ControlToggle(Slot(bar, "TextEditingSlot", {next(), S::kControlRowY}), "ToggleTextEditing",
                      "LABEL_Gizmo_EditOn", "LABEL_Gizmo_EditOff", [self](bool) {
                          if (self) self->ToggleTextEditing(self->m_ToggleTextEditing.Get());
                      });
    gizmo->m_ToggleGlobalGifsPlayControl = ControlToggle(Slot(bar, "GlobalGifsSlot", {next(), S::kControlRowY}),
                                                         "ToggleGlobalGifs", "LABEL_Gizmo_AllGifsOn",
                                                         "LABEL_Gizmo_AllGifsOff", [self](bool) {
                                                             if (self) self->ToggleGlobalGifsPlayControl(
                                                                 self->m_ToggleGlobalGifsPlayControl.Get());
                                                         });
    gizmo->m_ToggleThisGifPlayControl = ControlToggle(Slot(bar, "ThisGifSlot", {next(), S::kControlRowY}),
                                                      "ToggleThisGif", "LABEL_Gizmo_PlayOn", "LABEL_Gizmo_PlayOff",
                                                      [self](bool) {
                                                          if (self) self->ToggleThisGifPlayControl(
                                                              self->m_ToggleThisGifPlayControl.Get());
                                                      });
    // On stands for forward play, which is why the "on" key is the forward label. The toggle
    // starts on, which fits a player that is not reversed.
    gizmo->m_ToggleThisGifPlayReverse = ControlToggle(Slot(bar, "ReverseSlot", {next(), S::kControlRowY}),
                                                      "ToggleReverse", "LABEL_Gizmo_Forward", "LABEL_Gizmo_Backward",
                                                      [self](bool) {
                                                          if (self) self->ToggleThisGifPlayReverse(
                                                              self->m_ToggleThisGifPlayReverse.Get());
                                                      });

    // The text buttons have no slots of their own; they share this one parent, which is registered
    // as a container so that the whole row can be shown or hidden at once.
    engine::RectTransform* textButtons = TemplateParts::Child(bar, "TextButtons", {0, 0});
    gizmo->m_TextEditButtonContainers.emplace_back(textButtons->gameObject());
    struct TextButton {
        const char* name;
        const char* labelKey;
        std::function<void()> onClick;
    };
    // The numbers given to OnSelectTextAlignment are positions in its alignment table: 0 centre, 1
    // left, 2 right. Both places have to change together.
    const TextButton buttons[] = {
        {"AlignCenter", "LABEL_Gizmo_AlignCenter", [self] { if (self) self->OnSelectTextAlignment(0); }},
        {"AlignLeft", "LABEL_Gizmo_AlignLeft", [self] { if (self) self->OnSelectTextAlignment(1); }},
        {"AlignRight", "LABEL_Gizmo_AlignRight", [self] { if (self) self->OnSelectTextAlignment(2); }},
        {"Bold", "LABEL_Gizmo_Bold", [self] { if (self) self->ToggleTextBold(); }},
        {"Italic", "LABEL_Gizmo_Italic", [self] { if (self) self->ToggleTextItalic(); }},
        {"Fit", "LABEL_Gizmo_Fit", [self] { if (self) self->TrimEditRectByTextSize(); }},
    };
    // Six buttons have no middle one, so the row starts two and a half steps to the left: -375,
    // -225, -75, 75, 225 and 375.
    x = -2.5f * S::kControlStep;
    for (const TextButton& b : buttons)
        P::LabelButton(textButtons, b.name, S::kControlSize, {next(), S::kTextRowY}, S::kControlColor, b.labelKey,
                       S::kControlFontSize, S::kControlTextColor, b.onClick);
}

// Builds the column of side buttons at the middle of the right edge and the trash bin at the
// bottom centre, and hands both to the gizmo.
void BuildSideBarAndTrash(DFreeTransformHandler* gizmo, engine::RectTransform* root, const Self& self) {
    engine::RectTransform* sideBar = TemplateParts::Child(root, "SideBar", {0, 0});
    AnchorAt(sideBar, {1, 0.5f});
    struct SideButton {
        const char* name;
        const char* labelKey;
    };
    // The name serves twice: it is stored beside the button in m_SideBarButtons, and it is the
    // object's name after the prefix, as in "SideBar_GifToolBar". Renaming an entry changes both.
    const SideButton sideButtons[] = {{"CloneCamPreview", "LABEL_Gizmo_CloneCamPreview"},
                                      {"DesignToolbar", "LABEL_Gizmo_DesignToolbar"},
                                      {"GifToolBar", "LABEL_Gizmo_GifToolBar"}};
    // The buttons go downwards from here, at y 300, 190 and 80 relative to the middle of the edge.
    float y = S::kSideBarTopY;
    for (const SideButton& side : sideButtons) {
        const char* name = side.name;
        engine::Button* button =
            P::LabelButton(sideBar, std::string("SideBar_") + name, S::kSideBarButtonSize, {S::kSideBarX, y},
                           S::kControlColor, side.labelKey, S::kControlFontSize, S::kControlTextColor, {});
        // No click action is passed above, so these buttons do nothing by themselves; the DButton
        // stored in the list is what other code can attach to.
        auto* dButton = button->gameObject()->AddComponent<DButton>();
        dButton->background = button->gameObject()->GetComponent<engine::Image>();
        dButton->m_Button(button);
        gizmo->m_SideBarButtons.push_back({name, dButton});
        y -= S::kSideBarStep;
    }
    engine::Button* trash = P::LabelButton(root, "TrashBin", S::kTrashBinSize, {0, 0}, S::kTrashNormal,
                                           "LABEL_Gizmo_Trash", S::kControlFontSize, S::kControlTextColor,
                                           [self] { if (self) self->OnTrashBinButtonClick(); });
    auto* trashRT = static_cast<engine::RectTransform*>(trash->transform());
    AnchorAt(trashRT, {0.5f, 0});
    // Must follow AnchorAt, which resets the position to zero and would leave the bin on the
    // bottom edge.
    trashRT->anchoredPosition({0, S::kTrashBinY});
    gizmo->m_TrashBin = trash->gameObject()->GetComponent<engine::Image>();
    // The same colour the bin was built with, so returning from the hover colour restores its
    // first look.
    gizmo->m_TrashBinAreaColor_Normal = S::kTrashNormal;
    gizmo->m_TrashBinAreaColor_Hover = S::kTrashHover;
}

}  // namespace

// Registers a function that builds the whole gizmo under its prefab path. The function captures
// nothing and makes a new root on each run, so no two results share objects.
void DFreeTransformHandler::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DFreeTransformHandler_Prefab), [] {
        auto root = engine::New<engine::GameObject>("DFreeTransformHandler_Prefab",
                                                    std::make_unique<engine::RectTransform>());
        auto* gizmo = root->AddComponent<DFreeTransformHandler>();
        // The cast holds because the root was created with a RectTransform as its transform.
        auto* rootRT = static_cast<engine::RectTransform*>(root->transform());
        DTransformRectStretch::SetStretch(rootRT);
        const Self self(gizmo);
        // The order of these calls is the drawing order, as later siblings lie on top: the frame
        // with its item passes over the side bar and the trash bin, and the controls stay above
        // the frame.
        BuildSideBarAndTrash(gizmo, rootRT, self);
        BuildFrame(gizmo, rootRT);
        BuildControls(gizmo, rootRT, self);
        gizmo->m_EnableUIOrientation = true;
        gizmo->m_Support2FingerScale = true;
        return root;
    });
}

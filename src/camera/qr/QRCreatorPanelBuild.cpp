// QRScreen: the creator panel's objects.
#include "camera/qr/QRScreen.h"
#include "camera/qr/QRScreenParts.h"
#include "camera/qr/QRScreenStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "foundation/Locale.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace {

using namespace QRScreenStyle;
using QRScreenParts::Button;

// The listener holds an engine::Ref and tests it on each tap, so a button that outlives the
// creator does nothing. The action is a member function without arguments, which limits this
// helper to LenscoreQREncode.
void OnTap(engine::Button* button, LenscoreQREncode& creator, void (LenscoreQREncode::*action)()) {
    button->onClick().AddListener([self = engine::Ref<LenscoreQREncode>(&creator), action] {
        if (self) (self.Get()->*action)();
    });
}

// A group of controls that scales in when the panel shows, `order` steps after the first.
engine::RectTransform* Group(engine::Transform* panel, const std::string& name, LenscoreQREncode& creator, int order,
                             int groups) {
    engine::RectTransform* group = TemplateParts::Child(panel, name);
    // Stretched over the panel, so that children of different groups share the same coordinates
    // and the positions in QRScreenStyle hold in each of them.
    DTransformRectStretch::SetStretch(group);
    auto* animation = group->gameObject()->AddComponent<SelfAnimation>();
    animation->m_SelfAnimType = SelfAnimation::SelfAnimType::Scale;
    animation->fromValue = {0, 0, 1};
    // Only x and y grow from 0; z stays 1 throughout.
    animation->toValue = {1, 1, 1};
    animation->time = kGroupSeconds;
    animation->delay = kGroupDelayStep * static_cast<float>(order);
    // The way out runs in reverse order: with three groups the delays are 0, 1 and 2 steps going
    // in, and 2, 1 and 0 steps going back, so the last group in is the first out.
    animation->delay_Revert = kGroupDelayStep * static_cast<float>(groups - 1 - order);
    animation->executeAtStart = false;
    // The animation does not run by itself at start, so it is listed with the creator, which holds
    // the groups in the order they were built.
    creator.m_AnimationObjects.push_back(animation);
    return group;
}

// Builds the code type picker on a plain block, which doubles as the dropdown's target graphic.
// The caption starts empty and gets its text from the selected option.
engine::Dropdown* CodeTypes(engine::Transform* parent) {
    engine::Image* back = TemplateParts::Block(parent, "Dropdown_CodeType", kFieldSize, {0, kCodeTypeY}, kField);
    auto* dropdown = back->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic(back);
    engine::Text* caption =
        TemplateParts::AddText(TemplateParts::ChildAt(back->transform(), "Label", kFieldSize, {0, 0}), "", {kFontSize});
    caption->color(kFieldText);
    dropdown->captionText(caption);
    dropdown->itemHeight(kDropdownItemHeight);
    // Indexes are the encoder's code types.
    dropdown->AddOptions({"QR Code", "Code 39", "Code 128", "EAN-8", "EAN-13", Locale::t("LABEL_QR_NoType")});
    // Index 0 is the QR code, which is also the encoder's initial eCodeFormat, so the two agree
    // without a notification. The caption then has to be refreshed by hand.
    dropdown->SetValueWithoutNotify(0);
    dropdown->RefreshShownValue();
    return dropdown;
}

}  // namespace

// Builds the panel top to bottom in three animated groups and stores the controls the creator
// works with in its fields. The creator and manager must exist already, since the listeners keep
// references to them; the screen is passed in to take ownership of the placeholder texture.
void QRScreen::BuildCreator(engine::RectTransform* canvas, LenscoreQREncode& creator, LenscoreQRCodeManager& manager,
                            QRScreen& screen) {
    engine::RectTransform* panel = TemplateParts::Child(canvas, "QRCodeCreator");
    DTransformRectStretch::SetStretch(panel);
    TemplateParts::Block(panel, "Backdrop", kReference, {0, 0}, kBackdrop);
    creator.canvasTransform = panel;
    creator.displaySize = kCodeBox;
    creator.e_qrController = panel->gameObject()->AddComponent<QRCodeEncodeController>();
    // Must match the number of Group calls below. A fourth group with order 3 and this still at 3
    // would get a revert delay of minus one step.
    constexpr int kGroups = 3;

    engine::RectTransform* text = Group(panel, "Group_Text", creator, 0, kGroups);
    creator.m_inputfield = QRScreenParts::Field(text, "InputField_Text", "LABEL_QR_InputHint", {0, kInputY});
    engine::Dropdown* types = CodeTypes(text);
    // The index passed in is ignored; setCodeType gets the dropdown itself. Both references are
    // tested, as either object may be gone when the event comes.
    types->onValueChanged().AddListener([self = engine::Ref<LenscoreQREncode>(&creator), types = engine::Ref<engine::Dropdown>(types)](int) {
        if (self && types) self->setCodeType(types.Get());
    });
    OnTap(Button(text, "Button_PasteData", "LABEL_QR_Paste", {-kColumnGap, kTextActionsY}, kButtonSize), creator,
          &LenscoreQREncode::PasteData);
    OnTap(Button(text, "Button_ClearCode", "LABEL_QR_Clear", {0, kTextActionsY}, kButtonSize), creator,
          &LenscoreQREncode::ClearCode);
    OnTap(Button(text, "Button_OpenUrl", "LABEL_QR_Open", {kColumnGap, kTextActionsY}, kButtonSize), creator,
          &LenscoreQREncode::OpenUrl);

    engine::RectTransform* code = Group(panel, "Group_Code", creator, 1, kGroups);
    engine::RectTransform* codeRect = TemplateParts::Child(code, "QRCodeImage", kCodeBox);
    codeRect->anchoredPosition({0, kCodeY});
    creator.qrCodeImage = codeRect->gameObject()->AddComponent<engine::RawImage>();
    engine::Text* info =
        TemplateParts::AddText(TemplateParts::ChildAt(code, "InfoText", kInfoSize, {0, kInfoY}), "", {kInfoFontSize});
    creator.infoText = info;

    engine::RectTransform* actions = Group(panel, "Group_Actions", creator, 2, kGroups);
    engine::RectTransform* logoRect = TemplateParts::Child(actions, "LogoImage", kLogoBox);
    logoRect->anchoredPosition({0, kLogoY});
    creator.logoRawImage = logoRect->gameObject()->AddComponent<engine::RawImage>();
    auto* logoDisplay = logoRect->gameObject()->AddComponent<DImageDisplayHandler>();
    logoDisplay->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::Size;
    logoDisplay->m_Size = kLogoBox;
    logoDisplay->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
    // The image starts out with the placeholder, which belongs to the screen, so the handler must
    // not clear the texture it shows.
    logoDisplay->m_AutoClearTexture = false;
    creator.logoDisplayHandler = logoDisplay;
    auto placeholder = QRScreenParts::FlatTexture(kPlaceholderLogoSide, kLogoPlaceholder);
    // The screen's list is what releases the placeholder, in QRScreen::OnDestroy. The creator and
    // the image merely share it and must not release it themselves.
    screen.m_OwnTextures.push_back(placeholder);
    creator.defaultLogoTexture = placeholder;
    creator.logoRawImage->texture(placeholder.Get());
    OnTap(Button(actions, "Button_AddLogo", "LABEL_QR_AddLogo", {-kColumnGap, kLogoY}, kButtonSize),
          creator, &LenscoreQREncode::AddLogoImage);
    OnTap(Button(actions, "Button_ClearLogo", "LABEL_QR_ClearLogo", {kColumnGap, kLogoY}, kButtonSize),
          creator, &LenscoreQREncode::ClearLogoImage);
    OnTap(Button(actions, "Button_Encode", "LABEL_QR_Encode", {-kPairGap, kCodeActionsY}, kWideButtonSize), creator,
          &LenscoreQREncode::Encode);
    OnTap(Button(actions, "Button_SaveCode", "LABEL_QR_Save", {kPairGap, kCodeActionsY}, kWideButtonSize), creator,
          &LenscoreQREncode::SaveCode);

    // A direct child of the panel, so it does not scale in with the groups. It calls the manager,
    // which the OnTap above cannot bind, hence the listener written out here.
    Button(panel, "Button_ShowReader", "LABEL_QR_Reader", {0, kSwitchPanelY}, kWideButtonSize)
        ->onClick()
        .AddListener([self = engine::Ref<LenscoreQRCodeManager>(&manager)] {
            if (self) self->ShowQRCodeReader();
        });
    // The creator panel starts hidden, while BuildReader leaves its panel active, so the screen
    // opens on the reader.
    panel->gameObject()->SetActive(false);
}

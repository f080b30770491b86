/*
 * Builds the QR screen's input fields and buttons, and makes plain pictures for it. Field and
 * Button both start from a coloured TemplateParts::Block, add their control to the block's own
 * object and use its image as the control's target graphic. Their texts become children of that
 * block through StretchedText, which fixes the font size and inset. Label keys are looked up in
 * Locale while the control is built.
 */
#include "camera/qr/QRScreenParts.h"

#include "camera/qr/QRScreenStyle.h"
#include "engine/core/GameObject.h"
#include "foundation/Locale.h"
#include "ui/templates/TemplateParts.h"

namespace QRScreenParts {
namespace {

engine::Text* StretchedText(engine::Transform* parent, const std::string& name, const std::string& text,
                            engine::TextAnchor alignment, engine::Color color) {
    return TemplateParts::StretchedText(parent, name, text, {QRScreenStyle::kFontSize, color, alignment},
                                        QRScreenStyle::kTextInset);
}

}  // namespace

engine::InputField* Field(engine::Transform* parent, const std::string& name, const std::string& hintKey,
                          engine::Vector2 at) {
    engine::Image* back = TemplateParts::Block(parent, name, QRScreenStyle::kFieldSize, at, QRScreenStyle::kField);
    auto* field = back->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic(back);
    field->textComponent(StretchedText(back->transform(), "Text", "", engine::TextAnchor::MiddleLeft,
                                       QRScreenStyle::kFieldText));
    field->placeholder(StretchedText(back->transform(), "Placeholder", Locale::t(hintKey),
                                     engine::TextAnchor::MiddleLeft, QRScreenStyle::kHint));
    return field;
}

engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& titleKey,
                       engine::Vector2 at, engine::Vector2 size) {
    engine::Image* back = TemplateParts::Block(parent, name, size, at, QRScreenStyle::kButton);
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(back);
    // An empty key gives a button with no Title child, leaving only the coloured block.
    if (!titleKey.empty())
        StretchedText(back->transform(), "Title", Locale::t(titleKey), engine::TextAnchor::MiddleCenter,
                      QRScreenStyle::kButtonText);
    return button;
}

engine::Ref<engine::Texture2D> FlatTexture(int side, engine::Color color) {
    auto texture = engine::New<engine::Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) texture->SetPixel(x, y, color);
    // Applied once after both loops, when the last pixel is set, not per pixel.
    texture->Apply();
    return texture;
}

engine::Ref<engine::Sprite> WholeSprite(engine::Texture2D* texture) {
    // The rectangle is in pixels and the pivot is a fraction of it: a 64 x 64 texture gives {0, 0,
    // 64, 64} with its pivot at 32, 32. The texture must not be null, as its size is read here.
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                  {0.5f, 0.5f});
}

}  // namespace QRScreenParts

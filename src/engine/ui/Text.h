#pragma once

#include <string>

#include "engine/graphics/Texture2D.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: text laid out in its rectangle with a font, size, style, alignment, wrapping and
// rich-text colour tags. It is drawn through a picture of its glyphs, made at the canvas's pixel
// scale and made again only when the text, its settings, its size or the scale change.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return m_Text; }
    void text(std::string value) { m_Text = std::move(value); }
    // Null means the default font.
    Font* font() const { return m_Font; }
    void font(Font* font) { m_Font = font; }
    int fontSize() const { return m_FontSize; }
    void fontSize(int size) { m_FontSize = size; }
    FontStyle fontStyle() const { return m_FontStyle; }
    void fontStyle(FontStyle style) { m_FontStyle = style; }
    float lineSpacing() const { return m_LineSpacing; }
    void lineSpacing(float spacing) { m_LineSpacing = spacing; }
    bool supportRichText() const { return m_RichText; }
    void supportRichText(bool value) { m_RichText = value; }
    TextAnchor alignment() const { return m_Alignment; }
    void alignment(TextAnchor anchor) { m_Alignment = anchor; }
    HorizontalWrapMode horizontalOverflow() const { return m_Horizontal; }
    void horizontalOverflow(HorizontalWrapMode mode) { m_Horizontal = mode; }
    VerticalWrapMode verticalOverflow() const { return m_Vertical; }
    void verticalOverflow(VerticalWrapMode mode) { m_Vertical = mode; }
    // Shrinks the font size, down to the minimum, until the text fits its rectangle.
    bool resizeTextForBestFit() const { return m_BestFit; }
    void resizeTextForBestFit(bool value) { m_BestFit = value; }
    int resizeTextMinSize() const { return m_BestFitMin; }
    void resizeTextMinSize(int size) { m_BestFitMin = size; }
    int resizeTextMaxSize() const { return m_BestFitMax; }
    void resizeTextMaxSize(int size) { m_BestFitMax = size; }

    // Canvas pixels per unit the text is laid out at.
    float pixelsPerUnit() const;
    // In canvas units, from the font's real metrics.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The last layout, in pixels of the glyph picture (for carets and tests).
    const TextLayout& Layout() const;

    Texture* mainTexture() const override;
    void PopulateMesh(DrawCommand& command) const override;

protected:
    void OnDestroy() override;

private:
    struct Key {
        std::string text;
        Font* font;
        int fontSize;
        FontStyle style;
        float lineSpacing;
        bool richText;
        TextAnchor alignment;
        HorizontalWrapMode horizontal;
        VerticalWrapMode vertical;
        Vector2 extents;
        float scale;
        Color color;
        bool bestFit;
        int bestFitMin, bestFitMax;
        bool operator==(const Key&) const = default;
    };
    TextSettings Settings(float scale, Vector2 extents) const;
    int FittingSize(float scale, Vector2 extents) const;
    // Makes the glyph picture again when anything it shows has changed.
    void Refresh() const;

    std::string m_Text;
    Font* m_Font = nullptr;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    float m_LineSpacing = 1;
    bool m_RichText = true;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_Horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_Vertical = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
    int m_BestFitMin = 10;
    int m_BestFitMax = 40;

    mutable Key m_Key{};
    mutable bool m_HasKey = false;
    mutable TextLayout m_Layout;
    mutable Ref<Texture2D> m_Picture;
    mutable Rect m_PictureRect;  // in local units: the rectangle, grown where the text overflows
};

}  // namespace engine

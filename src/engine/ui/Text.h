#pragma once

#include <string>

#include "engine/graphics/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text laid out in its rectangle: font, size, style, alignment, wrap and overflow, rich-text
// colour tags, preferred sizes from the font's real metrics. It is drawn as a picture of the
// laid-out glyphs at the canvas's pixel scale, made again whenever text, settings or size change.
class Text : public Graphic {
public:
    const std::string& text() const { return m_Text; }
    void text(std::string value) { m_Text = std::move(value); }
    Font* font() const { return m_Settings.font; }
    void font(Font* font) { m_Settings.font = font; }
    int fontSize() const { return m_Settings.fontSize; }
    void fontSize(int size) { m_Settings.fontSize = size < 0 ? 0 : size; }
    FontStyle fontStyle() const { return m_Settings.fontStyle; }
    void fontStyle(FontStyle style) { m_Settings.fontStyle = style; }
    float lineSpacing() const { return m_Settings.lineSpacing; }
    void lineSpacing(float spacing) { m_Settings.lineSpacing = spacing; }
    bool supportRichText() const { return m_Settings.richText; }
    void supportRichText(bool value) { m_Settings.richText = value; }
    TextAnchor alignment() const { return m_Settings.alignment; }
    void alignment(TextAnchor anchor) { m_Settings.alignment = anchor; }
    HorizontalWrapMode horizontalOverflow() const { return m_Settings.horizontalOverflow; }
    void horizontalOverflow(HorizontalWrapMode mode) { m_Settings.horizontalOverflow = mode; }
    VerticalWrapMode verticalOverflow() const { return m_Settings.verticalOverflow; }
    void verticalOverflow(VerticalWrapMode mode) { m_Settings.verticalOverflow = mode; }

    // Widest line without wrapping; all lines at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    Texture* mainTexture() const override;
    void PopulateMesh(DrawCommand& command) const override;

protected:
    void OnDestroy() override;

private:
    TextSettings Settings(float scale) const;
    float PixelScale() const;

    std::string m_Text;
    TextSettings m_Settings;
    // The drawn picture and what it was drawn from.
    mutable Ref<Texture2D> m_Picture;
    mutable std::string m_DrawnText;
    mutable TextSettings m_DrawnSettings;
    mutable bool m_Drawn = false;
    mutable TextLayout m_Layout;
};

}  // namespace engine

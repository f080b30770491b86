/*
 * Draws text by laying it out in canvas pixels, painting the glyphs into a texture and showing
 * that texture on one quad. Refresh does this work on demand: asking for the layout, the texture
 * or the mesh calls it, and it compares a key of all inputs with the last one to decide whether to
 * rebuild. The setters therefore only store values. Layout, texture and quad rectangle are mutable
 * caches that are rebuilt together, so they must stay in step.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Bounds a glyph picture so that a huge rectangle cannot ask for gigabytes.
constexpr int kMaxPictureSide = 4096;

}  // namespace

Text::Text() { color({0.19607843f, 0.19607843f, 0.19607843f, 1}); }

// The picture is created by this label and belongs to it, so it is destroyed along with it.
void Text::OnDestroy() {
    Graphic::OnDestroy();
    if (Texture2D* picture = m_Picture.Get()) Object::Destroy(picture);
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

// Font size and extents are scaled alike, which puts the layout in picture pixels: size 14 at
// scale 1.5 becomes 21.
TextSettings Text::Settings(float scale, Vector2 extents) const {
    TextSettings s;
    s.font = m_Font;
    s.fontSize = Font::ClampSize(static_cast<int>(std::lround(m_FontSize * scale)));
    s.fontStyle = m_FontStyle;
    s.lineSpacing = m_LineSpacing;
    s.richText = m_RichText;
    s.alignment = m_Alignment;
    s.horizontalOverflow = m_Horizontal;
    s.verticalOverflow = m_Vertical;
    s.extents = extents * scale;
    s.color = color();
    return s;
}

// Tries sizes from the maximum downwards and takes the first that fits, measuring the text at each
// step. The result is in unscaled units. The minimum is returned without a test, so text may still
// not fit at that size. Width matters only without wrapping.
int Text::FittingSize(float scale, Vector2 extents) const {
    if (!m_BestFit) return m_FontSize;
    for (int size = m_BestFitMax; size > m_BestFitMin; --size) {
        TextSettings s = Settings(scale, extents);
        s.fontSize = Font::ClampSize(static_cast<int>(std::lround(size * scale)));
        bool fitsHigh = TextGenerator::PreferredHeight(m_Text, s) <= s.extents.y;
        bool fitsWide = m_Horizontal == HorizontalWrapMode::Wrap || TextGenerator::PreferredWidth(m_Text, s) <= s.extents.x;
        if (fitsHigh && fitsWide) return size;
    }
    return m_BestFitMin;
}

float Text::preferredWidth() const {
    const float scale = pixelsPerUnit();
    TextSettings s = Settings(scale, {0, 0});
    return TextGenerator::PreferredWidth(m_Text, s) / scale;
}

// Wrapped height depends on the line width, so the current rectangle width is passed in; the pixel
// result is divided back to canvas units.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float scale = pixelsPerUnit();
    TextSettings s = Settings(scale, {rt ? rt->rect().width : 0, 0});
    return TextGenerator::PreferredHeight(m_Text, s) / scale;
}

const TextLayout& Text::Layout() const {
    Refresh();
    return m_Layout;
}

Texture* Text::mainTexture() const {
    Refresh();
    return m_Picture.Get();
}

void Text::Refresh() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect rect = rt->rect();
    const float scale = pixelsPerUnit();
    Key key{m_Text,      m_Font,       m_FontSize,   m_FontStyle, m_LineSpacing, m_RichText,   m_Alignment,
            m_Horizontal, m_Vertical,  rect.size(),  scale,       color(),       m_BestFit,    m_BestFitMin,
            m_BestFitMax};
    // A matching key is not enough when the text is not empty: the picture must also still exist,
    // or it is made again.
    if (m_HasKey && key == m_Key && (m_Picture || m_Text.empty())) return;
    m_Key = key;
    m_HasKey = true;

    TextSettings settings = Settings(scale, rect.size());
    // Replaces the plain font size with the fitted one, which still has to be scaled to pixels.
    settings.fontSize = Font::ClampSize(static_cast<int>(std::lround(FittingSize(scale, rect.size()) * scale)));
    TextGenerator::Generate(m_Text, settings, m_Layout);

    // Overflowing text reaches past the rectangle: the picture grows by the overflow on each side.
    const float padX = m_Horizontal == HorizontalWrapMode::Overflow ? std::max(0.0f, m_Layout.width - settings.extents.x) : 0;
    const float padY = m_Vertical == VerticalWrapMode::Overflow ? std::max(0.0f, m_Layout.height - settings.extents.y) : 0;
    // Extents 100 wide with a layout 120 wide give padX = 20 and a picture 140 wide. The lower
    // bound of 1 keeps an empty rectangle from asking for a texture without pixels.
    const int w = std::clamp(static_cast<int>(std::ceil(settings.extents.x + 2 * padX)), 1, kMaxPictureSide);
    const int h = std::clamp(static_cast<int>(std::ceil(settings.extents.y + 2 * padY)), 1, kMaxPictureSide);
    // Dividing the rounded pixel size by the scale, not reusing the rectangle's own size, keeps
    // one picture pixel to one canvas pixel.
    m_PictureRect = {rect.x - padX / scale, rect.y - padY / scale, w / scale, h / scale};

    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h, Color32{0, 0, 0, 0});
    TextPlacement placement;
    placement.origin = {padX, padY};
    TextRenderer::Draw(m_Layout, pixels.data(), w, h, placement, {0, 0, w, h});
    // The glyphs come premultiplied; textures hold straight colours.
    for (Color32& p : pixels) {
        // Zero alpha would divide by zero, and at full alpha both forms are equal.
        if (p.a == 0 || p.a == 255) continue;
        // Adding half the alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        auto straight = [&](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(255, (c * 255 + p.a / 2) / p.a)); };
        p = {straight(p.r), straight(p.g), straight(p.b), p.a};
    }
    // A texture of the right size is reused; otherwise the old one is destroyed before its handle
    // is overwritten.
    if (!m_Picture || m_Picture->width() != w || m_Picture->height() != h) {
        if (Texture2D* old = m_Picture.Get()) Object::Destroy(old);
        m_Picture = New<Texture2D>(w, h);
        m_Picture->Name("Text " + Name());
        m_Picture->wrapMode(TextureWrapMode::Clamp);
    }
    m_Picture->SetPixels32(pixels);
    m_Picture->Apply();
}

void Text::PopulateMesh(DrawCommand& command) const {
    if (m_Text.empty()) return;
    Refresh();
    if (!m_Picture) return;
    const Rect& r = m_PictureRect;
    // The colour is in the picture already (rich-text tags included).
    command.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()},
                    {0, 0, 1, 1}, Color::white());
}

}  // namespace engine

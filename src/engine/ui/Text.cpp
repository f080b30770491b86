#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"

#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Same(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.lineSpacing == b.lineSpacing &&
           a.richText == b.richText && a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.extents.x == b.extents.x && a.extents.y == b.extents.y &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

TextSettings Text::Settings(float scale) const {
    TextSettings settings = m_Settings;
    const RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2{};
    settings.extents = {size.x * scale, size.y * scale};
    settings.fontSize = static_cast<int>(std::lround(static_cast<float>(m_Settings.fontSize) * scale));
    settings.color = color();
    return settings;
}

float Text::PixelScale() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

float Text::preferredWidth() const { return TextGenerator::PreferredWidth(m_Text, Settings(1)); }

float Text::preferredHeight() const { return TextGenerator::PreferredHeight(m_Text, Settings(1)); }

Texture* Text::mainTexture() const {
    const TextSettings settings = Settings(PixelScale());
    const int width = static_cast<int>(std::ceil(settings.extents.x));
    const int height = static_cast<int>(std::ceil(settings.extents.y));
    if (width <= 0 || height <= 0 || m_Text.empty()) return nullptr;
    if (m_Drawn && m_Picture && m_DrawnText == m_Text && Same(m_DrawnSettings, settings)) return m_Picture.Get();
    if (!m_Picture) m_Picture = New<Texture2D>(width, height, TextureFormat::RGBA32, false);
    else if (m_Picture->width() != width || m_Picture->height() != height) m_Picture->Reinitialize(width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height, Color32{0, 0, 0, 0});
    TextGenerator::Generate(m_Text, settings, m_Layout);
    TextRenderer::Draw(m_Layout, pixels.data(), width, height, TextPlacement{}, RectInt{0, 0, width, height});
    m_Picture->SetPixels32(pixels);
    m_Picture->Apply(false);
    m_DrawnText = m_Text;
    m_DrawnSettings = settings;
    m_Drawn = true;
    return m_Picture.Get();
}

void Text::PopulateMesh(DrawCommand& command) const {
    const RectTransform* rt = rectTransform();
    if (!rt || m_Text.empty()) return;
    const Rect r = rt->rect();
    // The glyphs carry their colours; the quad only passes tint and fading through.
    command.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()},
                    Rect{0, 0, 1, 1}, Color::white());
}

void Text::OnDestroy() {
    if (m_Picture) Object::Destroy(m_Picture.Get());
}

}  // namespace engine

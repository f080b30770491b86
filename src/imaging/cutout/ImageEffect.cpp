/*
 * Makes smaller or cut-out copies of a picture by copying pixels one at a time on the CPU. Four
 * static functions do the work on any texture passed in: one reduces, the others cut a square or
 * circle, an ellipse, or a mask's shape. The member forms apply them to sourceTex, and those with
 * a constrain reduce first and cut the smaller picture. Every showing form calls its Grab
 * counterpart and puts the result on the material. The source's pixels are only read, so calls can
 * be repeated in any order.
 */
#include "imaging/cutout/ImageEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "imaging/texture/TextureKinds.h"

namespace {

constexpr engine::Color32 kTransparent{0, 0, 0, 0};

// The term of one axis of the ellipse test; a half axis of 0 admits only its own line.
float AxisTerm(int offset, int half) {
    // A picture 1 pixel wide has a half axis of 0. Its only offset is 0, which gives 0 here
    // instead of the NaN of 0 / 0.
    if (half == 0) return offset == 0 ? 0.0f : std::numeric_limits<float>::infinity();
    return static_cast<float>(offset * offset) / static_cast<float>(half * half);
}

}  // namespace

// Scales the longer side to constrain and the other in proportion: 400 x 300 reduced to 100
// becomes 100 x 75. Pixels are picked, not averaged. Where several source pixels land on one
// target pixel, the last one visited stays.
engine::Ref<engine::Texture2D> ImageEffect::Condence(engine::Texture2D* source, int constrain) {
    if (!source) return nullptr;
    const int w = source->width(), h = source->height();
    // Enlarging is refused because the loop writes at most one target pixel per source pixel and
    // would leave gaps. A constrain equal to the longer side passes and gives a copy of the same
    // size.
    if (constrain <= 0 || constrain > std::max(w, h)) {
        engine::Debug::LogError("[ImageEffect] cannot reduce a " + std::to_string(w) + "x" + std::to_string(h) +
                                " picture to " + std::to_string(constrain));
        return nullptr;
    }
    // 64 bits keep the products of side and constrain from overflowing. The division rounds down.
    const auto c = static_cast<std::int64_t>(constrain);
    const int newWidth = w < h ? static_cast<int>(w * c / h) : constrain;
    const int newHeight = w < h ? constrain : static_cast<int>(h * c / w);
    // A very thin picture can lose its short side: 1000 x 1 reduced to 100 gives a height of 1 *
    // 100 / 1000 = 0.
    if (newWidth <= 0 || newHeight <= 0) {
        engine::Debug::LogError("[ImageEffect] a reduction to " + std::to_string(constrain) + " leaves no picture");
        return nullptr;
    }
    const float scaleX = static_cast<float>(newWidth) / static_cast<float>(w);
    const float scaleY = static_cast<float>(newHeight) / static_cast<float>(h);
    // Source pixels that would only be overwritten are skipped: at a scale of 0.25 every fourth
    // one is read. The step runs over the flat pixel index, so when the width is no multiple of
    // it, the starting column shifts from row to row. It must be at least 1 or the loop would not
    // end.
    const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(1.0f / scaleX));
    engine::Ref<engine::Texture2D> result = Rastel::TextureKinds::Plain(newWidth, newHeight);
    const auto pixels = source->Pixels();
    const std::int64_t count = static_cast<std::int64_t>(w) * h;
    for (std::int64_t i = 0; i < count; i += step) {
        const int y = static_cast<int>(i / w);
        const int x = static_cast<int>(i - static_cast<std::int64_t>(w) * y);
        // The clamp keeps a float product that rounds up to newWidth inside the row.
        const int tx = std::min(static_cast<int>(std::floor(scaleX * static_cast<float>(x))), newWidth - 1);
        const int ty = std::min(static_cast<int>(std::floor(scaleY * static_cast<float>(y))), newHeight - 1);
        result->Row(ty)[static_cast<std::size_t>(tx)] = pixels[static_cast<std::size_t>(i)];
    }
    result->Apply();
    return result;
}

engine::Ref<engine::Texture2D> ImageEffect::Square(engine::Texture2D* source, bool circle) {
    if (!source) return nullptr;
    const int w = source->width(), h = source->height();
    const int d = std::min(w, h);
    // The side is made even: 301 x 201 gives d = 201 and n = 200, cut from x0 = 50 and y0 = 0.
    // With an odd short side its last row or column is dropped.
    const int n = d - d % 2;
    const int x0 = h <= w ? (w - n) / 2 : 0;
    const int y0 = w < h ? (h - n) / 2 : 0;
    const auto radius = static_cast<std::int64_t>(d / 2);
    engine::Ref<engine::Texture2D> result = Rastel::TextureKinds::Plain(n, n);
    for (int y = y0; y < y0 + n; ++y) {
        const auto row = source->Row(y);
        const auto out = result->Row(y - y0);
        for (int x = x0; x < x0 + n; ++x) {
            // Distances are taken from the centre of the whole source, not of the cut. In a 301 x
            // 201 picture the centre is (150, 100) and the radius 100, so the cut's first corner
            // is at (-100, -100): 20000 is above 10000 and it turns transparent.
            const std::int64_t dx = x - w / 2, dy = y - h / 2;
            const bool outside = circle && dx * dx + dy * dy > radius * radius;
            out[static_cast<std::size_t>(x - x0)] = outside ? kTransparent : row[static_cast<std::size_t>(x)];
        }
    }
    result->Apply();
    return result;
}

// Keeps the source's size and clears what lies outside the ellipse that fills it. The edge belongs
// to the shape: at 200 x 100, pixel (0, 50) has the terms 1 + 0, which is not above 1, and is
// kept.
engine::Ref<engine::Texture2D> ImageEffect::Ellipse(engine::Texture2D* source) {
    if (!source) return nullptr;
    const int w = source->width(), h = source->height();
    engine::Ref<engine::Texture2D> result = Rastel::TextureKinds::Plain(w, h);
    for (int y = 0; y < h; ++y) {
        const float rowTerm = AxisTerm(y - h / 2, h / 2);
        const auto row = source->Row(y);
        const auto out = result->Row(y);
        for (int x = 0; x < w; ++x)
            out[static_cast<std::size_t>(x)] =
                rowTerm + AxisTerm(x - w / 2, w / 2) > 1.0f ? kTransparent : row[static_cast<std::size_t>(x)];
    }
    result->Apply();
    return result;
}

engine::Ref<engine::Texture2D> ImageEffect::Cutout(engine::Texture2D* source, engine::Texture2D* mask) {
    if (!source || !mask) return nullptr;
    const int w = source->width(), h = source->height();
    const int cw = mask->width(), ch = mask->height();
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) {
        engine::Debug::LogError("[ImageEffect] a cut-out needs a picture and a mask with pixels");
        return nullptr;
    }
    const float maskRatio = static_cast<float>(ch) / static_cast<float>(cw);
    const float sourceRatio = static_cast<float>(h) / static_cast<float>(w);
    // The region takes the full width or the full height, whichever lets the mask's ratio fit. For
    // a 400 x 300 source and a 100 x 100 mask the ratios are 0.75 and 1, so the region is 300 x
    // 300 from x0 = 50, and k = 3 region pixels cover one mask pixel. Equal ratios use the whole
    // picture.
    const int regionHeight = maskRatio <= sourceRatio ? static_cast<int>(maskRatio * static_cast<float>(w)) : h;
    const int regionWidth = sourceRatio <= maskRatio ? static_cast<int>(static_cast<float>(h) / maskRatio) : w;
    const int x0 = (w - regionWidth) / 2, y0 = (h - regionHeight) / 2;
    const float k = maskRatio <= sourceRatio ? static_cast<float>(w) / static_cast<float>(cw)
                                             : static_cast<float>(h) / static_cast<float>(ch);
    engine::Ref<engine::Texture2D> result = Rastel::TextureKinds::Plain(regionWidth, regionHeight);
    // A very flat mask can round the region down to nothing: 1000 x 1 over a 100 x 100 source
    // gives a height of 0.1, cut to 0. The empty texture is returned, not null.
    if (!result->HasPixels()) return result;
    constexpr engine::Color32 kWhite{255, 255, 255, 255};
    for (int y = 0; y < regionHeight; ++y) {
        const auto row = source->Row(y0 + y);
        const auto out = result->Row(y);
        // Goes back from region to mask pixels. Under the default rounding mode halves go to the
        // even number: with k = 2, row 1 gives 0.5 and reads mask row 0, while row 3 gives 1.5 and
        // reads row 2.
        const int maskY = static_cast<int>(std::nearbyint(static_cast<float>(y) / k));
        for (int x = 0; x < regionWidth; ++x) {
            const int maskX = static_cast<int>(std::nearbyint(static_cast<float>(x) / k));
            // The comparison is exact in 8-bit channels, so a mask pixel of 254 already cuts; soft
            // mask edges count as outside.
            const bool keep = engine::Color32::FromColor(mask->GetPixel(maskX, maskY)) == kWhite;
            out[static_cast<std::size_t>(x)] = keep ? row[static_cast<std::size_t>(x0 + x)] : kTransparent;
        }
    }
    result->Apply();
    return result;
}

engine::Ref<engine::Texture2D> ImageEffect::Reduced(int constrain) { return Condence(sourceTex.Get(), constrain); }

void ImageEffect::Show(engine::Ref<engine::Texture2D> result) {
    // After a refused or failed operation the material keeps the texture it had.
    if (result) set(result.Get());
}

// Unlike Show, this passes a null texture on to the material.
void ImageEffect::set(engine::Texture2D* tex) {
    if (sourceMesh) sourceMesh->mainTexture(tex);
}

engine::Ref<engine::Texture2D> ImageEffect::GrabCondenceTexture(int constrain) { return Reduced(constrain); }
void ImageEffect::CondenceTexture(int constrain) { Show(GrabCondenceTexture(constrain)); }

engine::Ref<engine::Texture2D> ImageEffect::GrabToCircle() { return Square(sourceTex.Get(), true); }
engine::Ref<engine::Texture2D> ImageEffect::GrabToSquare() { return Square(sourceTex.Get(), false); }
engine::Ref<engine::Texture2D> ImageEffect::GrabToEllipse() { return Ellipse(sourceTex.Get()); }
engine::Ref<engine::Texture2D> ImageEffect::GrabCustomCutout(engine::Texture2D* cutout) {
    return Cutout(sourceTex.Get(), cutout);
}

namespace {

// A shape made from a reduction; the reduction itself is only a step and is released.
template <class Shape>
engine::Ref<engine::Texture2D> FromReduction(engine::Ref<engine::Texture2D> reduced, Shape shape) {
    if (!reduced) return nullptr;
    engine::Ref<engine::Texture2D> result = shape(reduced.Get());
    // Released only after the shape has been made, since the shape reads its pixels. This also
    // happens when the shape returns null, for example without a mask.
    Rastel::TextureKinds::Release(reduced.Get());
    return result;
}

}  // namespace

engine::Ref<engine::Texture2D> ImageEffect::GrabToCircle(int constrain) {
    return FromReduction(Reduced(constrain), [](engine::Texture2D* t) { return Square(t, true); });
}
engine::Ref<engine::Texture2D> ImageEffect::GrabToSquare(int constrain) {
    return FromReduction(Reduced(constrain), [](engine::Texture2D* t) { return Square(t, false); });
}
engine::Ref<engine::Texture2D> ImageEffect::GrabToEllipse(int constrain) {
    return FromReduction(Reduced(constrain), &Ellipse);
}
engine::Ref<engine::Texture2D> ImageEffect::GrabCustomCutout(engine::Texture2D* cutout, int constrain) {
    // Only the source is reduced; the mask keeps its size and is fitted to the smaller picture.
    return FromReduction(Reduced(constrain), [cutout](engine::Texture2D* t) { return Cutout(t, cutout); });
}

void ImageEffect::ToCircle() { Show(GrabToCircle()); }
void ImageEffect::ToCircle(int constrain) { Show(GrabToCircle(constrain)); }
void ImageEffect::ToSquare() { Show(GrabToSquare()); }
void ImageEffect::ToSquare(int constrain) { Show(GrabToSquare(constrain)); }
void ImageEffect::ToEllipse() { Show(GrabToEllipse()); }
void ImageEffect::ToEllipse(int constrain) { Show(GrabToEllipse(constrain)); }
void ImageEffect::CustomCutout(engine::Texture2D* cutout) { Show(GrabCustomCutout(cutout)); }
void ImageEffect::CustomCutout(engine::Texture2D* cutout, int constrain) { Show(GrabCustomCutout(cutout, constrain)); }

bool ImageEffect::saveFile(const std::string& fileName, engine::Texture2D* tex) {
    if (!tex) return false;
    const std::filesystem::path path = engine::Application::PersistentDataPath() / (fileName + ".png");
    std::error_code error;
    // fileName may contain subfolders, which are created here. A failure is not checked at this
    // point because the write below then fails and is logged.
    std::filesystem::create_directories(path.parent_path(), error);
    const std::vector<std::uint8_t> bytes = tex->EncodeToPNG();
    // An empty result means the encoding failed; it is reported like a failed write, and no empty
    // file is left behind.
    if (bytes.empty() || !engine::FileBytes::WriteAtomically(path, bytes)) {
        engine::Debug::LogError("[ImageEffect] cannot write " + path.string());
        return false;
    }
    return true;
}

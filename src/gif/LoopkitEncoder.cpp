/*
 * Turns frames into GIF blocks appended to a byte vector: Start picks the vector, AddFrame writes
 * one picture per call, Finish closes the slice. Each AddFrame first reduces its frame to palette
 * indices, either exactly or through a learned palette, and leaves the indices and colour table in
 * the scratch and the table size and code width in members. The Write methods then only read that
 * state, so mapping has to come before them. Transparency found in one frame stays switched on for
 * the frames after it.
 */
#include "gif/LoopkitEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/Mathf.h"
#include "gif/LoopkitEncoderExactPalette.h"
#include "gif/LoopkitLzwEncoder.h"
#include "gif/LoopkitNeuQuant.h"

LoopkitEncoder::LoopkitEncoder() : LoopkitEncoder(-1, 10, 0, nullptr) {}

// A repeat below -1 is ignored and the default -1 stays, which means no loop block; 0 and up write
// one. The quality becomes the quantiser's sampling interval, held to 1..100.
LoopkitEncoder::LoopkitEncoder(int repeat, int quality, int encoderIndex, std::function<void(int)> OnEncodingComplete)
    : m_OnEncodingComplete(std::move(OnEncodingComplete)), m_EncoderIndex(encoderIndex) {
    if (repeat >= -1) m_Repeat = repeat;
    m_SampleInterval = std::clamp(quality, 1, 100);
}

// GIF delays count hundredths of a second, so 33 ms becomes 3.
void LoopkitEncoder::SetDelay(int ms) { m_FrameDelay = engine::Mathf::RoundToInt(ms / 10.0f); }

// 30 fps gives 100 / 30, rounded to 3 hundredths. Zero or a negative rate leaves the delay as it
// was.
void LoopkitEncoder::SetFrameRate(float fps) {
    if (fps > 0.0f) m_FrameDelay = engine::Mathf::RoundToInt(100.0f / fps);
}

// The colour's alpha acts as a switch: 0 turns keying off, anything else turns it on. Either way
// the frame's own alpha no longer decides by itself, since auto transparency is dropped.
void LoopkitEncoder::SetTransparencyColor(engine::Color32 c32, std::uint8_t transparentColorRange) {
    m_AutoTransparent = false;
    m_TransparentColor = c32;
    _transparentColorRange = transparentColorRange;
}

void LoopkitEncoder::Start() { Start(std::make_shared<Stream>()); }

void LoopkitEncoder::Start(std::shared_ptr<Stream> os) {
    if (!os) throw std::invalid_argument("Stream is null.");
    m_MemoryStream = std::move(os);
    // The signature may appear only once in the joined file, so later slices begin directly with
    // their frame blocks.
    if (m_EncoderIndex == 0) m_MemoryStream->insert(m_MemoryStream->end(), {'G', 'I', 'F', '8', '9', 'a'});
    m_HasStarted = true;
}

void LoopkitEncoder::AddFrame(const Frame* frame) {
    if (!frame) throw std::invalid_argument("Can't add a null frame to the gif.");
    if (!m_HasStarted) throw std::logic_error("Call Start() before adding frames to the gif.");
    // Signs are tested first because a negative size cast to size_t would become huge. Data longer
    // than the picture is accepted and the excess ignored.
    if (frame->Width < 0 || frame->Height < 0 ||
        frame->Data.size() < static_cast<std::size_t>(frame->Width) * static_cast<std::size_t>(frame->Height)) {
        throw std::invalid_argument("Frame data is smaller than its size.");
    }
    // The first frame's size goes into every descriptor and to the LZW encoder, so later frames
    // need the same dimensions.
    if (!m_IsSizeSet) {
        m_Width = frame->Width;
        m_Height = frame->Height;
        m_IsSizeSet = true;
    }
    // Borrowed, not copied: the mapping methods read it during this call only.
    m_CurrentFrame = frame;
    // Without transparency the frame's colours are all there is, read straight from the frame.
    const bool plain = !m_AutoTransparent && m_TransparentColor.a == 0;
    // A failed exact attempt may leave a partial table and indices behind; the general path
    // overwrites both. With transparency asked for, the exact attempt is made inside AnalyzePixels
    // instead.
    if (!(m_ExactColors && plain && MapFrameExactColors())) {
        GetImagePixels();
        AnalyzePixels();
    }
    // The screen descriptor holds the table size, so it can only be written once the first frame
    // is mapped. That frame's palette becomes the global table.
    if (m_IsFirstFrame) {
        WriteLSD();
        WritePalette();
        if (m_Repeat >= 0) WriteNetscapeExt();
    }
    WriteGraphicCtrlExt();
    WriteImageDesc();
    // Later frames carry their own table, which has to sit between the image descriptor and the
    // pixel data.
    if (!m_IsFirstFrame) WritePalette();
    WritePixels();
    m_IsFirstFrame = false;
}

void LoopkitEncoder::Finish() {
    if (!m_HasStarted) throw std::logic_error("Can't finish a non-started gif.");
    m_HasStarted = false;
    if (m_IsLastEncoder) WriteByte(0x3B);
    m_CurrentFrame = nullptr;
    // A lent scratch is the lender's to keep.
    m_OwnScratch = {};
    m_IsFirstFrame = true;
    // Called last, when the trailer is written and the state reset; the stream is still held and
    // can be fetched.
    if (m_OnEncodingComplete) m_OnEncodingComplete(m_EncoderIndex);
}

void LoopkitEncoder::GetImagePixels() {
    const Frame& frame = *m_CurrentFrame;
    const int w = frame.Width;
    const int h = frame.Height;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    LoopkitEncoderScratch& scratch = Scratch();
    scratch.pixels.resize(count * 3);
    const bool keyed = !m_AutoTransparent && m_TransparentColor.a != 0;
    const bool withAlpha = m_AutoTransparent || keyed;
    // No alpha is what tells a frame without transparency.
    if (withAlpha) scratch.pixelsAlpha.assign(count, 0);
    else scratch.pixelsAlpha.clear();
    std::uint8_t* alpha = scratch.pixelsAlpha.data();

    const engine::Color32 key = m_TransparentColor;
    const int range = _transparentColorRange;
    std::uint8_t* rgb = scratch.pixels.data();
    std::size_t k = 0;
    // The file runs top row first; the frame bottom row first.
    for (int row = h - 1; row >= 0; --row) {
        const engine::Color32* src = frame.Data.data() + static_cast<std::size_t>(row) * w;
        for (int x = 0; x < w; ++x, ++k) {
            const engine::Color32 c = src[x];
            rgb[0] = c.r;
            rgb[1] = c.g;
            rgb[2] = c.b;
            rgb += 3;
            if (m_AutoTransparent) {
                alpha[k] = c.a;
                // Latches on the first fully see-through pixel. Nothing clears it afterwards, so
                // later frames keep index 255 reserved even if they are opaque.
                if (c.a == 0 && !m_HasTransparentPixel) {
                    m_HasTransparentPixel = true;
                    m_TransparentColorIndex = 255;
                    m_TransparentFlag = 1;
                }
            } else if (keyed) {
                // Each channel must lie within the range, ends included: key 100 with range 10
                // matches 90 to 110. The subtraction is done in int, so it can't wrap.
                if (std::abs(c.r - key.r) <= range && std::abs(c.g - key.g) <= range &&
                    std::abs(c.b - key.b) <= range) {
                    if (!_transparentByColor) {
                        m_HasTransparentPixel = true;
                        _transparentByColor = true;
                        m_TransparentColorIndex = 255;
                        m_TransparentFlag = 1;
                    }
                } else {
                    // A pixel off the key keeps its own alpha, so one with alpha 0 also turns
                    // see-through once the flag is set.
                    alpha[k] = c.a;
                }
            }
        }
    }
}

// Tries the exact palette first; if that is off or overflows, trains the network on the pixels,
// takes its colour table and maps each pixel to an index.
void LoopkitEncoder::AnalyzePixels() {
    if (m_ExactColors && MapPixelsExactColors()) return;
    LoopkitEncoderScratch& scratch = Scratch();
    const int len = static_cast<int>(scratch.pixels.size());
    const int nPix = len / 3;
    scratch.indexedPixels.resize(nPix);
    std::uint8_t* const indexed = scratch.indexedPixels.data();
    LoopkitNeuQuant nq(scratch.pixels.data(), len, m_SampleInterval, m_HasTransparentPixel);
    nq.Process(scratch.colorTab);

    // Neighbouring pixels often share a colour, and a frame repeats its colours; Map is
    // deterministic, so its last answer is reused and earlier answers are kept in a small table
    // (colour plus one as the tag, so that an empty slot matches nothing).
    constexpr int kCacheBits = 16;
    scratch.cachedRgb.resize(std::size_t{1} << kCacheBits);
    scratch.cachedIndex.resize(std::size_t{1} << kCacheBits);
    std::uint32_t* const cachedRgb = scratch.cachedRgb.data();
    std::uint8_t* const cachedIndex = scratch.cachedIndex.data();
    // The tags are cleared for each frame because the answers belong to that frame's palette. The
    // cached indices can stay stale, as they are read only after a tag matches.
    std::memset(cachedRgb, 0, scratch.cachedRgb.size() * sizeof *cachedRgb);
    const std::uint8_t* p = scratch.pixels.data();
    int lastRgb = -1;
    int lastIndex = 0;
    for (int i = 0; i < nPix; ++i, p += 3) {
        const int rgb = (p[0] << 16) | (p[1] << 8) | p[2];
        if (rgb != lastRgb) {
            lastRgb = rgb;
            // The multiplication spreads the colours and the top 16 bits pick the slot. Colours
            // that collide simply replace each other, costing another Map call but never a wrong
            // index.
            const std::uint32_t slot = (static_cast<std::uint32_t>(rgb) * 2654435761u) >> (32 - kCacheBits);
            if (cachedRgb[slot] == static_cast<std::uint32_t>(rgb) + 1) {
                lastIndex = cachedIndex[slot];
            } else {
                lastIndex = nq.Map(p[0], p[1], p[2]);
                cachedRgb[slot] = static_cast<std::uint32_t>(rgb) + 1;
                cachedIndex[slot] = static_cast<std::uint8_t>(lastIndex);
            }
        }
        indexed[i] = static_cast<std::uint8_t>(lastIndex);
    }
    // See-through pixels take the transparent index, in a pass of their own so that the mapping
    // above keeps its registers.
    const std::vector<std::uint8_t>& alpha = scratch.pixelsAlpha;
    if (m_TransparentFlag == 1 && !alpha.empty()) {
        const auto transparentIndex = static_cast<std::uint8_t>(m_TransparentColorIndex);
        for (int i = 0; i < nPix; ++i)
            if (alpha[static_cast<std::size_t>(i)] == 0) indexed[i] = transparentIndex;
    }
    // Size 7 stands for 2^(7+1) = 256 entries, so index 255 always exists.
    m_ColorDepth = 8;
    m_PaletteSize = 7;
}

bool LoopkitEncoder::MapFrameExactColors() {
    const Frame& frame = *m_CurrentFrame;
    const int w = frame.Width;
    const int h = frame.Height;
    LoopkitEncoderScratch& scratch = Scratch();
    LoopkitEncoderExactPalette palette(256, scratch.colorTab);
    scratch.indexedPixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::uint8_t* out = scratch.indexedPixels.data();
    // Runs are told by the pixel's four bytes as one word; only a new word is looked up (the
    // first pixel's too: no word is all 64 bits set).
    std::uint64_t lastWord = ~std::uint64_t{0};
    int lastIndex = 0;
    // The file runs top row first; the frame bottom row first.
    for (int row = h - 1; row >= 0; --row) {
        const engine::Color32* src = frame.Data.data() + static_cast<std::size_t>(row) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t word;
            std::memcpy(&word, src + x, sizeof word);
            if (word != lastWord) {
                const engine::Color32 c = src[x];
                // Alpha is left out of the key, so pixels differing only in alpha cost another
                // lookup but get the same index.
                lastIndex = palette.IndexOf((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
                if (lastIndex < 0) return false;
                lastWord = word;
            }
            *out++ = static_cast<std::uint8_t>(lastIndex);
        }
    }
    // An empty frame passes -1 here and still gets the smallest table, two entries.
    UseExactPalette(palette.Count() - 1);
    return true;
}

bool LoopkitEncoder::MapPixelsExactColors() {
    LoopkitEncoderScratch& scratch = Scratch();
    const std::size_t nPix = scratch.pixels.size() / 3;
    const bool transparent = m_TransparentFlag == 1 && !scratch.pixelsAlpha.empty();
    // The transparent index, once held, is the last entry; the colours take the ones before it.
    LoopkitEncoderExactPalette palette(m_HasTransparentPixel ? 255 : 256, scratch.colorTab);
    scratch.indexedPixels.resize(nPix);
    std::uint8_t* const indexed = scratch.indexedPixels.data();
    const std::uint8_t* const alpha = scratch.pixelsAlpha.data();
    const std::uint8_t* p = scratch.pixels.data();
    std::uint32_t lastRgb = 0xFFFFFFFF;
    int lastIndex = 0;
    for (std::size_t i = 0; i < nPix; ++i, p += 3) {
        // See-through pixels skip the palette, so their hidden colours use up no entries.
        if (transparent && alpha[i] == 0) {
            indexed[i] = static_cast<std::uint8_t>(m_TransparentColorIndex);
            continue;
        }
        const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        if (rgb != lastRgb) {
            lastIndex = palette.IndexOf(rgb);
            if (lastIndex < 0) return false;
            lastRgb = rgb;
        }
        indexed[i] = static_cast<std::uint8_t>(lastIndex);
    }
    // While the transparent index is held the table must reach 255, however few colours the frame
    // has.
    UseExactPalette(m_HasTransparentPixel ? 255 : palette.Count() - 1);
    return true;
}

// Five colours have highest index 4, which needs 3 bits; the size field is then 2, meaning 2^(2+1)
// = 8 entries.
void LoopkitEncoder::UseExactPalette(int highestIndex) {
    // The palette wrote its colours into the scratch's table. The smallest table that holds every
    // index written; codes start that narrow too.
    m_ColorDepth = LoopkitEncoderExactPalette::Depth(highestIndex);
    m_PaletteSize = m_ColorDepth - 1;
}

void LoopkitEncoder::WriteLSD() {
    WriteShort(m_Width);
    WriteShort(m_Height);
    // The flags announce a global table and 8-bit colour resolution; the low three bits hold its
    // size.
    WriteByte(0x80 | 0x70 | 0x00 | m_PaletteSize);
    WriteByte(0);
    WriteByte(0);
}

void LoopkitEncoder::WritePalette() {
    auto& os = *m_MemoryStream;
    const std::size_t size = std::size_t{3} << (m_PaletteSize + 1);
    const std::vector<std::uint8_t>& colorTab = Scratch().colorTab;
    const std::size_t n = std::min(colorTab.size(), size);
    os.insert(os.end(), colorTab.begin(), colorTab.begin() + static_cast<std::ptrdiff_t>(n));
    // A reader takes as many entries as the size field declares, so the rest is filled with black:
    // five colours are 15 bytes, padded to 24.
    os.insert(os.end(), size - n, 0);
}

void LoopkitEncoder::WriteNetscapeExt() {
    WriteByte(0x21);
    WriteByte(0xFF);
    WriteByte(0x0B);
    for (char c : {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'}) WriteByte(c);
    WriteByte(3);
    WriteByte(1);
    // A count of 0 means looping forever.
    WriteShort(m_Repeat);
    WriteByte(0);
}

void LoopkitEncoder::WriteGraphicCtrlExt() {
    WriteByte(0x21);
    WriteByte(0xF9);
    WriteByte(4);
    const int transp = m_TransparentFlag == 1 ? 1 : 0;
    // Disposal 2 clears the frame's area before the next one; otherwise old pixels would show
    // through the see-through ones.
    const int disp = m_TransparentFlag == 1 ? 2 : 0;
    WriteByte((disp << 2) | transp);
    WriteShort(m_FrameDelay);
    WriteByte(m_TransparentColorIndex);
    WriteByte(0);
}

void LoopkitEncoder::WriteImageDesc() {
    WriteByte(0x2C);
    WriteShort(0);
    WriteShort(0);
    WriteShort(m_Width);
    WriteShort(m_Height);
    // Has to agree with AddFrame, which writes a local table for exactly the frames that set 0x80
    // here.
    WriteByte(m_IsFirstFrame ? 0x00 : (0x80 | m_PaletteSize));
}

void LoopkitEncoder::WritePixels() {
    LoopkitLzwEncoder encoder(m_Width, m_Height, Scratch().indexedPixels, m_ColorDepth);
    encoder.Encode(*m_MemoryStream);
}

// Low byte first, as GIF wants: 300 is written as 0x2C, 0x01. Bits above the sixteenth are
// dropped.
void LoopkitEncoder::WriteShort(int value) {
    WriteByte(value & 0xFF);
    WriteByte((value >> 8) & 0xFF);
}

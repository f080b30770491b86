#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "gif/Frame.h"
#include "gif/LoopkitEncoderScratch.h"

class LoopkitEncoderExactPalette;

// Writes the GIF blocks of a run of frames into an in-memory stream. Several encoders can each
// write one consecutive slice of a file: only slice 0 writes the signature, screen descriptor,
// global table and loop block, only the last one the trailer, so the streams joined in slice
// order are the file.
//
// Misuse throws std::invalid_argument (argument errors) or std::logic_error (wrong state).
class LoopkitEncoder {
public:
    using Stream = std::vector<std::uint8_t>;

    LoopkitEncoder();
    LoopkitEncoder(int repeat, int quality, int encoderIndex, std::function<void(int)> OnEncodingComplete);

    void SetDelay(int ms);
    void SetFrameRate(float fps);
    void SetTransparencyColor(engine::Color32 c32, std::uint8_t transparentColorRange);

    // Before Start: the frames are worked out in scratch, which keeps its memory after Finish (and
    // must outlive the encoder's frames), instead of in memory of the encoder's own.
    void UseScratch(LoopkitEncoderScratch& scratch) { m_LentScratch = &scratch; }

    void Start();
    // The blocks are appended to os.
    void Start(std::shared_ptr<Stream> os);
    void AddFrame(const Frame* frame);
    void Finish();
    const std::shared_ptr<Stream>& GetMemoryStream() const { return m_MemoryStream; }

    // Written by the encode job between construction and Start.
    bool m_IsFirstFrame = true;
    bool m_IsLastEncoder = false;
    bool m_AutoTransparent = false;
    // A frame of at most 256 colours (255 while the transparent index is held) is written with
    // exactly its colours, in order of first appearance, instead of a learned palette: lossless and
    // far quicker for frames that came from a GIF. Frames with more colours are quantised as ever.
    bool m_ExactColors = false;

private:
    void GetImagePixels();
    void AnalyzePixels();
    // The exact palette and indices of the current frame, read from the frame itself (no
    // transparency asked) or from the pixels GetImagePixels took; false when they hold too many
    // colours.
    bool MapFrameExactColors();
    bool MapPixelsExactColors();
    void UseExactPalette(int highestIndex);
    LoopkitEncoderScratch& Scratch() { return m_LentScratch ? *m_LentScratch : m_OwnScratch; }
    void WriteLSD();
    void WritePalette();
    void WriteNetscapeExt();
    void WriteGraphicCtrlExt();
    void WriteImageDesc();
    void WritePixels();
    void WriteShort(int value);
    void WriteByte(int value) { m_MemoryStream->push_back(static_cast<std::uint8_t>(value)); }

    int m_Width = 0;
    int m_Height = 0;
    int m_Repeat = -1;
    int m_FrameDelay = 0;
    bool m_HasStarted = false;
    std::function<void(int)> m_OnEncodingComplete;
    int m_EncoderIndex = 0;
    std::shared_ptr<Stream> m_MemoryStream;
    const Frame* m_CurrentFrame = nullptr;
    LoopkitEncoderScratch m_OwnScratch;
    LoopkitEncoderScratch* m_LentScratch = nullptr;
    int m_ColorDepth = 0;
    int m_PaletteSize = 7;
    bool m_IsSizeSet = false;
    int m_SampleInterval = 10;
    int m_TransparentColorIndex = 0;
    int m_TransparentFlag = 0;
    engine::Color32 m_TransparentColor{};
    bool m_HasTransparentPixel = false;
    bool _transparentByColor = false;
    std::uint8_t _transparentColorRange = 0;
};

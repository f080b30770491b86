#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Routine.h"
#include "engine/graphics/TextureTypes.h"
#include "gif/GifTexture.h"
#include "gif/LoopkitDecodeSettings.h"

class LoopkitTextureBuilder;

// Turns the bytes of a GIF87a or GIF89a file into canvas-sized frames with their delays, plus a
// summary that is ready before any pixel is decoded. One decoder decodes one file once: on a decode
// thread (StartDecode), frame-stepped on the main thread (GetTextureListStepped), or summary only
// (GetGifInfo). Failures are warnings plus a completion with an empty frame list; nothing throws.
class LoopkitDecoder {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
    using FrameList = std::vector<std::shared_ptr<GifTexture>>;
    using OnComplete = std::function<void(const FrameList& frames, int loopCount, int width, int height)>;
    using OnFrameReady = std::function<void(const std::shared_ptr<GifTexture>& frame)>;

    enum class LzwDecodeVersion { V1 = 0, V2 = 1 };
    enum class TextureBuilderVersion { V1 = 0, V2 = 1 };

    // Process-wide, read at decode time.
    static inline bool SkipOptionalExtensions = false;
    static inline LzwDecodeVersion LZW_Version = LzwDecodeVersion::V2;
    static inline TextureBuilderVersion Texture_Builder_Version = TextureBuilderVersion::V2;
    // Outside files are refused above these before anything is allocated for their pixels: the
    // pixels of the logical screen or of one image, and the canvas pixels of all decoded frames.
    // The bytes of all canvases and decoded images also count against engine::DecodeBudget.
    static inline std::int64_t MaxImagePixels = 8192LL * 8192LL;
    static inline std::int64_t MaxDecodedPixels = 500'000'000LL;
    // Whether a thread decode decodes the images' LZW data on the engine's thread pool, a batch at
    // a time, before composing them in order; off, it decodes each image on its own thread.
    static inline bool DecodeImagesOnPool = true;
    // The stepped decode decodes at most this many pixels of an image in one display frame, so
    // that a large image takes a few milliseconds per frame, not one long stall.
    static constexpr std::size_t SteppedLzwPixels = std::size_t{1} << 19;
    // Likewise the canvas pixels composed in one display frame.
    static constexpr std::size_t SteppedComposePixels = std::size_t{1} << 19;

    using ColorTable = std::vector<std::array<std::uint8_t, 3>>;

    // Data blocks view the decoder's bytes, which outlive the parsed record.
    struct ImageDataBlock {
        std::uint8_t m_blockSize = 0;
        std::span<const std::uint8_t> m_imageData;
    };
    struct ImageBlock {
        std::uint8_t m_imageSeparator = 0;
        std::uint16_t m_imageLeftPosition = 0;
        std::uint16_t m_imageTopPosition = 0;
        std::uint16_t m_imageWidth = 0;
        std::uint16_t m_imageHeight = 0;
        bool m_localColorTableFlag = false;
        bool m_interlaceFlag = false;
        bool m_sortFlag = false;
        int m_sizeOfLocalColorTable = 0;
        ColorTable m_localColorTable;
        std::uint8_t m_lzwMinimumCodeSize = 0;
        std::vector<ImageDataBlock> m_imageDataList;
    };
    struct GraphicControlExtension {
        std::uint8_t m_extensionIntroducer = 0;
        std::uint8_t m_graphicControlLabel = 0;
        std::uint8_t m_blockSize = 0;
        std::uint16_t m_disposalMethod = 0;
        bool m_transparentColorFlag = false;
        std::uint16_t m_delayTime = 0;
        std::uint8_t m_transparentColorIndex = 0;
        std::uint8_t m_blockTerminator = 0;
    };
    struct CommentDataBlock {
        std::uint8_t m_blockSize = 0;
        std::span<const std::uint8_t> m_commentData;
        std::string GetComment() const;
    };
    struct CommentExtension {
        std::uint8_t m_extensionIntroducer = 0;
        std::uint8_t m_commentLabel = 0;
        std::vector<CommentDataBlock> m_commentDataList;
    };
    struct PlainTextDataBlock {
        std::uint8_t m_blockSize = 0;
        std::span<const std::uint8_t> m_plainTextData;
    };
    struct PlainTextExtension {
        std::uint8_t m_extensionIntroducer = 0;
        std::uint8_t m_plainTextLabel = 0;
        std::uint8_t m_blockSize = 0;
        std::vector<PlainTextDataBlock> m_plainTextDataList;
    };
    struct ApplicationDataBlock {
        std::uint8_t m_blockSize = 0;
        std::span<const std::uint8_t> m_applicationData;
    };
    struct ApplicationExtension {
        std::uint8_t m_extensionIntroducer = 0;
        std::uint8_t m_extensionLabel = 0;
        std::uint8_t m_blockSize = 0;
        std::array<std::uint8_t, 8> m_appId{};
        std::array<std::uint8_t, 3> m_appAuthCode{};
        std::vector<ApplicationDataBlock> m_appDataList;

        std::string applicationIdentifier() const;
        std::string applicationAuthenticationCode() const;
        // From the first data block when it has the loop block's shape, whatever the identifier;
        // 0 (loop for ever) otherwise.
        int loopCount() const;
    };
    struct GifData {
        std::uint8_t m_sig0 = 0, m_sig1 = 0, m_sig2 = 0;
        std::uint8_t m_ver0 = 0, m_ver1 = 0, m_ver2 = 0;
        std::uint16_t m_logicalScreenWidth = 0;
        std::uint16_t m_logicalScreenHeight = 0;
        bool m_globalColorTableFlag = false;
        int m_colorResolution = 0;
        bool m_sortFlag = false;
        int m_sizeOfGlobalColorTable = 0;
        std::uint8_t m_bgColorIndex = 0;
        std::uint8_t m_pixelAspectRatio = 0;
        ColorTable m_globalColorTable;
        std::vector<ImageBlock> m_imageBlockList;
        std::vector<GraphicControlExtension> m_graphicCtrlExList;
        std::vector<CommentExtension> m_commentExList;
        std::vector<PlainTextExtension> m_plainTextExList;
        ApplicationExtension m_appEx;
        std::uint8_t m_trailer = 0;

        std::string signature() const;
        std::string version() const;
        void Dump() const;
    };
    struct GifInfo {
        int m_ByteLength = 0;
        int m_TotalFrame = 0;
        int m_LoopCount = -1;
        int m_Width = 0;
        int m_Height = 0;
        float m_FPS = 0.0f;
        float m_DelaySec = 0.0f;
    };

    LoopkitDecoder();
    LoopkitDecoder(Bytes bytes, OnComplete onCompleteCallback, engine::FilterMode filterMode,
                   engine::TextureWrapMode wrapMode, bool debugLog, OnFrameReady onFrameReady,
                   std::function<void(const GifInfo&)> getGifInfoCallback);
    ~LoopkitDecoder();
    LoopkitDecoder(const LoopkitDecoder&) = delete;
    LoopkitDecoder& operator=(const LoopkitDecoder&) = delete;

    void ResetDecodeSettings();
    void SetAdvancedDecodeSettings(int targetDecodeFrameNum, LoopkitDecodeSettings::FramePickingMethod framePickingMethod);
    void SetOptimizeMemoryUsgae(bool enable) { optimizeMemoryUsgae = enable; }

    // The summary of a file, or nothing when it does not parse. No pixels are decoded.
    std::optional<GifInfo> GetGifInfo(std::span<const std::uint8_t> bytes);
    // The thread decode, run by a decode worker on its thread; returns when the file is decoded,
    // has failed or was stopped.
    void StartDecode(int decoderIndex, std::function<void(int)> workerCallback);
    // Stops and discards a thread decode; its completion receives an empty list. Any thread.
    void ThreadClear();
    // The frame-stepped decode, one step per display frame on the main thread.
    engine::Routine GetTextureListStepped();

    // The image indices an Advanced decode keeps, in file order (empty in Normal mode).
    std::vector<int> _GetDecodeFrames(int imageCount);

    // Parsing and per-frame lookups, shared by every way of decoding.
    static bool SetGifData(std::span<const std::uint8_t> bytes, GifData& gifData, bool debugLog);
    static const GraphicControlExtension* GetGraphicCtrlExt(const GifData& gifData, int imageIndex);
    static float GetDelaySec(const GraphicControlExtension* graphicCtrlEx);
    static int GetTransparentIndex(const GraphicControlExtension* graphicCtrlEx);
    static int GetDisposalMethod(const GraphicControlExtension* graphicCtrlEx, bool debugLog);
    static const ColorTable* GetColorTable(const GifData& gifData, const ImageBlock& imageBlock,
                                           int transparentIndex, engine::Color32& bgColor, bool debugLog);
    static std::optional<engine::Color32> GetGlobalBgColor(const GifData& gifData);
    // The image's colour indices; `buffer` (the indices of an earlier image) is used again when given.
    static std::vector<std::uint8_t> GetDecodedData(const ImageBlock& imageBlock, std::vector<std::uint8_t> buffer = {});
    // The image's data blocks as one run of LZW data, in place of what `joined` held.
    static void JoinImageData(const ImageBlock& imageBlock, std::vector<std::uint8_t>& joined);
    static std::vector<std::uint8_t> LzwDecodeV2(std::span<const std::uint8_t> data, int lzwMinimumCodeSize, int needDataSize,
                                                 std::vector<std::uint8_t> buffer = {});
    static std::vector<std::uint8_t> LzwDecodeV1(std::span<const std::uint8_t> data, int lzwMinimumCodeSize, int needDataSize);

    // Decode settings, written by the player before the decode starts.
    LoopkitDecodeSettings::DecodeMode decodeMode = LoopkitDecodeSettings::DecodeMode::Normal;
    LoopkitDecodeSettings::FramePickingMethod framePickingMethod =
        LoopkitDecodeSettings::FramePickingMethod::ContinuousFromBeginning;
    int targetDecodeFrameNum = -1;
    float frameSkipNum = 0.0f;
    bool optimizeMemoryUsgae = true;

    std::atomic<bool> threadAborted{false};
    std::atomic<bool> runningInThread{false};

private:
    // One picked image on its way to a frame; the stepped decode does each step in its own frame.
    struct PendingFrame {
        int imageIndex = 0;
        std::vector<std::uint8_t> decodedData;
        const GraphicControlExtension* graphicCtrlEx = nullptr;
        int transparentIndex = -1;
        const ColorTable* colorTable = nullptr;
        engine::Color32 bgColor{};
        std::shared_ptr<const GifTexture::Colors> canvas;
        // The canvas made beside the decode where the image covers the screen (see ComposeCover).
        std::shared_ptr<const GifTexture::Colors> cover;
        // Else, where a pool worker decoded the image, its layer (see ComposeLayer).
        std::shared_ptr<GifTexture::Colors> layer;
    };
    struct FrameDecode;
    class ImageDecodeAhead;

    bool CheckDecodeSize(const GifData& gifData, const std::vector<bool>& picked, std::int64_t frameCount) const;
    std::unique_ptr<FrameDecode> BeginFrames(const GifData& gifData);
    void ReadFrame(FrameDecode& decode, int imageIndex, PendingFrame& pending) const;
    // ReadFrame without the pixels, which the caller decodes.
    void ReadFrameControls(FrameDecode& decode, int imageIndex, PendingFrame& pending) const;
    void BuildFrame(FrameDecode& decode, PendingFrame& pending) const;
    void AddFrame(FrameDecode& decode, PendingFrame& pending) const;
    FrameList DecodeTexture(const GifData& gifData);
    void CallComplete(const FrameList& frames, int loopCount, int width, int height);

    bool _debugLog = false;
    Bytes _gifBytes;
    OnComplete _onCompleteCallback;
    OnFrameReady _onFrameReady;
    std::function<void(const GifInfo&)> _getGifInfoCallback;
    engine::FilterMode _filterMode = engine::FilterMode::Point;
    engine::TextureWrapMode _wrapMode = engine::TextureWrapMode::Clamp;
    int _decoderIndex = -1;
    std::function<void(int)> _workerCallback;

    // Guards what ThreadClear may take from another thread while the decode runs.
    std::mutex m_ClearMutex;
    FrameList _tempFrameList;
};

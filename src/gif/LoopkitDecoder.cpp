#include "gif/LoopkitDecoder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>

#include "engine/Debug.h"
#include "engine/codec/DecodeBudget.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Waits.h"
#include "gif/LoopkitLzwReader.h"
#include "gif/LoopkitTextureBuilder.h"

namespace {

void Warn(const std::string& text) { engine::Debug::LogWarning("[LoopkitDecoder] " + text); }

LoopkitDecoder::GifInfo MakeGifInfo(const LoopkitDecoder::GifData& gifData) {
    LoopkitDecoder::GifInfo info;
    info.m_TotalFrame = static_cast<int>(gifData.m_imageBlockList.size());
    info.m_DelaySec = LoopkitDecoder::GetDelaySec(LoopkitDecoder::GetGraphicCtrlExt(gifData, 0));
    info.m_FPS = 1.0f / info.m_DelaySec;
    info.m_LoopCount = gifData.m_appEx.loopCount();
    info.m_Width = gifData.m_logicalScreenWidth;
    info.m_Height = gifData.m_logicalScreenHeight;
    return info;
}

// The decoder's own bytes; absent bytes read as empty, so the parse reports them as it does empty ones.
std::span<const std::uint8_t> View(const LoopkitDecoder::Bytes& bytes) {
    if (!bytes) return {};
    return *bytes;
}

}  // namespace

// The state of one run over the images of a parsed file.
struct LoopkitDecoder::FrameDecode {
    const GifData& gifData;
    std::unique_ptr<LoopkitTextureBuilder> builder;
    std::vector<bool> picked;  // empty: every image
    std::vector<int> disposalMethods;
    FrameList frames;

    bool Wanted(int imageIndex) const { return picked.empty() || picked[imageIndex]; }
};

LoopkitDecoder::LoopkitDecoder() = default;

LoopkitDecoder::LoopkitDecoder(Bytes bytes, OnComplete onCompleteCallback, engine::FilterMode filterMode,
                               engine::TextureWrapMode wrapMode, bool debugLog, OnFrameReady onFrameReady,
                               std::function<void(const GifInfo&)> getGifInfoCallback)
    : _debugLog(debugLog),
      _gifBytes(std::move(bytes)),
      _onCompleteCallback(std::move(onCompleteCallback)),
      _onFrameReady(std::move(onFrameReady)),
      _getGifInfoCallback(std::move(getGifInfoCallback)),
      _filterMode(filterMode),
      _wrapMode(wrapMode) {}

LoopkitDecoder::~LoopkitDecoder() = default;

void LoopkitDecoder::ResetDecodeSettings() {
    decodeMode = LoopkitDecodeSettings::DecodeMode::Normal;
    framePickingMethod = LoopkitDecodeSettings::FramePickingMethod::ContinuousFromBeginning;
    targetDecodeFrameNum = -1;
    frameSkipNum = 0.0f;
}

void LoopkitDecoder::SetAdvancedDecodeSettings(int targetDecodeFrameNum_,
                                               LoopkitDecodeSettings::FramePickingMethod framePickingMethod_) {
    decodeMode = LoopkitDecodeSettings::DecodeMode::Advanced;
    targetDecodeFrameNum = targetDecodeFrameNum_;
    framePickingMethod = framePickingMethod_;
}

std::optional<LoopkitDecoder::GifInfo> LoopkitDecoder::GetGifInfo(std::span<const std::uint8_t> bytes) {
    GifData gifData;
    if (!SetGifData(bytes, gifData, _debugLog)) {
        Warn("GIF file data set error.");
        return std::nullopt;
    }
    return MakeGifInfo(gifData);
}

std::vector<int> LoopkitDecoder::_GetDecodeFrames(int imageCount) {
    using Method = LoopkitDecodeSettings::FramePickingMethod;
    const int c = imageCount;
    int n = targetDecodeFrameNum;
    int divisor = 0;
    switch (framePickingMethod) {
    case Method::OneHalf: divisor = 2; break;
    case Method::OneThird: divisor = 3; break;
    case Method::OneFourth: divisor = 4; break;
    default: break;
    }
    if (divisor > 0) {
        n = std::max(2, c / divisor);
        if (targetDecodeFrameNum > 0) n = std::min(n, targetDecodeFrameNum);
        targetDecodeFrameNum = n;
    }
    if (n > c || targetDecodeFrameNum < 1) targetDecodeFrameNum = c;
    std::vector<int> picked;
    if (c < 1) {
        frameSkipNum = 0.0f;
        return picked;
    }
    frameSkipNum = static_cast<float>(c) / static_cast<float>(targetDecodeFrameNum);
    const float step = framePickingMethod == Method::AverageInterval ? frameSkipNum : 1.0f;
    float f = 0.0f;
    for (int k = 0; k < targetDecodeFrameNum; ++k) {
        const int index = static_cast<int>(f);
        if (index < c) picked.push_back(index);
        f += step;
    }
    return picked;
}

bool LoopkitDecoder::CheckDecodeSize(const GifData& gifData, const std::vector<bool>& picked,
                                     std::int64_t frameCount) const {
    const std::int64_t screen = static_cast<std::int64_t>(gifData.m_logicalScreenWidth) * gifData.m_logicalScreenHeight;
    bool fits = screen <= MaxImagePixels && screen * frameCount <= MaxDecodedPixels;
    // Every kept frame holds a canvas and the builder one more to compose on; every decoded image
    // fills an index per pixel of its declared area, which is also what its decode costs in time.
    engine::DecodeBudget budget;
    fits = fits && budget.Take(screen * 4 * (frameCount + 1), "the frames' canvases");
    for (std::size_t i = 0; fits && i < gifData.m_imageBlockList.size(); ++i) {
        const auto& image = gifData.m_imageBlockList[i];
        const std::int64_t area = static_cast<std::int64_t>(image.m_imageWidth) * image.m_imageHeight;
        fits = area <= MaxImagePixels;
        if (fits && (picked.empty() || picked[i])) fits = budget.Take(area, "the images' pixels");
    }
    if (!fits) {
        Warn("GIF too large to decode: " + std::to_string(gifData.m_logicalScreenWidth) + "x" +
             std::to_string(gifData.m_logicalScreenHeight) + ", " + std::to_string(frameCount) + " frames" +
             (budget.Reason().empty() ? "." : ": " + budget.Reason() + "."));
    }
    return fits;
}

std::unique_ptr<LoopkitDecoder::FrameDecode> LoopkitDecoder::BeginFrames(const GifData& gifData) {
    const int count = static_cast<int>(gifData.m_imageBlockList.size());
    if (count == 0) return nullptr;
    std::vector<bool> picked;
    std::int64_t frameCount = count;
    if (decodeMode == LoopkitDecodeSettings::DecodeMode::Advanced) {
        const std::vector<int> indices = _GetDecodeFrames(count);
        picked.assign(count, false);
        for (int index : indices) picked[index] = true;
        frameCount = static_cast<std::int64_t>(indices.size());
    }
    if (!CheckDecodeSize(gifData, picked, frameCount)) return nullptr;
    return std::unique_ptr<FrameDecode>(new FrameDecode{
        gifData, LoopkitTextureBuilder::Create(Texture_Builder_Version, _debugLog), std::move(picked), {}, {}});
}

void LoopkitDecoder::ReadFrame(FrameDecode& decode, int imageIndex, PendingFrame& pending) const {
    pending.decodedData = GetDecodedData(decode.gifData.m_imageBlockList[imageIndex]);
    ReadFrameControls(decode, imageIndex, pending);
}

void LoopkitDecoder::ReadFrameControls(FrameDecode& decode, int imageIndex, PendingFrame& pending) const {
    const auto& image = decode.gifData.m_imageBlockList[imageIndex];
    pending.imageIndex = imageIndex;
    pending.graphicCtrlEx = GetGraphicCtrlExt(decode.gifData, imageIndex);
    pending.transparentIndex = GetTransparentIndex(pending.graphicCtrlEx);
    pending.colorTable = GetColorTable(decode.gifData, image, pending.transparentIndex, pending.bgColor, _debugLog);
}

void LoopkitDecoder::BuildFrame(FrameDecode& decode, PendingFrame& pending) const {
    decode.disposalMethods.push_back(GetDisposalMethod(pending.graphicCtrlEx, _debugLog));
    const int decodeIndex = static_cast<int>(decode.frames.size());
    if (pending.cover && decode.builder->TakeCover(decode.gifData, decodeIndex, decode.disposalMethods,
                                                   pending.imageIndex, pending.cover)) {
        pending.canvas = std::move(pending.cover);
        return;
    }
    pending.cover.reset();
    decode.builder->GiveLayer(std::move(pending.layer));
    pending.canvas = decode.builder->SetPixel(decode.gifData, decode.frames, decodeIndex, decode.disposalMethods, pending.imageIndex, pending.decodedData,
                                              pending.colorTable, pending.bgColor, pending.transparentIndex);
}

void LoopkitDecoder::AddFrame(FrameDecode& decode, PendingFrame& pending) const {
    auto frame = std::make_shared<GifTexture>(std::move(pending.canvas), decode.gifData.m_logicalScreenWidth,
                                              decode.gifData.m_logicalScreenHeight, GetDelaySec(pending.graphicCtrlEx),
                                              _filterMode, _wrapMode, optimizeMemoryUsgae);
    decode.frames.push_back(frame);
    if (_onFrameReady && !threadAborted) _onFrameReady(frame);
}

// The images' LZW data are independent of each other: they are decoded on the pool a window
// ahead of the composition, which takes them in file order as each is ready, so decoding and
// composing overlap. The window holds only that many images' pixels at once. An image whose decode
// has not started when its turn comes is decoded by the composing thread itself, so a decode run
// from a pool worker never waits on the pool. The index buffers of composed images are used again
// by the images after them, so a decode allocates (and the system maps) no more of them than the
// window holds.
class LoopkitDecoder::ImageDecodeAhead {
public:
    ImageDecodeAhead(const GifData& gifData, const std::vector<int>& wanted, std::vector<PendingFrame>& pending)
        : m_GifData(gifData), m_Wanted(wanted), m_Pending(pending), m_Slots(std::make_shared<Slots>(wanted.size())) {}
    ImageDecodeAhead(const ImageDecodeAhead&) = delete;
    ImageDecodeAhead& operator=(const ImageDecodeAhead&) = delete;
    // Every image handed to the pool has finished (or been claimed) before the pixels go; a task
    // that starts later finds its image claimed and touches only the shared slots.
    ~ImageDecodeAhead() {
        for (std::size_t k = 0; k < m_Submitted; ++k) Claim(k, false);
    }

    void Ahead(engine::ThreadPool& pool, std::size_t until) {
        for (until = std::min(until, m_Slots->size()); m_Submitted < until; ++m_Submitted)
            pool.Submit([this, slots = m_Slots, k = m_Submitted] {
                int expected = Waiting;
                if ((*slots)[k].state.compare_exchange_strong(expected, Running)) Decode(k, true);
            });
    }
    // The image's pixels, decoded here if no worker has begun them.
    void Wait(std::size_t k) {
        Claim(k, true);
        if ((*m_Slots)[k].error) std::rethrow_exception((*m_Slots)[k].error);
    }
    // Hands back the index buffer of a composed image for a later one.
    void Recycle(std::vector<std::uint8_t> buffer) {
        if (buffer.capacity() == 0) return;
        std::lock_guard lock(m_SpareMutex);
        m_Spare.push_back(std::move(buffer));
    }

private:
    enum State : int { Waiting, Running, Done };
    struct Slot {
        std::atomic<int> state{Waiting};
        std::exception_ptr error;
    };
    using Slots = std::vector<Slot>;

    // On a pool worker, an image that is no cover gets its layer, so that the composing thread,
    // which every frame waits for, only merges it.
    void Decode(std::size_t k, bool onPool) {
        Slot& slot = (*m_Slots)[k];
        try {
            PendingFrame& pending = m_Pending[k];
            pending.decodedData = GetDecodedData(m_GifData.m_imageBlockList[m_Wanted[k]], TakeSpare());
            if (Texture_Builder_Version == TextureBuilderVersion::V2) {
                pending.cover = LoopkitTextureBuilder::ComposeCover(m_GifData, m_Wanted[k], pending.decodedData);
                if (!pending.cover && onPool)
                    pending.layer = LoopkitTextureBuilder::ComposeLayer(m_GifData, m_Wanted[k], pending.decodedData);
            }
        } catch (...) {
            slot.error = std::current_exception();
        }
        slot.state.store(Done);
        slot.state.notify_all();
    }
    std::vector<std::uint8_t> TakeSpare() {
        std::lock_guard lock(m_SpareMutex);
        if (m_Spare.empty()) return {};
        std::vector<std::uint8_t> buffer = std::move(m_Spare.back());
        m_Spare.pop_back();
        return buffer;
    }
    void Claim(std::size_t k, bool decode) {
        Slot& slot = (*m_Slots)[k];
        int expected = Waiting;
        if (slot.state.compare_exchange_strong(expected, Running)) {
            if (decode) {
                Decode(k, false);
            } else {
                slot.state.store(Done);
            }
            return;
        }
        for (int state; (state = slot.state.load()) != Done;) slot.state.wait(state);
    }

    const GifData& m_GifData;
    const std::vector<int>& m_Wanted;
    std::vector<PendingFrame>& m_Pending;
    std::shared_ptr<Slots> m_Slots;
    std::size_t m_Submitted = 0;
    std::mutex m_SpareMutex;
    std::vector<std::vector<std::uint8_t>> m_Spare;
};

LoopkitDecoder::FrameList LoopkitDecoder::DecodeTexture(const GifData& gifData) {
    const auto decode = BeginFrames(gifData);
    if (!decode) return {};
    std::vector<int> wanted;
    for (int i = 0; i < static_cast<int>(gifData.m_imageBlockList.size()); ++i)
        if (decode->Wanted(i)) wanted.push_back(i);
    std::vector<PendingFrame> pending(wanted.size());
    // The shared pool is only started when the images go to it.
    engine::ThreadPool* const pool = DecodeImagesOnPool && wanted.size() > 1 ? &engine::ThreadPool::Shared() : nullptr;
    const std::size_t window = pool ? static_cast<std::size_t>(std::max(1, pool->threadCount())) * 2 : 0;
    ImageDecodeAhead ahead(gifData, wanted, pending);
    for (std::size_t k = 0; k < wanted.size() && !threadAborted; ++k) {
        // The first frame is decoded and handed on before the look-ahead starts: it is what a
        // player shows first, and it should not share the processors with the images after it.
        if (pool && k > 0) ahead.Ahead(*pool, k + 1 + window);
        ahead.Wait(k);
        ReadFrameControls(*decode, wanted[k], pending[k]);
        BuildFrame(*decode, pending[k]);
        ahead.Recycle(std::move(pending[k].decodedData));
        if (threadAborted) break;
        AddFrame(*decode, pending[k]);
    }
    return std::move(decode->frames);
}

void LoopkitDecoder::CallComplete(const FrameList& frames, int loopCount, int width, int height) {
    OnComplete callback;
    {
        std::lock_guard lock(m_ClearMutex);
        callback.swap(_onCompleteCallback);
    }
    if (callback) callback(frames, loopCount, width, height);
}

void LoopkitDecoder::StartDecode(int decoderIndex, std::function<void(int)> workerCallback) {
    {
        std::lock_guard lock(m_ClearMutex);
        _decoderIndex = decoderIndex;
        _workerCallback = std::move(workerCallback);
    }
    threadAborted = false;
    runningInThread = true;

    GifData gifData;
    if (!SetGifData(View(_gifBytes), gifData, _debugLog)) {
        Warn("GIF file data set error.");
        CallComplete({}, -1, 0, 0);
        return;
    }
    if (_getGifInfoCallback) _getGifInfoCallback(MakeGifInfo(gifData));
    FrameList frames = DecodeTexture(gifData);
    {
        std::lock_guard lock(m_ClearMutex);
        _tempFrameList = frames;
    }
    if (threadAborted) {
        ThreadClear();
        return;
    }
    if (frames.empty()) {
        Warn("GIF texture decode error.");
        CallComplete({}, 0, 0, 0);
        return;
    }
    CallComplete(frames, gifData.m_appEx.loopCount(), gifData.m_logicalScreenWidth, gifData.m_logicalScreenHeight);
    std::function<void(int)> worker;
    int index;
    {
        std::lock_guard lock(m_ClearMutex);
        worker.swap(_workerCallback);
        index = _decoderIndex;
    }
    if (worker) worker(index);
    runningInThread = false;
}

void LoopkitDecoder::ThreadClear() {
    threadAborted = true;
    runningInThread = false;
    std::function<void(int)> worker;
    int index;
    FrameList frames;
    {
        std::lock_guard lock(m_ClearMutex);
        worker.swap(_workerCallback);
        index = _decoderIndex;
        frames = _tempFrameList;
    }
    CallComplete({}, 0, 0, 0);
    if (worker) worker(index);
    // Off the main thread only the colours go; the player destroys textures with its own list.
    for (const auto& frame : frames) frame->Release();
}

engine::Routine LoopkitDecoder::GetTextureListStepped() {
    GifData gifData;
    if (!SetGifData(View(_gifBytes), gifData, _debugLog)) {
        Warn("GIF file data set error.");
        CallComplete({}, -1, 0, 0);
        co_return;
    }
    const int loopCount = gifData.m_appEx.loopCount();
    const int width = gifData.m_logicalScreenWidth;
    const int height = gifData.m_logicalScreenHeight;
    if (_getGifInfoCallback) _getGifInfoCallback(MakeGifInfo(gifData));

    FrameList frames;
    if (const auto decode = BeginFrames(gifData)) {
        const int count = static_cast<int>(gifData.m_imageBlockList.size());
        for (int i = 0; i < count; ++i) {
            if (!decode->Wanted(i)) continue;
            PendingFrame pending;
            const ImageBlock& image = gifData.m_imageBlockList[i];
            const std::int64_t pixels = static_cast<std::int64_t>(image.m_imageWidth) * image.m_imageHeight;
            if (LZW_Version == LzwDecodeVersion::V2 && pixels > 0) {
                // A large image is decoded a slice per display frame.
                std::vector<std::uint8_t> joined;
                JoinImageData(image, joined);
                LoopkitLzwReader reader(joined, image.m_lzwMinimumCodeSize, static_cast<int>(pixels));
                while (!reader.Step(SteppedLzwPixels)) co_await engine::NextFrame{};
                pending.decodedData = reader.Take();
                ReadFrameControls(*decode, i, pending);
            } else {
                ReadFrame(*decode, i, pending);
            }
            co_await engine::NextFrame{};
            // A large canvas is composed a slice of rows per display frame too.
            decode->disposalMethods.push_back(GetDisposalMethod(pending.graphicCtrlEx, _debugLog));
            const auto composition = decode->builder->BeginSetPixel(
                decode->gifData, decode->frames, static_cast<int>(decode->frames.size()), decode->disposalMethods,
                pending.imageIndex, pending.decodedData, pending.colorTable, pending.bgColor, pending.transparentIndex);
            while (!composition->Step(SteppedComposePixels)) co_await engine::NextFrame{};
            pending.canvas = composition->Take();
            std::vector<std::uint8_t>().swap(pending.decodedData);
            co_await engine::NextFrame{};
            AddFrame(*decode, pending);
        }
        frames = std::move(decode->frames);
    }
    if (frames.empty()) Warn("GIF texture decode error.");
    CallComplete(frames, loopCount, width, height);
}

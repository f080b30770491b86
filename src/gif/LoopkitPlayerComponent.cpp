/*
 * Turns a path, ready bytes or recorder render textures into a growing frame list and steps
 * through it on a clock. A path play runs Clear, then LoadGifFromUrl, which leads to StartDecode
 * once _gifBytes is filled; SetBytes and PlayWithLoadedBytes go to StartDecode directly. The
 * coroutine decoder reports straight into the player, while thread decoders write into a
 * mutex-guarded ThreadHandoff that ThreadsUpdate empties. The first decoded frame switches the
 * state to Playing, so PlaybackStep can loop over the frames so far while later ones still arrive.
 * Each play calls Clear first, then puts a new list in place.
 */
#include "gif/LoopkitPlayerComponent.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/graphics/Texture2D.h"
#include "gif/LoopkitDeWorker.h"
#include "imaging/files/FilePathName.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace {

// The value of one hex digit in either case, so '7' gives 7 and 'b' or 'B' gives 11. Any other
// character gives -1, which FileAddressPath tests for before it combines two digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path a "file:///" address names, its percent escapes undone.
std::string FileAddressPath(const std::string& address) {
    // The prefix is eight characters long and takes the root slash with it, so the slash is put
    // back. The caller must pass at least those eight characters, because substr throws when the
    // start lies past the end.
    std::string path = "/" + address.substr(std::string("file:///").size());
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // An escape counts only when two hex digits follow inside the string; a stray '%' or
        // something like "%zz" is copied through unchanged.
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
            // For "%20" this gives 2 * 16 + 0 = 32, a space. The extra step of 2 below, with the
            // loop's own increment, moves past all three characters.
            decoded += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

// The local file an address names: a plain path or a "file:///" address; empty for a web address
// or any other scheme, which names nothing we read.
std::string LocalFilePath(const std::string& url) {
    const std::string scheme = platform::Url::Scheme(url);
    if (scheme.empty()) return url;
    // The length check keeps the substr in FileAddressPath within range.
    if (scheme == "file" && url.size() >= 8) return FileAddressPath(url);
    return {};
}

// The bytes of a regular file; none for anything else.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // so every such case comes back as nullopt.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return FilePathName::Instance().ReadFileToBytes(path);
}

}  // namespace

// What a decode thread hands to the main thread; every play of a decode has its own, so a decode
// that was cleared or replaced writes only into one nobody reads.
struct LoopkitPlayerComponent::ThreadHandoff {
    std::mutex mutex;
    // Frames the decoder has finished since the last ThreadsUpdate, in decode order; that update
    // moves them out and empties the list.
    FrameList arrived;
    std::optional<LoopkitDecoder::GifInfo> info;
    bool completed = false;
    bool failed = false;
    int loopCount = 0, width = 0, height = 0;
};

LoopkitPlayerComponent::~LoopkitPlayerComponent() = default;

double LoopkitPlayerComponent::Now() const {
    return _ignoreTimeScale ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble();
}

// Every state change also makes the next frame due now, so a resumed play advances at the next
// PlaybackStep and does not try to make up the time it was paused.
void LoopkitPlayerComponent::SetState(PlayerState state) {
    _state = state;
    nextFrameTime = Now();
}

// Seconds the frame at spriteIndex stays up, before playback speed. Delays of 0.0166 or less are
// replaced by 0.1, so 0.01 becomes 0.1 while 0.02 is kept. An empty list or an index outside it
// also gives 0.1, so callers can divide by the result.
float LoopkitPlayerComponent::interval() const {
    if (gifTextures->empty() || spriteIndex < 0 || spriteIndex >= static_cast<int>(gifTextures->size())) return 0.1f;
    const float delay = (*gifTextures)[static_cast<std::size_t>(spriteIndex)]->m_delaySec;
    return delay > 0.0166f ? delay : 0.1f;
}

void LoopkitPlayerComponent::playbackSpeed(float speed) {
    const double now = Now();
    // The unplayed share of the frame, measured at the old speed. With an interval of 0.1, speed 1
    // and 0.04 s left, the share is 0.4; at speed 2 the frame lasts 0.05 s, so 0.4 * 0.05 = 0.02 s
    // remain.
    const double remaining = nextFrameTime > now ? (nextFrameTime - now) / (interval() / _playbackSpeed) : 0.0;
    // The floor of 0.01 keeps zero and negative speeds out of the divisions by _playbackSpeed.
    _playbackSpeed = std::max(0.01f, speed);
    nextFrameTime = now + remaining * (interval() / _playbackSpeed);
}

void LoopkitPlayerComponent::ignoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    // The scaled and unscaled clocks can read differently, so a due time taken from the old one
    // means nothing on the new one; the next frame is made due now instead.
    nextFrameTime = Now();
}

float LoopkitPlayerComponent::LoadingProgress() const {
    return static_cast<float>(gifTextures->size()) / static_cast<float>(totalFrame);
}

void LoopkitPlayerComponent::OnEnable() {
    // Starts a loadPath that was set without a Play call. Bytes already held mean a GIF was loaded
    // or supplied, and enabling the object again must not start it over.
    if (!_loadingFile && !_gifBytes && !loadPath.empty()) Play(loadPath, shouldSaveFromWeb);
}

void LoopkitPlayerComponent::OnDestroy() { Clear(true, true); }

void LoopkitPlayerComponent::Play(const std::string& path, bool saveFromWeb) {
    shouldSaveFromWeb = saveFromWeb;
    // Dropping the old bytes matters here: LoadGifRoutine reuses any bytes it finds and would not
    // read the new path. Clear also returns the state to None, without which a play begun during a
    // load would be refused as already loading.
    Clear(true, true);
    gifTextures = std::make_shared<FrameList>();
    LoadGifFromUrl(path);
    loadPath = path;
}

void LoopkitPlayerComponent::SetBytes(Bytes bytes, bool play) {
    // Stored before Clear runs, which is why Clear is told to keep the bytes. Without play, a
    // running decode and the frame list are left as they are.
    _gifBytes = std::move(bytes);
    if (!play || !_gifBytes) return;
    shouldSaveFromWeb = false;
    Clear(false, false);
    gifTextures = std::make_shared<FrameList>();
    StartDecode();
}

void LoopkitPlayerComponent::SetBytes(std::vector<std::uint8_t> bytes, bool play) {
    SetBytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), play);
}

// Decodes the held bytes again from the start and does nothing when there are none. Unlike a path
// play, it keeps the callbacks unless asked to drop them.
void LoopkitPlayerComponent::PlayWithLoadedBytes(bool clearCallbacks) {
    if (!_gifBytes) return;
    shouldSaveFromWeb = false;
    Clear(false, clearCallbacks);
    gifTextures = std::make_shared<FrameList>();
    StartDecode();
}

void LoopkitPlayerComponent::SetAdvancedDecodeSettings(Decoder decoder_, int targetDecodeFrameNum_,
                                                       FramePickingMethod framePickingMethod_,
                                                       bool optimizeMemoryUsage_) {
    // Preset settings win: the call then changes nothing at all.
    if (UsePresetSettings) return;
    decoder = decoder_;
    targetDecodeFrameNum = targetDecodeFrameNum_;
    framePickingMethod = framePickingMethod_;
    optimizeMemoryUsage = optimizeMemoryUsage_;
    // StartDecode passes the target count and picking method on only when the mode is not Normal,
    // so the mode has to change along with them.
    decodeMode = DecodeMode::Advanced;
}

void LoopkitPlayerComponent::ResetDecodeSettings() {
    if (UsePresetSettings) return;
    optimizeMemoryUsage = true;
    decoder = Decoder::Loopkit_QueuedThread;
    decodeMode = DecodeMode::Normal;
    framePickingMethod = FramePickingMethod::ContinuousFromBeginning;
    targetDecodeFrameNum = -1;
}

// Holds the frame on show, because PlaybackStep runs only in the Playing state. ThreadsUpdate does
// not look at the state, so a thread decode goes on filling the list.
void LoopkitPlayerComponent::Pause() { SetState(PlayerState::Pause); }

void LoopkitPlayerComponent::Resume() { SetState(PlayerState::Playing); }

void LoopkitPlayerComponent::Stop() {
    SetState(PlayerState::Pause);
    spriteIndex = 0;
}

void LoopkitPlayerComponent::LoadGifFromUrl(const std::string& url) {
    if (url.empty()) return;
    // A local file for a decode thread is read and handed to the thread at once, so its first
    // frame is ready a display frame sooner. The thread's frames and its failure reach the
    // callbacks only from the next frame's update, so callers still set them after Play; a file
    // that can't be read fails through the routine, a frame later, as before.
    const bool active = gameObject() && gameObject()->activeInHierarchy();
    // Bytes already held go through the routine below, which reuses them without reading the
    // address; a load in progress also goes there and is refused with a warning.
    if (active && decoder != Decoder::Loopkit_Coroutines && _state != PlayerState::Loading && !_gifBytes) {
        if (auto bytes = ReadRegularFile(LocalFilePath(url))) {
            SetState(PlayerState::Loading);
            _gifBytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
            StartDecode();
            return;
        }
    }
    // The lambda ignores its argument because the routine fills _gifBytes before calling it, and
    // StartDecode reads that member.
    StartRoutine(LoadGifRoutine(url, [this](Bytes) { StartDecode(); }));
}

// The address is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine LoopkitPlayerComponent::LoadGifRoutine(std::string url, std::function<void(Bytes)> onLoaded) {
    if (url.empty()) co_return;
    if (_state == PlayerState::Loading) {
        engine::Debug::LogWarning("Already loading.");
        co_return;
    }
    SetState(PlayerState::Loading);
    const std::string scheme = platform::Url::Scheme(url);
    const bool web = scheme == "http" || scheme == "https";
    // Held bytes take precedence over the address, which is then not read.
    if (_gifBytes) {
        if (onLoaded) onLoaded(_gifBytes);
        co_return;
    }
    if (!web) {
        // An unsupported scheme arrives here as an empty path, which ReadRegularFile turns down,
        // so it ends in Failed like a missing file.
        co_await ReadLocalFile(LocalFilePath(url), std::move(onLoaded));
        co_return;
    }
    _loadingFile = true;
    m_Request = platform::HttpClient::Instance().Get(url);
    // This copy keeps the finished request readable after m_Request is reset below. The member
    // exists so that Clear can abort a request still under way.
    const std::shared_ptr<platform::HttpRequest> request = m_Request;
    // At least a frame later, even when the request ends at once: callers set their callbacks after Play.
    do co_await engine::NextFrame{};
    while (!request->IsDone());
    m_Request.reset();
    if (!request->Succeeded()) {
        Failed();
        co_return;
    }
    const std::string& body = request->Bytes();
    _gifBytes = std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end());
    // A second reference keeps the bytes alive for the save below, even if something onLoaded sets
    // off drops _gifBytes.
    const Bytes bytes = _gifBytes;
    if (onLoaded) onLoaded(bytes);
    if (shouldSaveFromWeb)
        FilePathName::Instance().FileStreamTo(FilePathName::Instance().GetDownloadedGifSaveFullPath("", false), *bytes);
}

engine::Routine LoopkitPlayerComponent::ReadLocalFile(std::string path, std::function<void(Bytes)> onLoaded) {
    // A frame later, as a request would answer: callers set their callbacks after Play.
    co_await engine::NextFrame{};
    std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path);
    if (!bytes) {
        Failed();
        co_return;
    }
    _gifBytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    if (onLoaded) onLoaded(_gifBytes);
}

// The state goes back to None before the hook runs, so a new load started from the hook is not
// refused as already loading.
void LoopkitPlayerComponent::Failed() {
    SetState(PlayerState::None);
    _OnPlayFailed();
}

// Decodes _gifBytes with the current settings, replacing any decode in progress. The coroutine
// decoder calls back on the main thread and may touch the player directly; the thread decoders get
// callbacks that know only the hand-off, never the player.
void LoopkitPlayerComponent::StartDecode() {
    StopDecoder();
    isDecoderSource = true;
    isFirstFrame = true;
    auto apply = [this](LoopkitDecoder& made) {
        if (decodeMode == DecodeMode::Normal) made.ResetDecodeSettings();
        else made.SetAdvancedDecodeSettings(targetDecodeFrameNum, framePickingMethod);
        made.SetOptimizeMemoryUsgae(optimizeMemoryUsage);
    };
    if (decoder == Decoder::Loopkit_Coroutines) {
        loopkitDecoder = std::make_shared<LoopkitDecoder>(
            _gifBytes,
            [this](const FrameList& frames, int loop, int w, int h) {
                // An empty result is how the decoder reports failure; the thread version below
                // turns the same sign into the failed flag.
                if (frames.empty()) return Failed();
                loopCount = loop;
                width = w;
                height = h;
                _UnlockColors();
                if (OnDecodeComplete) OnDecodeComplete(MakeDecodedResult());
            },
            m_filterMode, m_wrapMode, debugLog,
            [this](const std::shared_ptr<GifTexture>& frame) {
                _AddGifTexture(frame);
                // The display hook runs before the first-frame step, so the frame has been passed
                // to the display player by the time OnFirstFrame callbacks hear of it. The flag is
                // lowered only after both have seen it.
                _OnFrameReady(frame, isFirstFrame);
                if (isFirstFrame) _OnFirstFrameReady(frame);
                if (OnLoading) OnLoading(LoadingProgress());
                isFirstFrame = false;
            },
            [this](const LoopkitDecoder::GifInfo& info) {
                m_GifInfo = info;
                totalFrame = info.m_TotalFrame;
            });
        apply(*loopkitDecoder);
        StartRoutine(loopkitDecoder->GetTextureListStepped());
        return;
    }
    currentDecodeIndex = 0;
    m_Handoff = std::make_shared<ThreadHandoff>();
    // Held weakly, so once StopDecoder drops the player's reference, lock() fails and late reports
    // from the thread are discarded.
    const std::weak_ptr<ThreadHandoff> handoff = m_Handoff;
    loopkitDecoder = std::make_shared<LoopkitDecoder>(
        _gifBytes,
        [handoff](const FrameList& frames, int loop, int w, int h) {
            const auto live = handoff.lock();
            if (!live) return;
            std::lock_guard lock(live->mutex);
            if (frames.empty()) {
                live->failed = true;
                return;
            }
            live->loopCount = loop;
            live->width = w;
            live->height = h;
            live->completed = true;
        },
        m_filterMode, m_wrapMode, debugLog,
        [handoff](const std::shared_ptr<GifTexture>& frame) {
            if (const auto live = handoff.lock()) {
                std::lock_guard lock(live->mutex);
                live->arrived.push_back(frame);
            }
        },
        [handoff](const LoopkitDecoder::GifInfo& info) {
            if (const auto live = handoff.lock()) {
                std::lock_guard lock(live->mutex);
                live->info = info;
            }
        });
    // Settings must be in place before the decoder is queued, since a worker may pick it up
    // straight away.
    apply(*loopkitDecoder);
    if (decoder == Decoder::Loopkit_QueuedThread) {
        LoopkitDeWorker::QueueOnSharedWorker(loopkitDecoder, m_workerPriority, true);
    } else {
        const auto worker = LoopkitDeWorker::NewInstance(m_workerPriority, true);
        worker->QueueDecoder(loopkitDecoder);
        worker->Start();
    }
}

void LoopkitPlayerComponent::StopDecoder() {
    // Dropped before the decoder is stopped, so a thread still in the middle of a frame already
    // has nowhere to deliver it.
    m_Handoff.reset();
    if (!loopkitDecoder) return;
    if (decoder == Decoder::Loopkit_QueuedThread) {
        LoopkitDeWorker::GetInstance(m_workerPriority, true)->DeQueueDecoder(loopkitDecoder);
    }
    // A decode still running on its own thread stops at its next frame; what it reports goes to a
    // hand-off nobody reads.
    if (loopkitDecoder->runningInThread) loopkitDecoder->ThreadClear();
    loopkitDecoder.reset();
}

void LoopkitPlayerComponent::ThreadsUpdate() {
    // Recorder plays have no decoder, and the coroutine decoder adds its frames itself, so neither
    // has anything to collect here.
    if (!isDecoderSource || decoder == Decoder::Loopkit_Coroutines || !m_Handoff) return;
    bool completed = false, failed = false;
    // Keeps the hand-off alive through the callbacks below and lets the later comparisons tell
    // whether one of them replaced it.
    const std::shared_ptr<ThreadHandoff> handoff = m_Handoff;
    {
        // The lock covers only the transfer. User callbacks run after it is released, so they
        // neither hold up the decode thread nor meet a locked mutex when they clear the player.
        std::lock_guard lock(handoff->mutex);
        if (handoff->info) {
            m_GifInfo = *handoff->info;
            totalFrame = m_GifInfo.m_TotalFrame;
            handoff->info.reset();
        }
        for (auto& frame : handoff->arrived) _AddGifTexture(std::move(frame));
        handoff->arrived.clear();
        if (handoff->completed) {
            loopCount = handoff->loopCount;
            width = handoff->width;
            height = handoff->height;
        }
        // Exchanged for false so that completion and failure are each reported once, though this
        // runs every frame.
        completed = std::exchange(handoff->completed, false);
        failed = std::exchange(handoff->failed, false);
    }
    const int count = static_cast<int>(gifTextures->size());
    // At most one frame per update goes to _OnFrameReady, even when several arrived together: five
    // at once are all in the list now but are announced over five updates, which spreads the
    // display work.
    if (currentDecodeIndex < count) {
        _OnFrameReady((*gifTextures)[static_cast<std::size_t>(currentDecodeIndex)], isFirstFrame);
        ++currentDecodeIndex;
    }
    if (isFirstFrame && count > 0) {
        isFirstFrame = false;
        _OnFirstFrameReady(gifTextures->front());
    }
    // A callback that cleared the player or started another play ends this hand-off.
    if (m_Handoff != handoff) return;
    if (OnLoading && count > 0) OnLoading(LoadingProgress());
    if (m_Handoff != handoff) return;
    if (completed) {
        _UnlockColors();
        if (OnDecodeComplete) OnDecodeComplete(MakeDecodedResult());
    }
    if (failed) Failed();
}

// Playback begins here, with the first frame and not with the end of the decode. The loop count
// and fps passed on come from the GIF info, as the loopCount member is filled only when the decode
// completes.
void LoopkitPlayerComponent::_OnFirstFrameReady(const std::shared_ptr<GifTexture>& frame) {
    SetState(PlayerState::Playing);
    _interval = frame->m_delaySec;
    width = frame->m_Width;
    height = frame->m_Height;
    if (!OnFirstFrame) return;
    FirstGifFrame first;
    first.gifTexture = frame;
    first.width = width;
    first.height = height;
    first.interval = interval();
    first.totalFrame = totalFrame;
    first.loopCount = m_GifInfo.m_LoopCount;
    first.byteLength = m_GifInfo.m_ByteLength;
    first.fps = m_GifInfo.m_FPS;
    OnFirstFrame(first);
}

LoopkitPlayerComponent::DecodedResult LoopkitPlayerComponent::MakeDecodedResult() {
    DecodedResult result;
    result.gifTextures = gifTextures;
    result.width = width;
    result.height = height;
    // This is the delay of the frame at spriteIndex when the decode ends, not an average over the
    // GIF.
    result.interval = interval();
    result.loopCount = loopCount;
    result.totalFrame = totalFrame;
    return result;
}

// Both decode paths call this just before OnDecodeComplete, so those callbacks find every frame of
// the list unlocked.
void LoopkitPlayerComponent::_UnlockColors() {
    for (const auto& frame : *gifTextures) frame->m_LockColorData = false;
}

void LoopkitPlayerComponent::_AddGifTexture(std::shared_ptr<GifTexture> gifTexture) {
    gifTextures->push_back(std::move(gifTexture));
}

void LoopkitPlayerComponent::PlaybackStep() {
    // The display type must match the deriving player's own, so a player whose type is not the one
    // selected leaves the index and the timing alone.
    if (_state != PlayerState::Playing || displayType != OwnDisplayType()) return;
    const double now = Now();
    // How late this step is, capped at one interval; negative means the frame is not due yet. Due
    // at 10.00 and run at 10.03, the step is 0.03 late, and with 0.1 s frames the next is due at
    // 10.03 + 0.1 - 0.03 = 10.10, so lateness does not add up. After a long stall the cap stops a
    // rush through all the missed frames.
    const double overtime = std::min(now - nextFrameTime, static_cast<double>(interval()));
    if (overtime < 0) return;
    const int count = static_cast<int>(gifTextures->size());
    // Wraps after the last frame: with three frames the index runs 0, 1, 2, 0. An empty list gives
    // 0, which the check below turns away.
    spriteIndex = spriteIndex < count - 1 ? spriteIndex + 1 : 0;
    // Computed after the index has moved, so interval() is the delay of the new frame.
    nextFrameTime = now + interval() / _playbackSpeed - overtime;
    if (spriteIndex >= count) return;
    if (OnPlayingCallback) OnPlayingCallback((*gifTextures)[static_cast<std::size_t>(spriteIndex)]);
    // Read after the callback: it may move the index or reorder the list.
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(gifTextures->size())) return;
    _SetDisplay(spriteIndex);
    ShowOnExtras();
}

void LoopkitPlayerComponent::Play(const std::vector<engine::Ref<engine::RenderTexture>>& gifFrames, float fps,
                                  bool isCustomRatio, int customWidth, int customHeight, bool optimize) {
    optimizeMemoryUsage = optimize;
    Clear(true, true);
    gifTextures = std::make_shared<FrameList>();
    isDecoderSource = false;
    // Set before any import, because each imported frame takes its delay from it: 20 fps gives
    // 0.05 s, and zero or negative fps gives 0.1 s.
    _interval = fps > 0 ? 1.0f / fps : 0.1f;
    m_GifInfo = {};
    m_GifInfo.m_FPS = fps;
    // Counts every frame handed in; ImportRecorderFrame takes one off for each that turns out to
    // be destroyed.
    totalFrame = static_cast<int>(gifFrames.size());
    // The first live frame sets the size of an uncropped play.
    std::size_t next = 0;
    int firstWidth = 0, firstHeight = 0;
    // Passes over destroyed frames until one is imported. Afterwards next points just behind it,
    // which is where the routine carries on.
    while (next < gifFrames.size()) {
        engine::RenderTexture* frame = gifFrames[next++].Get();
        if (frame) {
            firstWidth = frame->width();
            firstHeight = frame->height();
        }
        if (ImportRecorderFrame(frame, firstWidth, firstHeight, isCustomRatio, customWidth, customHeight)) break;
    }
    if (!gifTextures->empty())
        StartRoutine(ImportRecorderFrames(gifFrames, next, firstWidth, firstHeight, isCustomRatio, customWidth,
                                          customHeight));
    // Set even when no frame survived; PlaybackStep then returns on the empty list without showing
    // anything.
    SetState(PlayerState::Playing);
}

// Copies one render texture into a new texture and appends it to the list. A custom size cuts a
// centred window out of the frame, while otherwise the whole frame is copied.
bool LoopkitPlayerComponent::ImportRecorderFrame(engine::RenderTexture* frame, int firstWidth, int firstHeight,
                                                 bool isCustomRatio, int customWidth, int customHeight) {
    if (!frame) {
        engine::Debug::LogWarning("[LoopkitPlayerComponent] a recorder frame was destroyed before it was imported");
        // Keeps LoadingProgress honest: a frame that can never arrive must not stay in the total.
        --totalFrame;
        return false;
    }
    width = isCustomRatio ? customWidth : firstWidth;
    height = isCustomRatio ? customHeight : firstHeight;
    const int w = isCustomRatio ? customWidth : frame->width();
    const int h = isCustomRatio ? customHeight : frame->height();
    // Half of the surplus is cut from each side: a 640 by 480 frame cropped to 480 by 480 starts
    // at x = (640 - 480) / 2 = 80 and y = 0.
    const int x = isCustomRatio ? (frame->width() - customWidth) / 2 : 0;
    const int y = isCustomRatio ? (frame->height() - customHeight) / 2 : 0;
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(w, h);
    // ReadPixels copies from the active render target, so the frame is made active for the copy
    // and the earlier target is put back for whoever was using it.
    const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::active(frame);
    texture->ReadPixels(engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h)),
                        0, 0);
    texture->Apply();
    engine::RenderTexture::active(previous.Get());
    _AddGifTexture(std::make_shared<GifTexture>(texture.Get(), _interval, optimizeMemoryUsage));
    return true;
}

// Imports the remaining frames, one per display frame. The list and its references are taken by
// value because they must last across the waits.
engine::Routine LoopkitPlayerComponent::ImportRecorderFrames(std::vector<engine::Ref<engine::RenderTexture>> frames,
                                                             std::size_t next, int firstWidth, int firstHeight,
                                                             bool isCustomRatio, int customWidth, int customHeight) {
    bool announced = false;
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        // Reports before importing, so the pass that finds nothing left gives the final value.
        // With three live frames, the first already imported by Play, the passes report 1/3, 2/3
        // and 3/3, and the third then ends the routine.
        if (OnLoading) OnLoading(LoadingProgress());
        // The next live frame, one per display frame; destroyed ones are skipped.
        bool imported = false;
        while (next < frames.size() && !imported)
            imported = ImportRecorderFrame(frames[next++].Get(), firstWidth, firstHeight, isCustomRatio, customWidth,
                                           customHeight);
        // The first frame is announced only after a wait, which gives callers time to set
        // callbacks after Play. It comes before the exit check so that a recording with a single
        // frame is announced too.
        if (!announced) {
            announced = true;
            _OnFrameReady(gifTextures->front(), true);
            _OnFirstFrameReady(gifTextures->front());
        }
        if (!imported) co_return;
    }
}

// Releases the frames but leaves them in the list, so a play must not append to it afterwards;
// that is why each one creates a new list after Clear.
void LoopkitPlayerComponent::_ClearGifTextures(FrameList& frames) {
    for (const auto& frame : frames) frame->Release();
}

void LoopkitPlayerComponent::Clear(bool clearBytes, bool clearCallbacks) {
    // Comes first so that no pending load, stepped decode or recorder import can resume and add
    // frames to the list being released.
    StopAllRoutines();
    if (m_Request) {
        m_Request->Abort();
        m_Request.reset();
    }
    // Written directly because SetState would set the due time to now, while a cleared player has
    // it at 0.
    _state = PlayerState::None;
    nextFrameTime = 0;
    spriteIndex = 0;
    if (clearCallbacks) {
        OnLoading.Clear();
        OnFirstFrame.Clear();
        OnDecodeComplete.Clear();
        OnPlayingCallback.Clear();
    }
    if (clearBytes) _gifBytes.reset();
    // Must precede the release below: it cuts the hand-off, so no frame from the old decode can
    // reach the list afterwards.
    StopDecoder();
    _ClearGifTextures(*gifTextures);
}

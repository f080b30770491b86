/*
 * Plays a list of frames at their own delays, taken from textures, a folder or a list of paths.
 * Path loads run through _Play and _LoadRoutine, and TakeLoadedFrame adds each picture and starts
 * playback with the first one, while later ones are still loading. Update then advances the index
 * and draws whenever nextFrameTime is reached. Clear comes first in a new load: it raises
 * m_LoadGeneration, by which late answers of an earlier load are recognized and dropped.
 */
#include "imaging/player/Rastel_PlayerComponent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "imaging/files/FilePathName.h"
#include "imaging/loaders/ImageBatchLoader.h"
#include "imaging/loaders/ImageLoader.h"
#include "imaging/texture/ImageResize.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {

Rastel_PlayerComponent::Rastel_PlayerComponent() = default;

// The current frame's own delay wins; _interval serves when there is no such frame or its delay is
// not positive.
float Rastel_PlayerComponent::interval() const {
    if (currentFrameIndex >= 0 && currentFrameIndex < m_TotalFrame()) {
        const float delay = rastelTextures[static_cast<std::size_t>(currentFrameIndex)].m_delaySec;
        if (delay > 0) return delay;
    }
    return _interval;
}

void Rastel_PlayerComponent::AddTexture(engine::Texture2D* texture, float interval) {
    // With memory optimization on and no size given, the first frame sets the size for all that
    // follow.
    if ((_maxUnifyWidth <= 0 || _maxUnifyHeight <= 0) && optimizeMemoryUsage) {
        if (!rastelTextures.empty()) {
            _maxUnifyWidth = rastelTextures.front().m_Width;
            _maxUnifyHeight = rastelTextures.front().m_Height;
        } else if (texture) {
            _maxUnifyWidth = texture->width();
            _maxUnifyHeight = texture->height();
        } else {
            optimizeMemoryUsage = false;
        }
    }
    engine::Ref<engine::Texture2D> frame = texture;
    if (_maxUnifyWidth > 0 && _maxUnifyHeight > 0 && texture &&
        (texture->width() != _maxUnifyWidth || texture->height() != _maxUnifyHeight))
        frame = ImageResize::ResizeTexture32_KeepRatio(texture, _maxUnifyWidth, _maxUnifyHeight);
    // Stored even when the texture is null, as after a failed load; such a call adds no frame.
    _interval = interval;
    if (!frame) return;
    rastelTextures.emplace_back(frame.Get(), interval, optimizeMemoryUsage);
}

void Rastel_PlayerComponent::RemoveTexture(int index) {
    if (index < 0 || index >= m_TotalFrame()) return;
    rastelTextures.erase(rastelTextures.begin() + index);
    // Keeps the index on an existing frame: with five frames and index 4, a removal gives 3. The
    // inner max holds the upper bound at 0 for an empty list, since clamp requires bounds in
    // order.
    currentFrameIndex = std::clamp(currentFrameIndex, 0, std::max(m_TotalFrame() - 1, 0));
}

// The pointers lead into the frame list itself and are good only until frames are added, removed
// or cleared.
std::vector<TextureRastel*> Rastel_PlayerComponent::GetTextures(bool ascending) {
    std::vector<TextureRastel*> frames;
    for (TextureRastel& frame : rastelTextures) frames.push_back(&frame);
    if (!ascending) std::reverse(frames.begin(), frames.end());
    return frames;
}

void Rastel_PlayerComponent::SetFrameDelay(int frameIndex, float delayInSeconds) {
    if (frameIndex < 0 || frameIndex >= m_TotalFrame()) return;
    // The lower limit keeps the delay positive, so interval() uses it and does not fall back to
    // _interval.
    rastelTextures[static_cast<std::size_t>(frameIndex)].m_delaySec = std::max(0.01f, delayInSeconds);
}

void Rastel_PlayerComponent::Pause() { m_State = PlayerState::Paused; }

void Rastel_PlayerComponent::Resume() {
    m_State = PlayerState::Playing;
    // The current frame gets a full interval again; otherwise the time spent paused would make the
    // next Update advance at once.
    nextFrameTime = engine::Time::time() + interval();
}

void Rastel_PlayerComponent::Stop() {
    // Only the index is rewound; nothing is drawn here.
    currentFrameIndex = 0;
    m_State = PlayerState::Paused;
}

void Rastel_PlayerComponent::Reverse() {
    if (m_TotalFrame() < 2) return;
    std::reverse(rastelTextures.begin(), rastelTextures.end());
    // Mirrors the index so that the same frame stays current: of five frames, index 1 becomes 3.
    currentFrameIndex = m_TotalFrame() - 1 - currentFrameIndex;
}

void Rastel_PlayerComponent::NextFrameIndex() {
    const int count = m_TotalFrame();
    if (count == 0) return;
    // Both directions wrap. Backwards with five frames, 3 goes to 2 and 0 goes to 4; an index past
    // the end, such as 9, is first cut to 5 and also gives 4.
    if (playbackDirection > 0)
        currentFrameIndex = currentFrameIndex < count - 1 ? currentFrameIndex + 1 : 0;
    else
        currentFrameIndex = (currentFrameIndex <= 0 ? count : std::min(currentFrameIndex, count)) - 1;
}

void Rastel_PlayerComponent::Clear() {
    m_State = PlayerState::None;
    _isPlayFolder = false;
    currentFrameIndex = 0;
    playbackDirection = 1;
    StopAllRoutines();
    // Stopping the routines does not stop the loaders, which live on objects of their own. Their
    // callbacks still arrive and compare this number.
    ++m_LoadGeneration;
    for (TextureRastel& frame : rastelTextures) frame.Release();
    rastelTextures.clear();
}

void Rastel_PlayerComponent::Play(const std::vector<engine::Texture2D*>& textures, float fps, bool optimize) {
    Play(textures, fps, optimize, 0, 0);
}

// An empty list keeps the present frames and just starts them, which is how TakeLoadedFrame uses
// it.
void Rastel_PlayerComponent::Play(const std::vector<engine::Texture2D*>& textures, float fps, bool optimize,
                                  int maxUnifyWidth, int maxUnifyHeight) {
    _maxUnifyWidth = maxUnifyWidth;
    _maxUnifyHeight = maxUnifyHeight;
    optimizeMemoryUsage = optimize;
    bool hasTextureList = false;
    if (!textures.empty()) {
        Clear();
        // 25 frames a second give 0.04 s each; a rate of zero or less gives 10 s.
        const float delay = fps > 0 ? 1.0f / fps : 10.0f;
        for (engine::Texture2D* texture : textures) AddTexture(texture, delay);
        _maxUnifyWidth = _maxUnifyHeight = 0;
        hasTextureList = true;
    }
    if (rastelTextures.empty()) return;
    m_State = PlayerState::Playing;
    // Until the start is reported the first frame holds; a clock left over from an earlier run
    // would otherwise advance past it before it was ever shown.
    nextFrameTime = engine::Time::time() + interval();
    StartRoutine(_DelayCallOnPlayStarted(hasTextureList));
}

engine::Routine Rastel_PlayerComponent::_DelayCallOnPlayStarted(bool hasTextureList) {
    // Waiting for the end of the frame lets callbacks assigned right after Play still receive the
    // start.
    co_await engine::WaitForEndOfFrame{};
    // RemoveTexture may have emptied the list during the wait, and front() needs a frame.
    if (rastelTextures.empty()) co_return;
    if (OnPlayStartedCallback) OnPlayStartedCallback(rastelTextures.front().m_Width, rastelTextures.front().m_Height);
    if (hasTextureList && OnLoadingCompleteCallback) OnLoadingCompleteCallback();
    nextFrameTime = engine::Time::time() + interval();
}

void Rastel_PlayerComponent::Play(const std::string& fullFolderPath, float fps, bool optimize,
                                  Enum::ImageFormatFiltering imageFormatFilter, int maxNoOfImage, int startIndex) {
    Play(fullFolderPath, fps, optimize, 0, 0, imageFormatFilter, maxNoOfImage, startIndex);
}

void Rastel_PlayerComponent::Play(const std::string& fullFolderPath, float fps, bool optimize, int maxUnifyWidth,
                                  int maxUnifyHeight, Enum::ImageFormatFiltering imageFormatFilter, int maxNoOfImage,
                                  int startIndex) {
    Clear();
    // Set after Clear, which resets it. The flag makes _LoadRoutine bypass the cache, so this
    // method must end in _Play and not in a Play overload that clears again.
    _isPlayFolder = true;
    _maxUnifyWidth = maxUnifyWidth;
    _maxUnifyHeight = maxUnifyHeight;
    std::vector<std::string> extensions;
    // Each test excludes one format, so a filter that is neither PNG nor JPG lists both.
    if (imageFormatFilter != Enum::ImageFormatFiltering::PNG) extensions.push_back(".jpg");
    if (imageFormatFilter != Enum::ImageFormatFiltering::JPG) extensions.push_back(".png");
    const auto listed = FilePathName::Instance().GetFilePaths(fullFolderPath, &extensions);
    if (!listed || listed->empty()) return;
    std::vector<std::string> paths = *listed;
    // Of ten files, start 8 and a maximum of 5 give an end of 10, so two are played. Without a
    // positive maximum, startIndex is ignored and the whole list is loaded.
    if (maxNoOfImage > 0) {
        const int count = static_cast<int>(paths.size());
        const int take = std::clamp(maxNoOfImage, 0, count);
        const int start = std::clamp(startIndex, 0, count - 1);
        const int end = std::min(start + take, count);
        paths = std::vector<std::string>(paths.begin() + start, paths.begin() + end);
    }
    _Play(paths, fps, optimize, maxUnifyWidth, maxUnifyHeight, true);
}

void Rastel_PlayerComponent::Play(const std::vector<std::string>& imagePaths, float fps, bool optimize,
                                  bool ensureInSequence) {
    Play(imagePaths, fps, optimize, 0, 0, ensureInSequence);
}

void Rastel_PlayerComponent::Play(const std::vector<std::string>& imagePaths, float fps, bool optimize,
                                  int maxUnifyWidth, int maxUnifyHeight, bool ensureInSequence) {
    Clear();
    _Play(imagePaths, fps, optimize, maxUnifyWidth, maxUnifyHeight, ensureInSequence);
}

void Rastel_PlayerComponent::_Play(const std::vector<std::string>& imagePaths, float fps, bool optimize,
                                   int maxUnifyWidth, int maxUnifyHeight, bool ensureInSequence) {
    _maxUnifyWidth = maxUnifyWidth;
    _maxUnifyHeight = maxUnifyHeight;
    optimizeMemoryUsage = optimize;
    if (imagePaths.empty()) return;
    // The end index is inclusive; the return above keeps size() - 1 from wrapping on an empty
    // list. A rate of 0.1 gives 10 s a frame, as for texture lists.
    StartRoutine(_LoadRoutine(imagePaths, fps > 0 ? fps : 0.1f, 0, static_cast<unsigned>(imagePaths.size() - 1),
                              ensureInSequence));
}

void Rastel_PlayerComponent::TakeLoadedFrame(engine::Texture2D* texture, float fps) {
    // The division relies on _Play having replaced rates of zero or less. If the picture is null
    // and no frame exists yet, the state stays None and the next picture starts playback.
    AddTexture(texture, 1.0f / fps);
    // The first frame starts playback (this also ends the unify size of the load).
    if (m_State == PlayerState::None) Play(std::vector<engine::Texture2D*>{}, fps, optimizeMemoryUsage);
}

engine::Routine Rastel_PlayerComponent::_LoadRoutine(std::vector<std::string> imagePaths, float fps,
                                                     unsigned startIndex, unsigned endIndex, bool ensureInSequence) {
    LoaderManagement settings(LMGT);
    // Changed on the copy, so LMGT keeps its mode for later loads.
    if (_isPlayFolder) settings.CacheMode = ImageLoaderCacheMode::NoCache;
    const engine::Ref<Rastel_PlayerComponent> self(this);
    const unsigned generation = m_LoadGeneration;
    // False once the player is gone or Clear has run since this load began. The callbacks test it
    // before they use the player.
    auto current = [self, generation] { return self && self->m_LoadGeneration == generation; };

    if (!ensureInSequence) {
        ImageBatchLoader batch(0, FilePathName::AppPath::PersistentDataPath);
        // Here frames are added as results are handed over, so their order need not follow the
        // list.
        batch.Load(
            imagePaths, settings,
            [self, current](const ImageBatchLoader::Results&) {
                if (!current()) return;
                self->_maxUnifyWidth = self->_maxUnifyHeight = 0;
                if (self->OnLoadingCompleteCallback) self->OnLoadingCompleteCallback();
            },
            [self, current, fps](const ImageBatchLoader::Result& result) {
                if (!current()) {
                    // The callback owns the texture, so a stale answer has to release it.
                    TextureKinds::Release(result.m_Texture.Get());
                    return;
                }
                self->TakeLoadedFrame(result.m_Texture.Get(), fps);
            });
        co_await engine::NextFrame{};
        co_return;
    }

    co_await engine::NextFrame{};
    imagePaths[startIndex] = FilePathName::Instance().EnsureValidPath(imagePaths[startIndex]);
    // In sequence mode one loader runs at a time, and its callback starts the routine for the next
    // path. That keeps the frames in list order.
    engine::Ref<ImageLoader> loader = ImageLoader::Create();
    loader->Load(startIndex, imagePaths[startIndex], settings,
                 [self, current, fps, imagePaths, startIndex, endIndex](engine::Texture2D* texture, unsigned) {
                     if (!current()) {
                         TextureKinds::Release(texture);
                         return;
                     }
                     self->TakeLoadedFrame(texture, fps);
                     // With three paths endIndex is 2, so the steps run for 0, 1 and 2. A failed
                     // picture adds no frame but does not break the chain.
                     if (startIndex + 1 <= endIndex) {
                         // Started on the player, so Clear can stop it before the next request is
                         // made.
                         self->StartRoutine(self->_LoadRoutine(imagePaths, fps, startIndex + 1, endIndex, true));
                         return;
                     }
                     self->_maxUnifyWidth = self->_maxUnifyHeight = 0;
                     if (self->OnLoadingCompleteCallback) self->OnLoadingCompleteCallback();
                 });
}

void Rastel_PlayerComponent::Update() {
    // A single frame needs no clock, and nothing is drawn here while displayType differs from this
    // player's own.
    if (m_TotalFrame() <= 1 || m_State != PlayerState::Playing || displayType != OwnDisplayType()) return;
    if (engine::Time::time() < nextFrameTime) return;
    NextFrameIndex();
    // Read after the index has moved, so the new frame's delay applies. Counting from now means a
    // late Update delays later frames rather than skipping any to catch up.
    nextFrameTime = engine::Time::time() + interval();
    _SetDisplay(currentFrameIndex);
    ShowOnExtras();
}

}  // namespace Rastel

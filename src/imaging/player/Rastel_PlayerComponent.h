#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "imaging/loaders/LoaderManagement.h"
#include "imaging/player/TextureRastel.h"
#include "imaging/texture/RastelEnum.h"

namespace Rastel {

// Plays a sequence of still pictures on one display, with optional extra displays that follow it.
// Frames come from textures, from a list of paths or addresses (through the picture loaders), or
// from the pictures of a folder. Textures handed to the player become its own. Frames are kept in
// one contiguous list, so removing a frame leaves every other one reachable; Clear drops the
// reports of loads started before it.
class Rastel_PlayerComponent : public engine::Behaviour {
public:
    enum class PlayerState { None = 0, Playing = 1, Paused = 2 };
    enum class DisplayType { None = 0, Image = 1, Renderer = 2, RawImage = 3 };

    Rastel_PlayerComponent();

    void Play(const std::string& fullFolderPath, float fps, bool optimizeMemoryUsage,
              Enum::ImageFormatFiltering imageFormatFilter = Enum::ImageFormatFiltering::JPG_AND_PNG,
              int maxNoOfImage = 0, int startIndex = 0);
    void Play(const std::string& fullFolderPath, float fps, bool optimizeMemoryUsage, int maxUnifyWidth,
              int maxUnifyHeight, Enum::ImageFormatFiltering imageFormatFilter = Enum::ImageFormatFiltering::JPG_AND_PNG,
              int maxNoOfImage = 0, int startIndex = 0);
    void Play(const std::vector<std::string>& imagePaths, float fps, bool optimizeMemoryUsage, bool ensureInSequence);
    void Play(const std::vector<std::string>& imagePaths, float fps, bool optimizeMemoryUsage, int maxUnifyWidth,
              int maxUnifyHeight, bool ensureInSequence);
    virtual void Play(const std::vector<engine::Texture2D*>& textures, float fps, bool optimizeMemoryUsage);
    void Play(const std::vector<engine::Texture2D*>& textures, float fps, bool optimizeMemoryUsage, int maxUnifyWidth,
              int maxUnifyHeight);

    void AddTexture(engine::Texture2D* texture, float interval);
    // The frame's textures stay with whoever holds them.
    void RemoveTexture(int index);
    std::vector<TextureRastel*> GetTextures(bool ascending = true);
    // At least 0.01 seconds.
    void SetFrameDelay(int frameIndex, float delayInSeconds);

    void SetState(PlayerState state) { m_State = state; }
    void Pause();
    void Resume();
    // Back to frame 0, paused; the picture on show stays until the next advance.
    void Stop();
    void PlayForward() { playbackDirection = 1; }
    void PlayBackward() { playbackDirection = -1; }
    // Turns the frame order round (two frames or more), keeping the frame on show.
    void Reverse();
    void NextFrameIndex();
    virtual void Clear();

    void SetOnPlayStartedCallback(std::function<void(int, int)> callback) { OnPlayStartedCallback = std::move(callback); }
    void SetOnPlayingCallback(std::function<void(TextureRastel&, int)> callback) {
        OnPlayingCallback = std::move(callback);
    }
    void SetOnLoadingCompleteCallback(std::function<void()> callback) {
        OnLoadingCompleteCallback = std::move(callback);
    }

    int m_TotalFrame() const { return static_cast<int>(rastelTextures.size()); }
    int m_CurrentFrameIndex() const { return currentFrameIndex; }
    // The current frame's delay when above 0, else the last delay given.
    float interval() const;
    void interval(float seconds) { _interval = seconds; }

    std::vector<TextureRastel> rastelTextures;
    PlayerState m_State = PlayerState::None;
    bool optimizeMemoryUsage = true;
    DisplayType displayType = DisplayType::None;
    int currentFrameIndex = 0;
    float nextFrameTime = 0;
    int playbackDirection = 1;
    LoaderManagement LMGT;
    std::function<void(int width, int height)> OnPlayStartedCallback;
    std::function<void(TextureRastel& frame, int frameIndex)> OnPlayingCallback;
    std::function<void()> OnLoadingCompleteCallback;

protected:
    void Update() override;
    // Shows frame i on the main destination and reports it.
    virtual void _SetDisplay(int frameIndex) = 0;
    // Gives the extra destinations what the main one shows.
    virtual void ShowOnExtras() = 0;
    virtual DisplayType OwnDisplayType() const = 0;

    void _Play(const std::vector<std::string>& imagePaths, float fps, bool optimizeMemoryUsage, int maxUnifyWidth,
               int maxUnifyHeight, bool ensureInSequence);
    engine::Routine _LoadRoutine(std::vector<std::string> imagePaths, float fps, unsigned startIndex, unsigned endIndex,
                                 bool ensureInSequence = true);
    engine::Routine _DelayCallOnPlayStarted(bool hasTextureList);

    float _interval = 0;
    int _maxUnifyWidth = 0;
    int _maxUnifyHeight = 0;
    bool _isPlayFolder = false;

private:
    // Adds a loaded frame and starts playback on the first one.
    void TakeLoadedFrame(engine::Texture2D* texture, float fps);

    // Rises with every Clear; loads report only into the generation that started them.
    unsigned m_LoadGeneration = 0;
};

}  // namespace Rastel

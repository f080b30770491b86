#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitPlayerComponent.h"

class LoopkitRecorder;

// The handle through which the app plays a GIF: it finds or adds the display player of the
// target's kind on the target's object (an image, a sprite renderer, a raw image, or a plain object
// for the texture player), gives it the decode settings, starts a path or recorder play and
// forwards control, callbacks and destinations. It owns nothing but the reference to its player;
// when the player's object dies, or another handle binds the same player, the handle reads as
// unbound.
class LoopkitPlayer {
public:
    using Decoder = LoopkitPlayerComponent::Decoder;
    using DecodeMode = LoopkitPlayerComponent::DecodeMode;
    using FramePickingMethod = LoopkitPlayerComponent::FramePickingMethod;
    using TextureCallback = std::function<void(engine::Texture2D*)>;

    void Play(const std::string& loadPath, engine::Image* target, bool shouldSaveFromWeb = false);
    void Play(const std::string& loadPath, engine::SpriteRenderer* target, bool shouldSaveFromWeb = false);
    void Play(const std::string& loadPath, engine::RawImage* target, bool shouldSaveFromWeb = false);
    void Play(const std::string& loadPath, engine::GameObject* target, TextureCallback onTexture,
              bool shouldSaveFromWeb = false);
    void Play(LoopkitRecorder& recorder, engine::Image* target, bool optimizeMemoryUsage = true);
    void Play(LoopkitRecorder& recorder, engine::SpriteRenderer* target, bool optimizeMemoryUsage = true);
    void Play(LoopkitRecorder& recorder, engine::RawImage* target, bool optimizeMemoryUsage = true);
    void Play(LoopkitRecorder& recorder, engine::GameObject* target, TextureCallback onTexture,
              bool optimizeMemoryUsage = true);

    // Applied at once to a bound player, else at the next path play.
    void SetDecodeSettings(Decoder inDecoder, DecodeMode inDecodeMode, int inTargetDecodeFrameNum = -1,
                           FramePickingMethod inFramePickingMethod = FramePickingMethod::ContinuousFromBeginning,
                           bool inOptimizeMemoryUsage = true);

    void Pause();
    void Resume();
    void Stop();
    // Turns the frame order round, keeping the frame on show; the new index.
    int Reverse();
    void PingPong();
    void CancelPingPong();

    void SetLoadingCallback(std::function<void(float)> callback);
    void SetOnFirstFrameCallback(std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> callback);
    void SetOnPlayingCallback(std::function<void(const std::shared_ptr<GifTexture>&)> callback);
    void SetOnDecodeCompleteCallback(std::function<void(const LoopkitPlayerComponent::DecodedResult&)> callback);

    void ChangeDestination(engine::Image* image);
    void ChangeDestination(engine::SpriteRenderer* renderer);
    void ChangeDestination(engine::RawImage* rawImage);
    void AddExtraDestination(engine::Image* image);
    void AddExtraDestination(engine::SpriteRenderer* renderer);
    void AddExtraDestination(engine::RawImage* rawImage);
    void RemoveFromExtraDestination(engine::Image* image);
    void RemoveFromExtraDestination(engine::SpriteRenderer* renderer);
    void RemoveFromExtraDestination(engine::RawImage* rawImage);

    void Clear();
    void Clear(bool clearBytes, bool clearCallbacks);

    LoopkitPlayerComponent* playerComponent() const { return Live(); }
    LoopkitPlayerComponent::PlayerState State() const;
    int width() const;
    int height() const;
    // The player's live frame list; null when unbound.
    std::shared_ptr<LoopkitPlayerComponent::FrameList> gifTextures() const;
    std::string loadPath() const;

    Decoder decoder = Decoder::Loopkit_Coroutines;
    DecodeMode decodeMode = DecodeMode::Normal;
    FramePickingMethod framePickingMethod = FramePickingMethod::ContinuousFromBeginning;
    int targetDecodeFrameNum = -1;
    bool optimizeMemoryUsage = true;
    ImageRotator::Rotation rotation = ImageRotator::Rotation::None;
    std::string savePath;
    bool isReversed = false;
    bool isPingPong = false;

private:
    template <class Player>
    Player* _SetupPlayerComponent(engine::GameObject* target);
    template <class Player>
    void PlayPath(const std::string& loadPath, engine::GameObject* target, bool shouldSaveFromWeb);
    template <class Player>
    void PlayRecorder(LoopkitRecorder& recorder, engine::GameObject* target, bool optimize);
    void _SetDecodeSettings();
    void _PlayRecorder(LoopkitRecorder& recorder, bool optimize);
    bool Bound(const char* warning) const;
    // The bound player while this handle's play is the one on it; null otherwise.
    LoopkitPlayerComponent* Live() const;

    engine::Ref<LoopkitPlayerComponent> player;
    std::uint64_t _claim = 0;
};

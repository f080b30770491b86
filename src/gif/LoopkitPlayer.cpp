/*
 * Starts a gif on a display target and then steers it through a handle that need not own the
 * component doing the work. A Play call finds or adds the component kind matching its target,
 * stamps it with a fresh claim number, and hands over either a path with decode settings or a
 * recorder's frames. Later calls reach the component through Live(), which compares the handle's
 * claim with the component's. Once another handle has played on the same component, the older one
 * goes inert: its calls do nothing, return a default or log a warning. Callbacks are kept by the
 * component, so they can be set only after a Play.
 */
#include "gif/LoopkitPlayer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "gif/LoopkitPlayerImage.h"
#include "gif/LoopkitPlayerRawImage.h"
#include "gif/LoopkitPlayerRenderer.h"
#include "gif/LoopkitPlayerTexture2D.h"
#include "gif/LoopkitRecorder.h"

namespace {

constexpr const char* kNoPlayer = "Gif player not exist, please set callback after the player is set!";

// Called on the player as its own kind: the destination lists live in a second base, which a
// member pointer would reach through a wrongly adjusted object.
template <class Player, class Operation>
void Forward(LoopkitPlayerComponent* player, Operation operation, const char* warning) {
    // A null player fails this cast just as a component of another kind does, so a handle with
    // nothing live ends in the same warning branch as a mismatched destination.
    if (auto* typed = dynamic_cast<Player*>(player)) {
        operation(*typed);
    } else if (warning) {
        engine::Debug::LogWarning(warning);
    }
}

}  // namespace

// Reuses a Player already on the target, so playing twice on one object does not stack components.
// Stamping a new claim takes the component over: if one handle got claim 1 and a second handle
// then plays on the same object, the component holds 2 and the first handle's Live() returns null.
template <class Player>
Player* LoopkitPlayer::_SetupPlayerComponent(engine::GameObject* target) {
    Player* found = target->GetComponent<Player>();
    if (!found) found = target->AddComponent<Player>();
    // Each instantiation has its own counter, so two kinds can hand out equal numbers. That does
    // not confuse Live(), because a handle compares its claim only with the component it points
    // at.
    static std::uint64_t claims = 0;
    found->boundHandleClaim = ++claims;
    _claim = found->boundHandleClaim;
    player = found;
    return found;
}

LoopkitPlayerComponent* LoopkitPlayer::Live() const {
    LoopkitPlayerComponent* component = player.Get();
    return component && component->boundHandleClaim == _claim ? component : nullptr;
}

// The rotation is reset because an earlier recorder play on this handle may have left its own. The
// component must be set up first, as _SetDecodeSettings uses player unchecked, and the settings
// must be in place before the component's Play.
template <class Player>
void LoopkitPlayer::PlayPath(const std::string& path, engine::GameObject* target, bool shouldSaveFromWeb) {
    rotation = ImageRotator::Rotation::None;
    _SetupPlayerComponent<Player>(target);
    _SetDecodeSettings();
    player->Play(path, shouldSaveFromWeb);
}

template <class Player>
void LoopkitPlayer::PlayRecorder(LoopkitRecorder& recorder, engine::GameObject* target, bool optimize) {
    _SetupPlayerComponent<Player>(target);
    _PlayRecorder(recorder, optimize);
}

// The static type of the target picks the component kind, and that kind later decides which
// ChangeDestination and AddExtraDestination overloads are accepted. The target must not be null,
// since its game object is fetched here.
void LoopkitPlayer::Play(const std::string& path, engine::Image* target, bool shouldSaveFromWeb) {
    PlayPath<LoopkitPlayerImage>(path, target->gameObject(), shouldSaveFromWeb);
}

void LoopkitPlayer::Play(const std::string& path, engine::SpriteRenderer* target, bool shouldSaveFromWeb) {
    PlayPath<LoopkitPlayerRenderer>(path, target->gameObject(), shouldSaveFromWeb);
}

void LoopkitPlayer::Play(const std::string& path, engine::RawImage* target, bool shouldSaveFromWeb) {
    PlayPath<LoopkitPlayerRawImage>(path, target->gameObject(), shouldSaveFromWeb);
}

void LoopkitPlayer::Play(const std::string& path, engine::GameObject* target, TextureCallback onTexture,
                         bool shouldSaveFromWeb) {
    PlayPath<LoopkitPlayerTexture2D>(path, target, shouldSaveFromWeb);
    // The static cast holds because PlayPath has just stored a component of exactly this kind in
    // player.
    static_cast<LoopkitPlayerTexture2D*>(player.Get())->OnTexture2DCallback = std::move(onTexture);
}

void LoopkitPlayer::Play(LoopkitRecorder& recorder, engine::Image* target, bool optimize) {
    PlayRecorder<LoopkitPlayerImage>(recorder, target->gameObject(), optimize);
}

void LoopkitPlayer::Play(LoopkitRecorder& recorder, engine::SpriteRenderer* target, bool optimize) {
    PlayRecorder<LoopkitPlayerRenderer>(recorder, target->gameObject(), optimize);
}

void LoopkitPlayer::Play(LoopkitRecorder& recorder, engine::RawImage* target, bool optimize) {
    PlayRecorder<LoopkitPlayerRawImage>(recorder, target->gameObject(), optimize);
}

void LoopkitPlayer::Play(LoopkitRecorder& recorder, engine::GameObject* target, TextureCallback onTexture,
                         bool optimize) {
    PlayRecorder<LoopkitPlayerTexture2D>(recorder, target, optimize);
    static_cast<LoopkitPlayerTexture2D*>(player.Get())->OnTexture2DCallback = std::move(onTexture);
}

// Expects player to be set up already. The optimize argument overwrites the stored memory option,
// so it also applies to later path plays until SetDecodeSettings changes it.
void LoopkitPlayer::_PlayRecorder(LoopkitRecorder& recorder, bool optimize) {
    optimizeMemoryUsage = optimize;
    rotation = recorder.Rotation();
    savePath = recorder.SavedFilePath();
    // Runs ahead of the frame and size reads below, so those see whatever it updates.
    if (recorder.recorderCom) recorder.recorderCom->ComputeCropSize();
    player->Play(recorder.Frames(), static_cast<float>(recorder.FPS()), recorder.IsCustomRatio(), recorder.Width(),
                 recorder.Height(), optimize);
}

// The values are remembered for later path plays and, if a component is live, applied at once.
// Applying them also ends ping-pong and drops the playing callback.
void LoopkitPlayer::SetDecodeSettings(Decoder inDecoder, DecodeMode inDecodeMode, int inTargetDecodeFrameNum,
                                      FramePickingMethod inFramePickingMethod, bool inOptimizeMemoryUsage) {
    decoder = inDecoder;
    decodeMode = inDecodeMode;
    targetDecodeFrameNum = inTargetDecodeFrameNum;
    framePickingMethod = inFramePickingMethod;
    optimizeMemoryUsage = inOptimizeMemoryUsage;
    if (Live()) _SetDecodeSettings();
}

void LoopkitPlayer::_SetDecodeSettings() {
    isReversed = false;
    isPingPong = false;
    // The component may be a reused one still carrying the callback PingPong installed, which
    // would go on reversing the frames. A caller's own playing callback goes too, so it has to be
    // set again after each path play.
    player->SetOnPlayingCallback(nullptr);
    if (decodeMode == DecodeMode::Normal) {
        // The reset comes first so that it cannot undo the two values written after it. The frame
        // count and picking method are passed on only in the other branch.
        player->ResetDecodeSettings();
        player->decoder = decoder;
        player->optimizeMemoryUsage = optimizeMemoryUsage;
    } else {
        player->SetAdvancedDecodeSettings(decoder, targetDecodeFrameNum, framePickingMethod, optimizeMemoryUsage);
    }
}

void LoopkitPlayer::Pause() {
    if (LoopkitPlayerComponent* live = Live()) live->Pause();
}

void LoopkitPlayer::Resume() {
    if (LoopkitPlayerComponent* live = Live()) live->Resume();
}

void LoopkitPlayer::Stop() {
    if (LoopkitPlayerComponent* live = Live()) live->Stop();
}

// Reverses the frame list in place and mirrors the index so the current frame stays current: with
// 10 frames at index 3, the new index is 10 - 1 - 3 = 6. An empty list gives -1, which is clamped
// to 0. A return of 0 can also mean that nothing is live.
int LoopkitPlayer::Reverse() {
    LoopkitPlayerComponent* live = Live();
    if (!live) return 0;
    isReversed = !isReversed;
    auto& frames = *live->gifTextures;
    const int index = std::max(0, static_cast<int>(frames.size()) - 1 - live->spriteIndex);
    std::reverse(frames.begin(), frames.end());
    live->spriteIndex = index;
    return index;
}

void LoopkitPlayer::PingPong() {
    if (!Bound(kNoPlayer)) return;
    isPingPong = true;
    LoopkitPlayerComponent* component = player.Get();
    // The playing callback runs before the frame is shown: at the wrap the old last frame becomes
    // frame 0 and shows again.
    component->SetOnPlayingCallback([component](const std::shared_ptr<GifTexture>&) {
        // With frames A B C, the wrap to index 0 turns the list into C B A, and the next wrap
        // turns it back, so playback runs both ways while the index only counts up.
        if (component->spriteIndex == 0) std::reverse(component->gifTextures->begin(), component->gifTextures->end());
    });
}

// The frames are left in whichever order the last turn gave them; nothing here restores the
// original direction.
void LoopkitPlayer::CancelPingPong() {
    if (!Bound(kNoPlayer)) return;
    isPingPong = false;
    player->SetOnPlayingCallback(nullptr);
}

// For calls that would otherwise lose the caller's request silently; Pause, Resume and Stop use
// Live() directly and stay quiet.
bool LoopkitPlayer::Bound(const char* warning) const {
    if (Live()) return true;
    engine::Debug::LogWarning(warning);
    return false;
}

void LoopkitPlayer::SetLoadingCallback(std::function<void(float)> callback) {
    if (Bound(kNoPlayer)) player->SetLoadingCallback(std::move(callback));
}

void LoopkitPlayer::SetOnFirstFrameCallback(std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> callback) {
    if (Bound(kNoPlayer)) player->SetOnFirstFrameCallback(std::move(callback));
}

void LoopkitPlayer::SetOnPlayingCallback(std::function<void(const std::shared_ptr<GifTexture>&)> callback) {
    if (Bound(kNoPlayer)) player->SetOnPlayingCallback(std::move(callback));
}

void LoopkitPlayer::SetOnDecodeCompleteCallback(
    std::function<void(const LoopkitPlayerComponent::DecodedResult&)> callback) {
    if (Bound(kNoPlayer)) player->SetOnDecodeCompleteCallback(std::move(callback));
}

// Moves the display only within the kind the gif was started with; another kind logs the warning
// and changes nothing. The lambda runs before Forward returns, so it may capture the plain
// pointer.
void LoopkitPlayer::ChangeDestination(engine::Image* image) {
    Forward<LoopkitPlayerImage>(
        Live(), [image](LoopkitPlayerImage& shown) { shown.ChangeDestination(image); },
        "The display destination type should be an Image as this gif player component originately start with Image.");
}

void LoopkitPlayer::ChangeDestination(engine::SpriteRenderer* renderer) {
    Forward<LoopkitPlayerRenderer>(
        Live(), [renderer](LoopkitPlayerRenderer& shown) { shown.ChangeDestination(renderer); },
        "The display destination type should be a Renderer as this gif player component originately start with Renderer.");
}

void LoopkitPlayer::ChangeDestination(engine::RawImage* rawImage) {
    Forward<LoopkitPlayerRawImage>(
        Live(), [rawImage](LoopkitPlayerRawImage& shown) { shown.ChangeDestination(rawImage); },
        "The display destination type should be a RawImage as this gif player component originately start with RawImage.");
}

void LoopkitPlayer::AddExtraDestination(engine::Image* image) {
    Forward<LoopkitPlayerImage>(
        Live(), [image](LoopkitPlayerImage& shown) { shown.AddExtraDestination(image); },
        "In order to share the sprite among multiple Image targets, you should play Gif on an Image destination.");
}

void LoopkitPlayer::AddExtraDestination(engine::SpriteRenderer* renderer) {
    Forward<LoopkitPlayerRenderer>(
        Live(), [renderer](LoopkitPlayerRenderer& shown) { shown.AddExtraDestination(renderer); },
        "In order to share the texture among multiple Renderer targets, you should play Gif on a Renderer destination.");
}

void LoopkitPlayer::AddExtraDestination(engine::RawImage* rawImage) {
    Forward<LoopkitPlayerRawImage>(
        Live(), [rawImage](LoopkitPlayerRawImage& shown) { shown.AddExtraDestination(rawImage); },
        "In order to share the texture among multiple RawImage targets, you should play Gif on a RawImage destination.");
}

// Passes no warning: a component of another kind cannot hold this image as an extra target, so
// there is nothing to remove.
void LoopkitPlayer::RemoveFromExtraDestination(engine::Image* image) {
    Forward<LoopkitPlayerImage>(
        Live(), [image](LoopkitPlayerImage& shown) { shown.RemoveFromExtraDestination(image); }, nullptr);
}

void LoopkitPlayer::RemoveFromExtraDestination(engine::SpriteRenderer* renderer) {
    Forward<LoopkitPlayerRenderer>(
        Live(), [renderer](LoopkitPlayerRenderer& shown) { shown.RemoveFromExtraDestination(renderer); }, nullptr);
}

void LoopkitPlayer::RemoveFromExtraDestination(engine::RawImage* rawImage) {
    Forward<LoopkitPlayerRawImage>(
        Live(), [rawImage](LoopkitPlayerRawImage& shown) { shown.RemoveFromExtraDestination(rawImage); }, nullptr);
}

void LoopkitPlayer::Clear() { Clear(true, true); }

// Neither player nor the claim is reset here, so the handle does not give up the component by
// clearing it.
void LoopkitPlayer::Clear(bool clearBytes, bool clearCallbacks) {
    if (LoopkitPlayerComponent* live = Live()) live->Clear(clearBytes, clearCallbacks);
}

LoopkitPlayerComponent::PlayerState LoopkitPlayer::State() const {
    const LoopkitPlayerComponent* live = Live();
    return live ? live->State() : LoopkitPlayerComponent::PlayerState::None;
}

int LoopkitPlayer::width() const {
    const LoopkitPlayerComponent* live = Live();
    return live ? live->width : 0;
}

int LoopkitPlayer::height() const {
    const LoopkitPlayerComponent* live = Live();
    return live ? live->height : 0;
}

// Hands out the component's own list, not a copy. Reverse and ping-pong reorder it in place, so a
// caller that needs a stable order must copy it. Null when nothing is live.
std::shared_ptr<LoopkitPlayerComponent::FrameList> LoopkitPlayer::gifTextures() const {
    const LoopkitPlayerComponent* live = Live();
    return live ? live->gifTextures : nullptr;
}

std::string LoopkitPlayer::loadPath() const {
    const LoopkitPlayerComponent* live = Live();
    return live ? live->loadPath : std::string();
}

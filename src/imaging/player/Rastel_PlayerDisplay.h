/*
 * Shows the current frame on one main element and remembers it for the extra ones. Play loads the
 * frames through the base player, finds a destination and puts up frame 0 at the end of the engine
 * frame. From then on every picture goes through _SetDisplay, which takes a sprite or texture from
 * the frame, stores it in m_Shown, passes it to ShowPicture and then reports it. ShowOnExtras
 * reuses m_Shown, so it must follow a _SetDisplay call.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "imaging/player/PlayerDestinations.h"
#include "imaging/player/Rastel_PlayerComponent.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {

// What the three display players share; they differ only in the kind of element they show on
// (Element) and in how a frame's picture reaches it (ShowPicture). In the memory-optimised mode
// every frame is drawn into the one display texture the player owns.
template <class Element, Rastel_PlayerComponent::DisplayType kKind>
class Rastel_PlayerDisplay : public Rastel_PlayerComponent, public PlayerDestinations<Element> {
public:
    using Rastel_PlayerComponent::Play;
    using PlayerDestinations<Element>::destination;
    using PlayerDestinations<Element>::extras;

    void Play(const std::vector<engine::Texture2D*>& textures, float fps, bool optimize) override {
        Rastel_PlayerComponent::Play(textures, fps, optimize, 0, 0);
        displayType = kKind;
        if (!destination) destination = GetComponent<Element>();
        // The first picture waits for the end of the frame; if the list is empty by then, the
        // range check in _SetDisplay makes the call do nothing.
        StartRoutine(_DelaySetDisplay());
    }

    void SetDisplayFrame(int frameIndex) {
        // Needed before the clamp: with no frames the upper bound would be -1, below the lower
        // one, which std::clamp does not allow. With 10 frames, index 12 becomes 9 and -3 becomes
        // 0.
        if (rastelTextures.empty()) return;
        currentFrameIndex = std::clamp(frameIndex, 0, m_TotalFrame() - 1);
        _SetDisplay(currentFrameIndex);
    }

    void Clear() override {
        // Only the memory-optimised mode draws into the player's own texture; otherwise the
        // picture on show belongs to its frame.
        if (optimizeMemoryUsage) {
            TextureKinds::Release(_displayTexture2D.Get());
            _displayTexture2D.Reset();
            _displaySprite.Reset();
        }
        Rastel_PlayerComponent::Clear();
    }

    void ChangeDestination(Element* element) { destination = element; }

    engine::Ref<engine::Texture2D> _displayTexture2D;
    engine::Ref<engine::Sprite> _displaySprite;

protected:
    void Awake() override {
        if (!destination) destination = GetComponent<Element>();
    }

    DisplayType OwnDisplayType() const override { return kKind; }

    void _SetDisplay(int frameIndex) override {
        if (frameIndex < 0 || frameIndex >= m_TotalFrame()) return;
        TextureRastel& frame = rastelTextures[static_cast<std::size_t>(frameIndex)];
        if (optimizeMemoryUsage) {
            if (kShowsSprite<Element>) {
                _displaySprite = frame.GetSprite_OptimizeMemoryUsage(_displayTexture2D);
                m_Shown = {_displaySprite.Get(), _displayTexture2D.Get()};
            } else {
                frame.SetColorsToTexture2D(_displayTexture2D);
                m_Shown = {nullptr, _displayTexture2D.Get()};
            }
        } else {
            m_Shown = {kShowsSprite<Element> ? frame.GetSprite() : nullptr, frame.GetTexture2D()};
        }
        if (destination) ShowPicture(destination.Get(), m_Shown);
        // Reported even when there is no destination, so listeners can follow playback without a
        // display.
        if (OnPlayingCallback) OnPlayingCallback(frame, frameIndex);
    }

    void ShowOnExtras() override { this->ShowOnExtraDestinations(m_Shown); }

    engine::Routine _DelaySetDisplay() {
        co_await engine::WaitForEndOfFrame{};
        _SetDisplay(0);
    }

private:
    DisplayPicture m_Shown;
};

}  // namespace Rastel

/*
 * Drives one GIF player for whichever element type it is given. Update runs the base's thread work
 * and playback step, and each frame to be shown goes through _SetDisplay, which turns it into a
 * sprite or a texture, remembers it in m_Shown and puts it on the destination. ShowOnExtras
 * repeats that same remembered picture on the further destinations, so they need no conversion of
 * their own. Clear must run before the display texture is given up for good.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "gif/LoopkitPlayerComponent.h"
#include "imaging/player/PlayerDestinations.h"
#include "imaging/texture/TextureKinds.h"

// What the image, raw image and renderer GIF players share; they differ only in the element they
// show on. With optimizeMemoryUsage every frame is drawn into the one display texture the player
// owns; without it each frame keeps its own texture or sprite.
template <class Element, LoopkitPlayerComponent::DisplayType kKind>
class LoopkitPlayerDisplay : public LoopkitPlayerComponent, public Rastel::PlayerDestinations<Element> {
public:
    using LoopkitPlayerComponent::Play;
    using Rastel::PlayerDestinations<Element>::destination;

    // The base call comes first because _SetDisplay(0) reads gifTextures and optimizeMemoryUsage.
    void Play(const std::vector<engine::Ref<engine::RenderTexture>>& gifFrames, float fps, bool isCustomRatio,
              int customWidth, int customHeight, bool optimize) override {
        LoopkitPlayerComponent::Play(gifFrames, fps, isCustomRatio, customWidth, customHeight, optimize);
        destination = GetComponent<Element>();
        displayType = kKind;
        _SetDisplay(0);
    }

    // The old destination is emptied.
    void ChangeDestination(Element* element) {
        if (destination) Rastel::ClearPicture(destination.Get());
        destination = element;
    }

    void Clear(bool clearBytes = true, bool clearCallbacks = true) override {
        // The texture is released while the reference still names it. m_Shown was built from the
        // same texture and sprite, so it is emptied along with them and ShowOnExtras cannot hand
        // out a picture that is gone.
        Rastel::TextureKinds::Release(_displayTexture2D.Get());
        _displayTexture2D.Reset();
        _displaySprite.Reset();
        m_Shown = {};
        LoopkitPlayerComponent::Clear(clearBytes, clearCallbacks);
    }

    engine::Ref<engine::Texture2D> _displayTexture2D;
    engine::Ref<engine::Sprite> _displaySprite;

protected:
    void Awake() override {
        // A destination set before Awake is kept.
        if (!destination) destination = GetComponent<Element>();
        displayType = kKind;
    }

    void Update() override {
        ThreadsUpdate();
        PlaybackStep();
    }

    DisplayType OwnDisplayType() const override { return kKind; }

    void _OnFrameReady(const std::shared_ptr<GifTexture>&, bool first) override {
        // Only the first frame is put up here, so that a picture appears while the rest still
        // load.
        if (!first) return;
        displayType = kKind;
        _SetDisplay(0);
    }

    void _SetDisplay(int frameIndex) override {
        // An index outside the loaded frames leaves the present picture standing.
        if (frameIndex < 0 || frameIndex >= static_cast<int>(gifTextures->size())) return;
        GifTexture& frame = *(*gifTextures)[static_cast<std::size_t>(frameIndex)];
        if (optimizeMemoryUsage) {
            if constexpr (Rastel::kShowsSprite<Element>) {
                _displaySprite = frame.GetSprite_OptimizeMemoryUsage(_displayTexture2D);
                m_Shown = {_displaySprite.Get(), _displayTexture2D.Get()};
            } else {
                frame.SetColorsToTexture2D(_displayTexture2D);
                m_Shown = {nullptr, _displayTexture2D.Get()};
            }
        } else if constexpr (Rastel::kShowsSprite<Element>) {
            m_Shown = {frame.GetSprite().Get(), nullptr};
        } else {
            m_Shown = {nullptr, frame.GetTexture2D().Get()};
        }
        // m_Shown is filled even without a destination, so the extras still get their picture.
        if (destination) Rastel::ShowPicture(destination.Get(), m_Shown);
    }

    void ShowOnExtras() override { this->ShowOnExtraDestinations(m_Shown); }

private:
    Rastel::DisplayPicture m_Shown;
};

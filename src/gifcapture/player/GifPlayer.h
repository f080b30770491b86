#pragma once

#include <functional>
#include <string>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gif/LoopkitPlayerComponent.h"
#include "gifcapture/player/GifPlayerControlBar.h"
#include "ui/DButton.h"

// The camera screen's full-screen GIF viewer: a framed picture playing one GIF file through the
// GIF engine's named player "GifPlayer", a control bar (play, pause, size, rotate, close and a
// state line) and the GIF library's share bar over it. Made from template GifPlayer_Prefab and
// opened by Setup; Close slides everything out, clears the player, runs the close callback and
// destroys the viewer. Main thread only.
class GifPlayer : public engine::Behaviour {
public:
    // Set by the template.
    engine::Ref<engine::RectTransform> m_ContainerRT;
    engine::Ref<engine::Image> m_BlockLayer;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Image> m_ImageBorder;
    engine::Ref<GifPlayerControlBar> m_ControlBar;

    engine::Ref<engine::GameObject> m_SocialShareBar;
    std::function<void()> onClose;
    std::string playerName = "GifPlayer";
    LoopkitPlayerComponent::FirstGifFrame firstGifFrame;
    bool isImageMaxSize = true;
    std::string LocalePaused, LocaleLoading, LocalePlaying;
    int anglePhase = 0;
    bool isRotating = false;
    engine::Vector3 controlBarShowPos{0, 0, 0};
    engine::Vector3 controlBarHidePos{0, 0, 0};

    void Setup(const std::string& gifPath, std::function<void()> closeCallback);
    void Close(DButton* button = nullptr);
    void Play(DButton* = nullptr);
    void Pause(DButton* = nullptr);
    void SwitchImageSize(DButton* = nullptr);
    void Rotate(DButton* = nullptr);
    void SaveThisFrame();
    void SetOnClose(std::function<void()> callback) { onClose = std::move(callback); }
    void ClearGif();
    void ShowControlBar(std::function<void()> onComplete = {});
    void HideControlBar(std::function<void()> onComplete = {});

    void OnLoading(float progress);
    void OnFirstFrame(const LoopkitPlayerComponent::FirstGifFrame& frame);
    void SetMaxSize();
    void SetOriginSize();

    // The words of the state line, looked up on first use.
    const std::string& PausedWord();
    const std::string& LoadingWord();
    const std::string& PlayingWord();

private:
    void MoveControlBar(engine::Vector3 from, engine::Vector3 to, std::function<void()> onComplete);
    void ScaleBorder(float from, float to, std::function<void()> onComplete = {});
    void SetStateText(const std::string& text);
    void FinishClose();

    bool _hasFirstFrame = false;
    bool _closing = false;
};

// Opening, playback, turning, sizing and closing of the preview panel.
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

#include "engine/Debug.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Shadow.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/Lkp.h"
#include "gif/LoopkitManager.h"
#include "ui/DDialogManager.h"
#include "ui/DrovDemoAnimation.h"

namespace {

constexpr float kShareBarDrop = 380;
constexpr int kPanelFrameRate = 30;
constexpr float kImageShare = 0.96f;
constexpr float kOwnSizeMargin = 0.08f;

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    // Equal lengths are required first, which also keeps the index into b in range below. The
    // casts matter because std::tolower is undefined for negative char values.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

engine::Color RandomOpaqueColor() {
    // Static, so the generator is seeded once, on the first call, and later calls carry on its
    // sequence.
    static std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<float> channel(0, 1);
    const float r = channel(random), g = channel(random), b = channel(random);
    return {r, g, b, 1};
}

void SetScale(engine::GameObject* go, float value) {
    if (go) go->transform()->localScale({value, value, value});
}

}  // namespace

// Returns null when the template can't be loaded. The caller still has to call Setup, which picks
// the GIF source and starts the opening animation.
LumoraLoopkitPreviewSharePanel* LumoraLoopkitPreviewSharePanel::Create(engine::Transform* parentT) {
    engine::Quaternion rotation = parentT ? parentT->rotation() : engine::Quaternion::identity();
    auto* panel = ResourcesManager::PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(
        ResourcesManager::PrefabLoader::ID::Loopkit_PreviewAndShare_Prefab, parentT, engine::Vector3::zero(), rotation);
    if (!panel) return nullptr;
    panel->transform()->localScale(engine::Vector3::one());
    panel->transform()->localPosition(engine::Vector3::zero());
    return panel;
}

void LumoraLoopkitPreviewSharePanel::Setup(const std::string& path, const std::string& recorderName,
                                           std::function<void()> onClose) {
    gifPath = path;
    _onClose = std::move(onClose);
    _recorderName = recorderName;
    _loadFile = recorderName.empty();
    // An empty name sets both flags, since files are played by the manager too. "loopkitmanager"
    // sets only _isInstanceGifManager, and a name such as "Cam1" sets neither and goes through
    // Lkp. Play, Pause, Player and _Close pick their engine by this flag, so it must not change
    // while the panel is open.
    _isInstanceGifManager = _loadFile || SameTextIgnoringCase(recorderName, kManagerName);

    const bool uploads = DPlayerPref::LumoraEnableGiphyUpload();
    for (DButton* button : {m_DBtnFacebook.Get(), m_DBtnTwitter.Get(), m_DBtnPinterest.Get()})
        if (button) button->gameObject()->SetActive(uploads);

    if (m_ImageProgress) m_ImageProgress->fillAmount(0);
    if (shareBarGO) shareBarGO->SetActive(false);
    // Playback starts by itself after the opening animation, so Pause is the button offered first.
    if (m_DBtnPlay) m_DBtnPlay->gameObject()->SetActive(false);
    if (m_DBtnPause) m_DBtnPause->gameObject()->SetActive(true);
    if (m_TextGifInfo) m_TextGifInfo->gameObject()->SetActive(false);
    _SetPoweredByGiphyVisible(false);

    // Registers the panel as a dialog with its frame rate; the matching RemoveDialog is in _Close,
    // or in OnDestroy when the close never finished.
    DDialogManager::AddDialog(gameObject(), true, kPanelFrameRate);
    _Show();
}

// The Giphy editor preference overrides the argument: passing false hides the badge only while
// that preference is off.
void LumoraLoopkitPreviewSharePanel::_SetPoweredByGiphyVisible(bool visible) {
    if (m_ImagePoweredByGiphy)
        m_ImagePoweredByGiphy->gameObject()->SetActive(visible || DPlayerPref::LumoraEnableGiphyEditor());
}

// Opens in a chain: the container grows for 0.3 s, the share bar waits 0.1 s and rises for 0.2 s,
// and only then does the GIF start, about 0.6 s in all. Each callback holds a Ref and tests it,
// because the panel may be destroyed before the step ends.
void LumoraLoopkitPreviewSharePanel::_Show() {
    gameObject()->SetActive(true);
    SetScale(containerGO.Get(), 0);
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    engine::TweenParams params;
    params.duration = 0.3f;
    params.ease = engine::Ease::OutQuint;
    params.onComplete = [self] {
        if (!self) return;
        self->_ShareBarAnim(true, 0.1f, [self] {
            // A Close pressed during the opening ends the chain here, so no player is started for
            // a panel that is already leaving.
            if (!self || self->_closing) return;
            self->_StartPlayGif();
            if (self->m_GifActivityActions.m_OnShowPanel) self->m_GifActivityActions.m_OnShowPanel();
        });
    };
    engine::TweenEngine::Value(engine::Ref<engine::Object>(this), 0.0f, 1.0f, params, [self](float value) {
        if (self) SetScale(self->containerGO.Get(), value);
    });
}

void LumoraLoopkitPreviewSharePanel::_ShareBarAnim(bool show, float delay, std::function<void()> onComplete) {
    // Without a bar the callback still runs at once; otherwise _Show would never reach
    // _StartPlayGif.
    if (!shareBarGO) {
        if (onComplete) onComplete();
        return;
    }
    shareBarGO->SetActive(true);
    auto* bar = dynamic_cast<engine::RectTransform*>(shareBarGO->transform());
    if (!bar) {
        if (onComplete) onComplete();
        return;
    }
    // Moved by its place relative to its anchors, which holds before any layout has run.
    const engine::Vector2 at = bar->anchoredPosition();
    // The hidden place lies kShareBarDrop below the rest place: a bar resting at y = 100 hides at
    // y = -280.
    const engine::Vector2 down{at.x, at.y - kShareBarDrop};
    engine::TweenParams params;
    params.duration = 0.2f;
    params.delay = delay;
    params.ease = engine::Ease::OutQuint;
    const engine::Ref<engine::RectTransform> barRef(bar);
    params.onComplete = [barRef, at, show, onComplete = std::move(onComplete)] {
        // The bar's rest place stays where it was, so the next rise starts from it again.
        if (!show && barRef) barRef->anchoredPosition(at);
        if (onComplete) onComplete();
    };
    const engine::Vector2 from = show ? down : at, to = show ? at : down;
    // Put at the start place now rather than by the tween, or a rising bar would show at its rest
    // place during the delay.
    bar->anchoredPosition(from);
    engine::TweenEngine::Value(engine::Ref<engine::Object>(shareBarGO.Get()), from, to, params, [barRef](engine::Vector2 value) {
        if (barRef) barRef->anchoredPosition(value);
    });
}

// Starts the player for the source chosen in Setup: the file, the manager's recorder or a named
// recorder. All three report through the same two callbacks, so sizing and progress work alike
// whatever the source.
void LumoraLoopkitPreviewSharePanel::_StartPlayGif() {
    _isLoadCompleted = false;
    std::error_code missing;
    // The error_code overload keeps a bad path from throwing; when gifPath names no regular file,
    // the size is 0.
    _fileSize = std::filesystem::is_regular_file(gifPath, missing) ? Common::GetFileSizeInMB(gifPath) : 0;
    if (m_ImageBorder) m_ImageBorder->transform()->localEulerAngles(engine::Vector3::zero());

    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    auto onLoading = [self](float progress) {
        if (self) self->_CheckPlayerLoadingProgress(progress);
    };
    auto onFirstFrame = [self](const LoopkitPlayerComponent::FirstGifFrame& frame) {
        if (self) self->OnFirstFrame(frame);
    };
    if (_loadFile) {
        const auto started = std::chrono::steady_clock::now();
        LoopkitManager& manager = LoopkitManager::Instance();
        manager.PlayGif(gifPath, m_Image.Get(), onLoading);
        manager.SetPlayerOnFirstFrame(onFirstFrame);
        // Adds a line to the text that OnFirstFrame sets as a whole, so the decode time stays
        // visible only if the first frame was reported before. The time runs from just before
        // PlayGif.
        manager.SetPlayerOnDecodeComplete([self, started](const LoopkitPlayerComponent::DecodedResult&) {
            if (!self || !self->m_TextGifInfo) return;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            self->m_TextGifInfo->text(self->m_TextGifInfo->text() + "\nDecode Time : " + std::to_string(seconds));
        });
    } else if (_isInstanceGifManager) {
        LoopkitManager& manager = LoopkitManager::Instance();
        manager.PlayGif(m_Image.Get(), onLoading);
        manager.SetPlayerOnFirstFrame(onFirstFrame);
    } else {
        LoopkitRecorder* recorder = Lkp::iGetRecorder(_recorderName);
        // With no such recorder the panel stays open without starting a player; Close still works.
        if (!recorder) {
            engine::Debug::LogWarning("[LumoraLoopkitPreviewSharePanel] No recorder named " + _recorderName);
            return;
        }
        // The recorder is cleared once the player has taken all its frames (loading at 1).
        Lkp::Instance().PlayGif(recorder, m_Image.Get(), _recorderName, onLoading);
        Lkp::Instance().SetPlayerOnFirstFrame(_recorderName, onFirstFrame);
    }
}

// HasInstance is asked first, so looking for a player never calls Instance() while no manager
// exists.
std::shared_ptr<LoopkitPlayer> LumoraLoopkitPreviewSharePanel::Player() const {
    if (_isInstanceGifManager) return LoopkitManager::HasInstance() ? LoopkitManager::Instance().m_GifPlayer : nullptr;
    return Lkp::HasInstance() ? Lkp::Instance().GetPlayer(_recorderName) : nullptr;
}

void LumoraLoopkitPreviewSharePanel::OnFirstFrame(const LoopkitPlayerComponent::FirstGifFrame& firstFrame) {
    // The frame and its flag must be stored before SetMaxSize, which reads both and returns early
    // while the flag is false.
    _firstGifFrame = firstFrame;
    _hasFirstFrame = true;
    SetMaxSize();
    if (m_TextGifInfo) {
        m_TextGifInfo->text(std::to_string(firstFrame.width) + " x " + std::to_string(firstFrame.height) +
                            "\nFPS : " + Common::NumToFloatString(firstFrame.fps) + "\n" + Locale::t("LABEL_141") +
                            " : " + std::to_string(firstFrame.totalFrame));
    }
}

void LumoraLoopkitPreviewSharePanel::_ShowProgress(float progress) {
    if (!m_ImageProgress) return;
    m_ImageProgress->fillAmount(progress);
    m_ImageProgress->color(RandomOpaqueColor());
}

void LumoraLoopkitPreviewSharePanel::_CheckPlayerLoadingProgress(float progress) {
    _ShowProgress(progress);
    if (m_GifActivityActions.m_PlayerLoadingProgress) m_GifActivityActions.m_PlayerLoadingProgress(progress);
    // _isLoadCompleted lets the completion steps run once per start, even if a progress of 1 is
    // reported again. Only a named recorder is cleared here; the manager is cleared in _Close.
    if (progress < 1 || _isLoadCompleted) return;
    _isLoadCompleted = true;
    if (!_isInstanceGifManager) Lkp::iClearRecorder(_recorderName);
    _ResetProgressLater();
}

void LumoraLoopkitPreviewSharePanel::_ResetProgressLater() {
    if (!m_ImageProgress) return;
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    // Leaves the full bar on view for a second before emptying it, and tests the panel again
    // because it may be gone by then.
    DrovDemoAnimation::Wait(1, [self] {
        if (self && self->m_ImageProgress) self->m_ImageProgress->fillAmount(0);
    });
}

// Fits the frame into the display area, keeping the GIF's proportions. With an area of 1000 x 1200
// and a 480 x 270 GIF, a / b = 0.83 is less than e = 1.78, so the width stays 1000 and the height
// is 0.5625 * 1000, cut to 562. The picture then takes 0.96 of that, 960 x 539.52. Does nothing
// before the first frame or for a zero size, which would divide by zero.
void LumoraLoopkitPreviewSharePanel::SetMaxSize() {
    if (!_hasFirstFrame || !m_DiaplayArea || !m_ImageBorder) return;
    const float w = static_cast<float>(_firstGifFrame.width), h = static_cast<float>(_firstGifFrame.height);
    if (w <= 0 || h <= 0) return;
    const engine::Rect area = m_DiaplayArea->rect();
    const float a = static_cast<float>(static_cast<int>(area.width)), b = static_cast<float>(static_cast<int>(area.height));
    const float e = w / h, f = h / w;
    float bw = a, bh = b;
    // On a quarter turn the border's own height lies across the area's width, so the limits swap.
    // The same 480 x 270 GIF has f = 0.5625, not above 0.83, and gets bw = 1200 and bh = 675; once
    // turned it covers 675 x 1200.
    if (_anglePhase == 1 || _anglePhase == 3) {
        if (f > a / b) {
            bh = a;
            bw = e * a;
        } else {
            bw = b;
            bh = f * b;
        }
    } else if (a / b < e) {
        bh = f * a;
    } else {
        bw = e * b;
    }
    const float frameW = static_cast<float>(static_cast<int>(bw)), frameH = static_cast<float>(static_cast<int>(bh));
    m_ImageBorder->rectTransform()->sizeDelta({frameW, frameH});
    if (m_Image) m_Image->rectTransform()->sizeDelta({frameW * kImageShare, frameH * kImageShare});
    _ScaleInFrame();
    _isImageMaxSize = true;
}

void LumoraLoopkitPreviewSharePanel::SetOriginSize() {
    if (!_hasFirstFrame || !m_ImageBorder) return;
    const float w = static_cast<float>(_firstGifFrame.width), h = static_cast<float>(_firstGifFrame.height);
    if (m_Image) m_Image->rectTransform()->sizeDelta({w, h});
    // One margin taken from the shorter side keeps the frame equally thick both ways. For 480 x
    // 270 it is floor(21.6) = 21, making a border of 501 x 291.
    const float m = std::floor(std::min(kOwnSizeMargin * w, kOwnSizeMargin * h));
    m_ImageBorder->rectTransform()->sizeDelta({w + m, h + m});
    _ScaleInFrame();
    _isImageMaxSize = false;
}

// Uses m_ImageBorder unchecked, so callers must have tested it, as both size methods do.
void LumoraLoopkitPreviewSharePanel::_ScaleInFrame() {
    engine::TweenParams params;
    params.duration = 0.2f;
    params.ease = engine::Ease::OutElastic;
    engine::TweenEngine::LocalScale(m_ImageBorder->transform(), engine::Vector3::zero(), engine::Vector3::one(), params);
}

void LumoraLoopkitPreviewSharePanel::SwitchImageSize(DButton*) {
    // The flag is changed inside the size methods, at their end, so a call that returns early
    // leaves the next press trying the same size again.
    if (_isImageMaxSize) SetOriginSize();
    else SetMaxSize();
}

void LumoraLoopkitPreviewSharePanel::Rotate(DButton*) {
    // Presses during a running turn are dropped; a second tween would fight the first over the
    // same angle.
    if (_isRotating || !m_ImageBorder) return;
    _isRotating = true;
    _anglePhase = _anglePhase >= 3 ? 0 : _anglePhase + 1;
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    engine::TweenParams params;
    params.duration = 0.2f;
    params.onComplete = [self] {
        if (self) self->_isRotating = false;
    };
    // Starting from (_anglePhase - 1) * 90 keeps the turn going the same way round the wrap: phase
    // 3 rests at 270, and the step to phase 0 runs from -90, the same position, up to 0. The size
    // isn't refitted here; SetMaxSize reads the new phase when it next runs.
    engine::TweenEngine::LocalEulerAngles(m_ImageBorder->transform(), {0, 0, (_anglePhase - 1) * 90.0f},
                                          {0, 0, _anglePhase * 90.0f}, params);
}

void LumoraLoopkitPreviewSharePanel::SwitchPlayDirection() {
    if (m_DBtnPlayDirection) {
        engine::Transform* button = m_DBtnPlayDirection->transform();
        auto* shadow = m_DBtnPlayDirection->GetComponent<engine::Shadow>();
        _isPlaybackForward = !_isPlaybackForward;
        button->localEulerAngles({0, 0, _isPlaybackForward ? 0.0f : 180.0f});
        // A half turn maps {-6, 4} back to {6, -4}, so the negated offset keeps the shadow falling
        // to the same side of the turned button.
        if (shadow) shadow->effectDistance(_isPlaybackForward ? engine::Vector2{6, -4} : engine::Vector2{-6, 4});
    }
    if (const std::shared_ptr<LoopkitPlayer> player = Player()) player->Reverse();
}

void LumoraLoopkitPreviewSharePanel::Pause(DButton*) {
    // Files and the manager's recorder both pause through the manager; only a named recorder's
    // player goes through Lkp. Play follows the same split.
    if (_isInstanceGifManager) LoopkitManager::Instance().PausePlayer();
    else Lkp::iPausePlayer(_recorderName);
    if (m_DBtnPlay) m_DBtnPlay->gameObject()->SetActive(true);
    if (m_DBtnPause) m_DBtnPause->gameObject()->SetActive(false);
}

void LumoraLoopkitPreviewSharePanel::Play(DButton*) {
    if (_isInstanceGifManager) LoopkitManager::Instance().ResumePlayer();
    else Lkp::iResumePlayer(_recorderName);
    if (m_DBtnPlay) m_DBtnPlay->gameObject()->SetActive(false);
    if (m_DBtnPause) m_DBtnPause->gameObject()->SetActive(true);
}

void LumoraLoopkitPreviewSharePanel::ToggleGifInfoVisible(DToggle* toggle) {
    if (m_TextGifInfo && toggle) m_TextGifInfo->gameObject()->SetActive(toggle->IsOn());
}

void LumoraLoopkitPreviewSharePanel::SwitchBgFrame(DToggle* toggle) {
    // Switches off only the Image component; the border's object stays active, so it can still be
    // sized and turned.
    if (m_ImageBorder && toggle) m_ImageBorder->enabled(toggle->IsOn());
}

void LumoraLoopkitPreviewSharePanel::SwitchBgColor(DToggle* toggle) {
    if (!m_ImageBG || !toggle) return;
    // The background keeps its alpha, so the toggle swaps white and black without changing how
    // much shows through.
    const float alpha = m_ImageBG->color().a;
    m_ImageBG->color(toggle->IsOn() ? engine::Color{1, 1, 1, alpha} : engine::Color{0, 0, 0, alpha});
}

// _closing makes repeated calls harmless and also stops an opening still under way from starting
// the GIF. The 0.2 s wait gives the menu buttons time to hide before the panel shrinks.
void LumoraLoopkitPreviewSharePanel::Close() {
    if (_closing) return;
    _closing = true;
    if (m_ButtonMenu) m_ButtonMenu->HideButtons();
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    DrovDemoAnimation::Wait(0.2f, [self] {
        if (self) self->_Close();
    });
}

void LumoraLoopkitPreviewSharePanel::_Close() {
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    // Runs alongside the container's shrinking; the final clean-up waits only for the 0.3 s
    // container tween, which outlasts the bar's 0.2 s.
    _ShareBarAnim(false, 0, [self] {
        if (self && self->shareBarGO) self->shareBarGO->SetActive(false);
    });
    engine::TweenParams params;
    params.duration = 0.3f;
    params.ease = engine::Ease::InQuint;
    params.onComplete = [self] {
        if (!self || self->_closed) return;
        // Set before any callback or Destroy, so OnDestroy won't remove the dialog a second time.
        self->_closed = true;
        if (self->_isInstanceGifManager) {
            if (LoopkitManager::HasInstance()) LoopkitManager::Instance().Clear();
        } else if (Lkp::HasInstance()) {
            Lkp::iClearPlayer(self->_recorderName);
            Lkp::iClearRecorder(self->_recorderName);
        }
        // The player is cleared above before its texture is destroyed, and the image then drops
        // its reference so that nothing draws a destroyed texture.
        if (self->m_Image && self->m_Image->texture()) {
            engine::Object::Destroy(self->m_Image->texture());
            self->m_Image->texture(nullptr);
        }
        // The close callbacks may destroy the panel themselves, so self is tested again after each
        // one. The dialog is still registered while _onClose runs and is removed before
        // m_OnClosePanel.
        if (self->_onClose) self->_onClose();
        if (!self) return;
        DDialogManager::RemoveDialog(self->gameObject());
        if (self->m_GifActivityActions.m_OnClosePanel) self->m_GifActivityActions.m_OnClosePanel();
        if (!self) return;
        self->StopAllRoutines();
        engine::Object::Destroy(self->gameObject());
    };
    engine::TweenEngine::Value(engine::Ref<engine::Object>(this), 1.0f, 0.0f, params, [self](float value) {
        if (self) SetScale(self->containerGO.Get(), value);
    });
}

void LumoraLoopkitPreviewSharePanel::OnDestroy() {
    // A panel destroyed with its screen still gives the dialog registry its frame rate back.
    if (!_closed) DDialogManager::RemoveDialog(gameObject());
}

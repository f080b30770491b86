// The camera rig: set-up, credit label, chroma keying, super scale, resolutions and background.
#include "camera/LenscoreManager.h"

#include <algorithm>

#include "camera/EffectRows.h"
#include "camera/LenscoreCanvasCameraSwitch.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/graphics/MaterialResources.h"
#include "foundation/Common.h"
#include "foundation/DebugManager.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "ui/PresetAnimation/CallbacksUpdater.h"

namespace {

constexpr const char* kCreditCallbackName = "m_LbCreditInfo";
constexpr int kMaxSuperScaleLevel = 4;

}  // namespace

CameraScreenHooks& LenscoreManager::appManager() { return CameraScreenHooks::Current(); }

// The order of steps matters: the preset lists are filled before an option indexes them, the level
// is set before its text is sent, and the effect table is built before it is counted.
void LenscoreManager::Setup() {
    gameObject()->SetActive(true);
    // Replaces the header's starting values, so options 0 and 1 both give 9999 by 9999 from here
    // on.
    presetRearResolutions.assign(2, {9999, 9999});
    presetFrontResolutions.assign(2, {9999, 9999});
    DebugManager::Log("[LenscoreManager] preset resolutions: rear " + std::to_string(presetRearResolutions.size()) +
                      ", front " + std::to_string(presetFrontResolutions.size()));
    SetSuperScale(2);
    SetCreditInfo(engine::Application::ProductName(), true);
    appManager().SetSuperScaleText(SuperScaleLevel());
    currentRearResolution = presetRearResolutions[static_cast<std::size_t>(rearResolutionOption)];
    currentFrontResolution = presetFrontResolutions[static_cast<std::size_t>(frontResolutionOption)];
    m_DefaultBgSprite = m_BgImage ? m_BgImage->sprite() : nullptr;
    BuildEffectTable();
    // Position 0 means no effect and is left out of the total: 76 entries give 75, the number
    // passed on to the slider.
    m_EffectTotal = static_cast<int>(effectActionList.size()) - 1;
    DebugManager::Log("--> effectActionList.Count: " + std::to_string(effectActionList.size()));
    // The rig is passed as a parameter because a coroutine keeps its parameters in its own frame.
    // A captured pointer would live in the lambda object, which is gone when this statement ends,
    // long before the half second is over.
    StartRoutine([](LenscoreManager* rig) -> engine::Routine {
        co_await engine::WaitForSeconds{0.5f};
        appManager().SetupEffectSlider(rig->m_EffectTotal);
    }(this));
}

void LenscoreManager::SetScreenItemVisibility(bool visible) {
    if (!m_ComponentLayerT) return;
    engine::GameObject* layer = m_ComponentLayerT->gameObject();
    // Gathered first: switching an item on or off runs its handlers, which may change the tree.
    std::vector<engine::Ref<engine::GameObject>> items;
    layer->VisitTree(true, [&](engine::GameObject* item) {
        // The layer itself is left out, so its own active state is unchanged and items can be
        // shown again later.
        if (item != layer) items.emplace_back(item);
        return true;
    });
    // A handler run by one item may destroy another that is still waiting in the list, hence the
    // test before each call.
    for (const auto& item : items)
        if (item) item->SetActive(visible);
}

void LenscoreManager::SetCreditInfo(const std::string& text, bool) {
    if (!m_LbCreditInfo) return;
    m_LbCreditInfo->gameObject()->SetActive(false);
    PresetAnimation::CallbacksUpdater::RemoveCallback(kCreditCallbackName);
    if (!text.empty()) m_LbCreditInfo->SetText(text);
}

// Called from Update on every frame, so it leaves early while the label is hidden or the scale is
// the one last handled. A scale of zero or less is refused before the division below.
void LenscoreManager::SetCreditInfoSize() {
    if (!m_LbCreditInfo || !m_LbCreditInfo->gameObject()->activeInHierarchy() || !previewCanvasScaler) return;
    const float scale = previewCanvasScaler->transform()->localScale().x;
    if (scale == _canvasScale || scale <= 0) return;
    _canvasScale = scale;
    // Dividing by the canvas scale cancels it out and keeps the label's apparent size steady. With
    // m_CreditInfoSize at 24, a scale of 0.5 gives font size 48 and a height of 120; the cast
    // drops fractions, so 0.7 gives 34.
    const int fontSize = static_cast<int>(m_CreditInfoSize / scale);
    if (m_LbCreditInfo->title) m_LbCreditInfo->title->fontSize(fontSize);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(m_LbCreditInfo->transform()))
        rect->sizeDelta({100, 2.5f * static_cast<float>(fontSize)});
}

void LenscoreManager::Update() { SetCreditInfoSize(); }

bool LenscoreManager::SwitchChromaKeying() {
    // The flag must change before the call below: the canvas switch reads it through
    // IsChromaKeyEnabled and would refuse to leave camera space if it were still true.
    chromaKeyingStarted = !chromaKeyingStarted;
    ForceSwitchChromaKeying(chromaKeyingStarted);
    return chromaKeyingStarted;
}

// Leaves chromaKeyingStarted alone. A direct call with false therefore takes the material off, but
// the canvas stays in camera space as long as that flag is set.
void LenscoreManager::ForceSwitchChromaKeying(bool on) {
    LenscoreCanvasCameraSwitch::TrySwitchInstance(on);
    if (on) {
        chromaMat = engine::MaterialResources::Load(kChromaMaterialPath);
        // A failed load is not fatal: the preview gets a null material, the same as with keying
        // off.
        if (!chromaMat) DebugManager::LogWarning("[LenscoreManager] No material \"" + std::string(kChromaMaterialPath) + "\"");
        SetPreviewMaterial(chromaMat.Get());
    } else {
        SetPreviewMaterial(nullptr);
    }
}

void LenscoreManager::SetPreviewMaterial(engine::Material* material) {
    if (m_Preview) m_Preview->material(material);
}

// Levels 0 to 4 ask for 0.5, 0.75, 1, 1.25 and 1.5; a level outside that range is clamped, so 7
// becomes 4. The value kept is what the camera wrapper returns, which need not be the one asked
// for.
void LenscoreManager::SetSuperScale(int level) {
    _SuperScaleLevel = std::clamp(level, 0, kMaxSuperScaleLevel);
    const float wanted = 0.5f + 0.25f * static_cast<float>(_SuperScaleLevel);
    _superScale = camportWrapper ? camportWrapper->SetSuperScale(wanted) : wanted;
    SetCreditInfo(engine::Application::ProductName(), true);
}

int LenscoreManager::ChangeSuperScale() {
    const int next = _SuperScaleLevel + 1;
    // The wrap from 4 to 0 has to be made here, since SetSuperScale would clamp 5 back to 4 and
    // the cycle would stick at the top.
    SetSuperScale(next > kMaxSuperScaleLevel ? 0 : next);
    return _SuperScaleLevel;
}

void LenscoreManager::ChangePreviewScaleRatio() {
    if (camportWrapper) camportWrapper->SetFitPreview();
}

bool LenscoreManager::SetCamportNextResolutions() {
    DebugManager::Log("[LenscoreManager] next camera resolutions");
    if (!camportWrapper) return false;
    // Flipped before GetResolutions, which reads this flag to pick the preset. The new flag is
    // also the return value, so false can mean either the lower option or no wrapper.
    camportWrapper->IsHighResolution = !camportWrapper->IsHighResolution;
    const engine::Vector2 resolution = GetResolutions();
    camportWrapper->SetPreviewResolution(resolution);
    camportWrapper->SetPhotoResolution(resolution);
    StartRoutine(_ChangePreviewScaleRatioAtEndOfFrame());
    return camportWrapper->IsHighResolution;
}

engine::Routine LenscoreManager::_ChangePreviewScaleRatioAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    ChangePreviewScaleRatio();
}

// More than a getter: it stores the option and resolution it picks for the active camera and
// leaves the other camera's pair as it was. No wrapper counts as the rear camera with option 0.
engine::Vector2 LenscoreManager::GetResolutions() {
    const int option = camportWrapper && camportWrapper->IsHighResolution ? 1 : 0;
    if (!camportWrapper || camportWrapper->IsRearCamera()) {
        rearResolutionOption = option;
        DebugManager::Log("rearResolutionOption: " + std::to_string(option));
        currentRearResolution = presetRearResolutions.at(static_cast<std::size_t>(option));
        return currentRearResolution;
    }
    frontResolutionOption = option;
    DebugManager::Log("frontResolutionOption: " + std::to_string(option));
    currentFrontResolution = presetFrontResolutions.at(static_cast<std::size_t>(option));
    return currentFrontResolution;
}

// Reads what Setup or GetResolutions last stored and picks nothing anew, so a changed
// IsHighResolution has no effect here until GetResolutions runs.
engine::Vector2 LenscoreManager::CurrentCameraResolution() {
    return camportWrapper && !camportWrapper->IsRearCamera() ? currentFrontResolution : currentRearResolution;
}

// The preview is hidden even when the texture is null, in which case the earlier picture stays;
// OnSetBackgroundImageFinish brings the preview back. The texture passes to the rig, and the
// caller must not use an oversized one afterwards, because it is destroyed here.
void LenscoreManager::SetBackgroundImage(engine::Texture2D* texture) {
    if (m_BgImage) m_BgImage->gameObject()->SetActive(true);
    if (m_Preview) m_Preview->gameObject()->SetActive(false);
    if (!texture || !m_BgImage) return;
    engine::Ref<engine::Sprite> sprite;
    // One side over the limit is enough: 4000 by 1000 is scaled down, while 1920 by 1920 is used
    // as it is.
    if (texture->width() > kMaxBackgroundSide || texture->height() > kMaxBackgroundSide) {
        engine::Ref<engine::Texture2D> smaller =
            Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(texture, kMaxBackgroundSide);
        sprite = Common::ConvertTexture2DToSprite(smaller.Get());
        engine::Object::Destroy(texture);
    } else {
        sprite = Common::ConvertTexture2DToSprite(texture);
    }
    m_BgImage->sprite(sprite.Get());
    m_BgImage->SetNativeSize();
}

void LenscoreManager::ResetBackgroundImage() {
    if (!m_BgImage) return;
    engine::Sprite* shown = m_BgImage->sprite();
    // The default sprite is spared because it is put back below and needed again at the next
    // reset.
    if (shown && shown != m_DefaultBgSprite.Get()) {
        // The texture is reached through the sprite, so it has to be fetched before the sprite is
        // destroyed.
        if (engine::Texture2D* picture = shown->texture()) engine::Object::Destroy(picture);
        engine::Object::Destroy(shown);
    }
    m_BgImage->sprite(m_DefaultBgSprite.Get());
    m_BgImage->SetNativeSize();
}

void LenscoreManager::OnSetBackgroundImageFinish() {
    if (m_Preview) m_Preview->gameObject()->SetActive(true);
}

bool LenscoreManager::ForceMatchWidthOrHeight(bool matchWidth) {
    if (!previewCanvasScaler) return false;
    // Compared with exactly 0, so a blend such as 0.5 is reported as height. A caller can pass the
    // result back in later to restore a pure width or height setting.
    const bool wasWidth = previewCanvasScaler->matchWidthOrHeight() == 0;
    previewCanvasScaler->matchWidthOrHeight(matchWidth ? 0.0f : 1.0f);
    return wasWidth;
}

// Frees a chosen background picture that is still showing, together with its texture.
void LenscoreManager::OnDestroy() { ResetBackgroundImage(); }

void LenscoreManager::ShowEffectName(const std::string& effectName, int effectID) {
    appManager().ShowEffectName(effectName, effectID);
}

bool LenscoreManager::RefusesEffectSwitch() { return appManager().CheckGIFRecordingForEffectSwitch(); }

void LenscoreManager::OnPositionApplied(int position) { appManager().SetEffectSliderValue(position); }

void LenscoreManager::BuildEffectTable() {
    // Cleared first so that a second build does not double the rows. The no-effect entry must go
    // in before the others, because positions are indexes into this list.
    effectActionList.clear();
    AddNoEffect();
    AddEffectRows(*this, EffectRowSet::Live);
}

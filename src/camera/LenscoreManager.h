#pragma once

#include <string>
#include <vector>

#include "camera/CameraScreenHooks.h"
#include "camera/CamportWrapper.h"
#include "camera/EffectTable.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/DLabel.h"

// The camera rig of the camera screen: the rendering camera the live effects run on, the preview
// image, the background picture shown instead of it, the component layer for on-screen items, the
// preview canvas and its scaler, and a credit label that stays hidden. It owns the live effect table
// (75 effects after position 0), the chroma-key material, the preset resolutions and the super-scale
// level, and tells the camera screen (CameraScreenHooks) effect names, slider settings and the level.
//
// Made from the template "Prefabs/Lenscore_Prefab" (RegisterTemplate); Setup runs once right after.
// The rig owns the sprites and textures it makes for the background; filters belong to the main
// camera's object and go through the table's remover. Main thread only.
class LenscoreManager : public engine::Behaviour, public EffectTable {
public:
    engine::Ref<CamportWrapper> camportWrapper;
    engine::Ref<engine::CanvasScaler> previewCanvasScaler;
    engine::Ref<engine::Canvas> m_ComponentCanvas;
    engine::Ref<engine::RectTransform> m_ComponentLayerT;
    engine::Ref<engine::RawImage> m_Preview;
    engine::Ref<engine::Image> m_BgImage;
    engine::Ref<DLabel> m_LbCreditInfo;
    engine::Ref<engine::Material> chromaMat;
    bool chromaKeyingStarted = false;
    engine::Vector2 currentRearResolution{0, 0};
    engine::Vector2 currentFrontResolution{0, 0};
    int rearResolutionOption = 0;
    int frontResolutionOption = 0;
    std::vector<engine::Vector2> presetRearResolutions{{1920, 1080}, {9999, 9999}};
    std::vector<engine::Vector2> presetFrontResolutions{{1920, 1080}, {9999, 9999}};
    engine::Ref<engine::Sprite> m_DefaultBgSprite;
    float m_CreditInfoSize = 24;

    static constexpr const char* kChromaMaterialPath = "Materials/ChromaKey";
    // The largest side of a background picture; larger ones are scaled down to it.
    static constexpr int kMaxBackgroundSide = 1920;

    // Builds the rig's template under "Prefabs/Lenscore_Prefab".
    static void RegisterTemplate();

    void Setup();
    // Every object below the component layer, nested and inactive ones included.
    void SetScreenItemVisibility(bool visible);
    // Hides the label; a non-empty text becomes its text. The flag is not used.
    void SetCreditInfo(const std::string& text, bool show);
    void SetCreditInfoSize();

    bool SwitchChromaKeying();
    void ForceSwitchChromaKeying(bool on);
    bool IsChromaKeyEnabled() const { return chromaKeyingStarted; }
    engine::Material* ChromaMaterial() const { return chromaMat.Get(); }
    void SetPreviewMaterial(engine::Material* material);

    int SuperScaleLevel() const { return _SuperScaleLevel; }
    float superScale() const { return _superScale; }
    float canvasScale() const { return _canvasScale; }
    void SetSuperScale(int level);
    int ChangeSuperScale();
    float GetSuperScale() const { return _superScale; }
    void ChangePreviewScaleRatio();

    bool SetCamportNextResolutions();
    void SetCamportCurrentResolutions() {}
    engine::Vector2 GetResolutions();
    engine::Vector2 CurrentCameraResolution();
    engine::Vector2 CurrentRearResolution() const { return currentRearResolution; }
    engine::Vector2 CurrentFrontResolution() const { return currentFrontResolution; }

    void SetBackgroundImage(engine::Texture2D* texture);
    void ResetBackgroundImage();
    void OnSetBackgroundImageFinish();
    // Width (true, value 0) or height (1); whether the old value was 0.
    bool ForceMatchWidthOrHeight(bool matchWidth);

    // The camera screen the rig reports to.
    static CameraScreenHooks& appManager();

protected:
    void Update() override;
    void OnDestroy() override;

    void ShowEffectName(const std::string& effectName, int effectID) override;
    bool RefusesEffectSwitch() override;
    void OnPositionApplied(int position) override;

private:
    // Position 0, then the 75 effects in table order.
    void BuildEffectTable();
    engine::Routine _ChangePreviewScaleRatioAtEndOfFrame();

    int _SuperScaleLevel = 0;
    float _superScale = 0.5f;
    float _canvasScale = 0;
};

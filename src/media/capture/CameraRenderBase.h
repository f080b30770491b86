#pragma once

#include <functional>

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"

// A capture hook on a camera's object: it turns one picture of the camera into a texture (24-bit,
// read back) or a render texture on request, sized, fitted to an aspect ratio and cropped. One
// request is pending at a time; a new one replaces it, and texture and render-texture requests
// exclude each other. Each request is served once, then the hook stays, idle, until removed.
//
// Two kinds: CameraOnRender takes the camera's picture as it renders for the screen;
// CameraOnUpdateRender renders the camera once on its own, off screen, with multisampling.
// An idle hook costs the camera nothing (it passes its picture through untouched).
class CameraRenderBase : public engine::ImageEffect {
public:
    using TextureCallback = std::function<void(engine::Texture2D*)>;
    using RenderTextureCallback = std::function<void(engine::RenderTexture*)>;

    // Output of width x height, or the camera's size when either is 0.
    void SetOnCaptureCallback(TextureCallback onCaptured, int width = 0, int height = 0);
    // Output of scale x the camera's size; scale clamped to 0.1..4.
    void SetOnCaptureCallback(TextureCallback onCaptured, float scale);
    void SetOnCaptureCallback(RenderTextureCallback onCaptured, int width = 0, int height = 0);
    void SetOnCaptureCallback(RenderTextureCallback onCaptured, float scale);
    // Drops both requests and removes this hook from its camera.
    void Clear();

    bool HasRequest() const { return _toCapture && (_onCaptureCallback || _onCaptureCallbackRTex); }
    engine::Camera* GetCamera();

    // Sizes: the platform's texture limit, the fit to an aspect ratio.
    static engine::Vector2Int _SystemTextureLimit(int width, int height);
    static engine::Vector2 _CalSizeWithAspectRatio(float width, float height, engine::Vector2 targetAspect);

    TextureCallback _onCaptureCallback;
    RenderTextureCallback _onCaptureCallbackRTex;
    bool _toCapture = true;
    int _targetWidth = 0;
    int _targetHeight = 0;
    float _scale = 1;
    engine::Ref<engine::Camera> rCamera;
    bool _destroySourceOnConverted = true;

protected:
    void Awake() override { _Init(); }
    void _Init() { _toCapture = true; }
    // Takes the pending request (and clears it) for serving.
    struct Request {
        TextureCallback onTexture;
        RenderTextureCallback onRenderTexture;
        int width = 0, height = 0;
        float scale = 1;
        bool HasTargetSize() const { return width > 0 && height > 0; }
    };
    Request TakeRequest();

    // A 24-bit texture of the area of rectangle (in source pixels) fitted to the aspect: centred in
    // the whole source (fullScreen) or in the rectangle. The source is destroyed when asked.
    engine::Ref<engine::Texture2D> _CutOutAndCropTexture(engine::RenderTexture* source, engine::Rect rectangle,
                                                         engine::Vector2 aspect, bool fullScreen);
    // A render texture of exactly width x height holding that crop, scaled.
    engine::Ref<engine::RenderTexture> _CutOutAndCropRenderTexture(engine::RenderTexture* source,
                                                                   engine::Rect rectangle, int width, int height,
                                                                   bool fullScreen);
    engine::Ref<engine::Texture2D> _RenderTextureToTexture2D(engine::RenderTexture* source);
    // A 24-bit texture of the whole render texture, which stays as it is.
    static engine::Ref<engine::Texture2D> ReadBack(engine::RenderTexture* source);
};

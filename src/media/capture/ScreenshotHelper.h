#pragma once

#include <functional>
#include <string>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/Camera.h"
#include "media/capture/CameraRenderBase.h"

class DLabel;

// Turns the screen, or what a camera renders, into a picture: a 24-bit texture read back to the
// processor, a sprite over it, or a render texture. Screen captures read the finished frame at the
// end of the frame; camera captures go through a hook on the camera (CameraOnRender or
// CameraOnUpdateRender, by the render mode) and arrive during the camera's render or in the next
// frame. Every result arrives after the call returns, on the main thread.
//
// One component on the object "[ScreenshotHelper]", made on the first use of a screen. A delivered
// texture belongs to the caller; the helper keeps a reference as the current texture and destroys it
// only in Clear with clearTextures. Sprites and render textures made from it are the helper's.
class ScreenshotHelper : public engine::Behaviour {
public:
    enum class RenderMode { OnRenderImage = 0, OnUpdateRender = 1 };

    using TextureCallback = std::function<void(engine::Texture2D*)>;
    using SpriteCallback = std::function<void(engine::Sprite*)>;
    using RenderTextureCallback = std::function<void(engine::RenderTexture*)>;

    static ScreenshotHelper* Instance();

    engine::Event<> m_MainOnCaptured;
    RenderMode m_RenderMode = RenderMode::OnUpdateRender;
    int m_AntiAliasingLevel = 4;
    engine::Ref<DLabel> m_DebugText;

    // The static forms, each forwarding to the instance.
    static void iCaptureScreen(TextureCallback onCaptured);
    static void iCaptureScreen_Sprite(SpriteCallback onCaptured);
    static void iCaptureScreen_RenderTexture(RenderTextureCallback onCaptured);
    static void iCapture(engine::Vector2 screenPosition, engine::Vector2 imageSize, TextureCallback onCaptured);
    static void iCapture_Sprite(engine::Vector2 screenPosition, engine::Vector2 imageSize, SpriteCallback onCaptured);
    static void iCapture_RenderTexture(engine::Vector2 screenPosition, engine::Vector2 imageSize,
                                       RenderTextureCallback onCaptured);
    static void iCaptureWithCamera(engine::Camera* camera, TextureCallback onCaptured, int width = 0, int height = 0);
    static void iCaptureWithCamera(engine::Camera* camera, float scale, TextureCallback onCaptured);
    static void iCaptureWithCamera_Sprite(engine::Camera* camera, SpriteCallback onCaptured, int width = 0,
                                          int height = 0);
    static void iCaptureWithCamera_Sprite(engine::Camera* camera, float scale, SpriteCallback onCaptured);
    static void iCaptureWithCamera_RenderTexture(engine::Camera* camera, RenderTextureCallback onCaptured,
                                                 int width = 0, int height = 0);
    static void iCaptureWithCamera_RenderTexture(engine::Camera* camera, float scale,
                                                 RenderTextureCallback onCaptured);
    static void iCaptureRenderTextureWithCamera(engine::Camera* camera, RenderTextureCallback onCaptured,
                                                int width = 0, int height = 0);
    static void iCaptureRenderTextureWithCamera(engine::Camera* camera, float scale, RenderTextureCallback onCaptured);
    static CameraRenderBase* iRegisterRenderCamera(engine::Camera* camera);
    static void iUnRegisterRenderCamera(engine::Camera* camera);
    static void iUnRegisterAllRenderCameras();
    static void iSetMainOnCapturedCallback(std::function<void()> callback, bool clearExistingCallbacks = true);
    static void iSetMainOnCapturedCallback(TextureCallback callback, bool clearExistingCallbacks = true);
    static void iSetMainOnCapturedCallback(SpriteCallback callback, bool clearExistingCallbacks = true);
    static void iSetMainOnCapturedCallback(RenderTextureCallback callback, bool clearExistingCallbacks = true);
    static void iClear(bool clearCallback = true, bool clearTextures = true);
    static void SetRenderMode(RenderMode renderMode);
    static int AntiAliasingLevel();
    static void AntiAliasingLevel(int level);
    static engine::Texture2D* CurrentTexture();
    static engine::Sprite* CurrentSprite();
    static engine::RenderTexture* CurrentRenderTexture();

    // The instance operations.
    void CaptureScreen(TextureCallback onTexture, SpriteCallback onSprite = {}, RenderTextureCallback onRTex = {});
    void Capture(engine::Vector2 screenPosition, engine::Vector2 imageSize, TextureCallback onTexture,
                 SpriteCallback onSprite = {}, RenderTextureCallback onRTex = {});
    void CaptureWithCamera(engine::Camera* camera, TextureCallback onTexture, SpriteCallback onSprite,
                           RenderTextureCallback onRTex, int width, int height, float scale);
    void CaptureRenderTextureWithCamera(engine::Camera* camera, RenderTextureCallback onCaptured, int width,
                                        int height, float scale);
    CameraRenderBase* RegisterRenderCamera(engine::Camera* camera);
    void UnRegisterRenderCamera(engine::Camera* camera);
    void UnRegisterAllRenderCameras();
    void SetMainOnCapturedCallback(std::function<void()> callback, bool clearExistingCallbacks);
    void Clear(bool clearCallback = true, bool clearTextures = true);

    engine::Texture2D* GetCurrentTexture() const { return _texture2D.Get(); }
    engine::Sprite* GetCurrentSprite();
    engine::RenderTexture* GetCurrentRenderTexture();
    engine::Ref<engine::Sprite> ToSprite(engine::Texture2D* texture);
    static void ClearTexture2D(engine::Ref<engine::Texture2D>& texture, bool replaceWithMinimumTexture = false);
    static void ClearRenderTexture(engine::Ref<engine::RenderTexture>& texture, bool replaceWithMinimumTexture = false);
    void UpdateDebugText(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ScreenRoutine(TextureCallback onTexture, SpriteCallback onSprite, RenderTextureCallback onRTex);
    engine::Routine RectangleRoutine(engine::Vector2 screenPosition, engine::Vector2 imageSize,
                                     TextureCallback onTexture, SpriteCallback onSprite, RenderTextureCallback onRTex);
    void _ProceedReadPixels(engine::Vector2 screenPosition, engine::Vector2 imageSize, TextureCallback onTexture,
                            SpriteCallback onSprite, RenderTextureCallback onRTex);
    void _OnCallbacks(engine::Texture2D* texture, const TextureCallback& onTexture, const SpriteCallback& onSprite,
                      const RenderTextureCallback& onRTex);

    bool _isBeingCaptureScreen = false;
    engine::Ref<engine::Texture2D> _texture2D;
    engine::Ref<engine::RenderTexture> _renderTexture;
    engine::Ref<engine::Sprite> _cachedSprite;
    engine::Ref<engine::Texture2D> _cachedTexture2D;
    // A render texture from a camera capture is the caller's; one made from the texture is ours.
    bool _renderTextureIsOwn = false;

    static inline engine::Ref<ScreenshotHelper> _instance;
};

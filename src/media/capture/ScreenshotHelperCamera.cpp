// The capture helper: camera captures, the hooks on cameras and the static forms.
#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include <type_traits>
#include "media/capture/CameraOnRender.h"
#include "media/capture/CameraOnUpdateRender.h"
#include "media/capture/ScreenshotHelper.h"

// Hands the capture to the camera's hook, which calls deliver with a texture; _OnCallbacks then
// serves the three callbacks, of which the static camera forms below fill just one each. A null
// camera ends in a warning, with no callback called.
void ScreenshotHelper::CaptureWithCamera(engine::Camera* camera, TextureCallback onTexture, SpriteCallback onSprite,
                                         RenderTextureCallback onRTex, int width, int height, float scale) {
    if (!camera) {
        engine::Debug::LogWarning("[ScreenshotHelper] No camera to capture");
        return;
    }
    UpdateDebugText(camera->Name() + " rect: " + std::to_string(camera->pixelWidth()) + " x " +
                    std::to_string(camera->pixelHeight()));
    // Registering here means the caller needs no earlier call of its own; a camera that already
    // has the right hook gets the same one back.
    CameraRenderBase* hook = RegisterRenderCamera(camera);
    if (!hook) {
        engine::Debug::LogWarning("Require this camera to be registered with method RegisterRenderCamera!");
        return;
    }
    // The callback holds a Ref, not this, so that it can test whether the helper still exists when
    // the texture arrives and drop the result if not.
    engine::Ref<ScreenshotHelper> self(this);
    auto deliver = [self, onTexture, onSprite, onRTex](engine::Texture2D* texture) {
        if (self) self->_OnCallbacks(texture, onTexture, onSprite, onRTex);
    };
    // Both sizes must be positive to count: 800 x 600 uses the fixed size, while 800 x 0 falls
    // through to scale. Naming the callback type picks the texture overload of
    // SetOnCaptureCallback.
    if (width > 0 && height > 0) hook->SetOnCaptureCallback(CameraRenderBase::TextureCallback(deliver), width, height);
    else hook->SetOnCaptureCallback(CameraRenderBase::TextureCallback(deliver), scale);
}

// Works like CaptureWithCamera, but receives the hook's render texture itself and skips
// _OnCallbacks, so it has to update the helper's state and invoke m_MainOnCaptured on its own.
void ScreenshotHelper::CaptureRenderTextureWithCamera(engine::Camera* camera, RenderTextureCallback onCaptured,
                                                      int width, int height, float scale) {
    if (!camera) {
        engine::Debug::LogWarning("[ScreenshotHelper] No camera to capture");
        return;
    }
    UpdateDebugText(camera->Name() + " rect: " + std::to_string(camera->pixelWidth()) + " x " +
                    std::to_string(camera->pixelHeight()));
    CameraRenderBase* hook = RegisterRenderCamera(camera);
    if (!hook) {
        engine::Debug::LogWarning("Require this camera to be registered with method RegisterRenderCamera!");
        return;
    }
    engine::Ref<ScreenshotHelper> self(this);
    auto deliver = [self, onCaptured](engine::RenderTexture* renderTexture) {
        if (!self) return;
        // State is set before either callback runs, so that one which reads the render texture
        // back through the helper finds this capture and not the previous one.
        self->_renderTexture = renderTexture;
        // The texture came from the hook, so the helper marks it as not its own; the texture
        // cached before this capture is dropped with the next line.
        self->_renderTextureIsOwn = false;
        self->_cachedTexture2D = nullptr;
        if (onCaptured) onCaptured(renderTexture);
        self->m_MainOnCaptured.Invoke();
    };
    if (width > 0 && height > 0)
        hook->SetOnCaptureCallback(CameraRenderBase::RenderTextureCallback(deliver), width, height);
    else hook->SetOnCaptureCallback(CameraRenderBase::RenderTextureCallback(deliver), scale);
}

// Returns the one hook that fits the current m_RenderMode, adding it if the camera's object has
// none. Calling it again in the same mode gives back the same component, so repeated captures do
// not pile up hooks. Example: a camera holding a CameraOnRender while the mode is OnUpdateRender
// loses it and gets a new CameraOnUpdateRender.
CameraRenderBase* ScreenshotHelper::RegisterRenderCamera(engine::Camera* camera) {
    if (!camera) return nullptr;
    engine::GameObject* object = camera->gameObject();
    // A hook of the other kind goes at once, so that it neither serves nor stays for this capture.
    auto swap = [object, camera]<class Remove, class Keep>(int antiAliasing) -> CameraRenderBase* {
        if (Remove* other = object->GetComponent<Remove>()) engine::Object::DestroyImmediate(other);
        Keep* hook = object->GetComponent<Keep>();
        // Camera and level are set at creation alone, so a hook found here keeps the level it was
        // made with, even after AntiAliasingLevel(int) has changed the helper's.
        if (!hook) {
            hook = object->AddComponent<Keep>();
            hook->rCamera = camera;
            // Compiled just for CameraOnUpdateRender; for the other kind the level passed in goes
            // unused.
            if constexpr (std::is_same_v<Keep, CameraOnUpdateRender>) hook->m_AntiAliasingLevel = antiAliasing;
        }
        return hook;
    };
    // Remove and Keep appear in no parameter and cannot be deduced, which is why operator() is
    // called by name with both types: the first is destroyed, the second kept.
    if (m_RenderMode == RenderMode::OnUpdateRender)
        return swap.template operator()<CameraOnRender, CameraOnUpdateRender>(m_AntiAliasingLevel);
    return swap.template operator()<CameraOnUpdateRender, CameraOnRender>(m_AntiAliasingLevel);
}

// Destroys the hook the camera has. One branch is enough, as RegisterRenderCamera removes the
// other kind before it adds one; a camera without a hook is left as it is.
void ScreenshotHelper::UnRegisterRenderCamera(engine::Camera* camera) {
    if (!camera) return;
    engine::GameObject* object = camera->gameObject();
    if (CameraOnRender* hook = object->GetComponent<CameraOnRender>()) engine::Object::DestroyImmediate(hook);
    else if (CameraOnUpdateRender* own = object->GetComponent<CameraOnUpdateRender>())
        engine::Object::DestroyImmediate(own);
}

void ScreenshotHelper::UnRegisterAllRenderCameras() {
    for (engine::Camera* camera : engine::Camera::allCameras()) UnRegisterRenderCamera(camera);
}

// Static forms.

void ScreenshotHelper::iCaptureScreen(TextureCallback onCaptured) { Instance()->CaptureScreen(std::move(onCaptured)); }
// The empty braces fill the texture callback's place, so the sprite callback lands in the second
// parameter; the forms below keep the same order of texture, sprite, render texture.
void ScreenshotHelper::iCaptureScreen_Sprite(SpriteCallback onCaptured) {
    Instance()->CaptureScreen({}, std::move(onCaptured));
}
void ScreenshotHelper::iCaptureScreen_RenderTexture(RenderTextureCallback onCaptured) {
    Instance()->CaptureScreen({}, {}, std::move(onCaptured));
}
void ScreenshotHelper::iCapture(engine::Vector2 screenPosition, engine::Vector2 imageSize, TextureCallback onCaptured) {
    Instance()->Capture(screenPosition, imageSize, std::move(onCaptured));
}
void ScreenshotHelper::iCapture_Sprite(engine::Vector2 screenPosition, engine::Vector2 imageSize,
                                       SpriteCallback onCaptured) {
    Instance()->Capture(screenPosition, imageSize, {}, std::move(onCaptured));
}
void ScreenshotHelper::iCapture_RenderTexture(engine::Vector2 screenPosition, engine::Vector2 imageSize,
                                              RenderTextureCallback onCaptured) {
    Instance()->Capture(screenPosition, imageSize, {}, {}, std::move(onCaptured));
}
void ScreenshotHelper::iCaptureWithCamera(engine::Camera* camera, TextureCallback onCaptured, int width, int height) {
    Instance()->CaptureWithCamera(camera, std::move(onCaptured), {}, {}, width, height, 1);
}
// The zero sizes make CaptureWithCamera take its scale branch, so 0.5 captures by scale and not by
// a fixed size.
void ScreenshotHelper::iCaptureWithCamera(engine::Camera* camera, float scale, TextureCallback onCaptured) {
    Instance()->CaptureWithCamera(camera, std::move(onCaptured), {}, {}, 0, 0, scale);
}
void ScreenshotHelper::iCaptureWithCamera_Sprite(engine::Camera* camera, SpriteCallback onCaptured, int width,
                                                 int height) {
    Instance()->CaptureWithCamera(camera, {}, std::move(onCaptured), {}, width, height, 1);
}
void ScreenshotHelper::iCaptureWithCamera_Sprite(engine::Camera* camera, float scale, SpriteCallback onCaptured) {
    Instance()->CaptureWithCamera(camera, {}, std::move(onCaptured), {}, 0, 0, scale);
}
// Takes the texture path through _OnCallbacks, unlike iCaptureRenderTextureWithCamera, which hands
// over the hook's render texture directly.
void ScreenshotHelper::iCaptureWithCamera_RenderTexture(engine::Camera* camera, RenderTextureCallback onCaptured,
                                                        int width, int height) {
    Instance()->CaptureWithCamera(camera, {}, {}, std::move(onCaptured), width, height, 1);
}
void ScreenshotHelper::iCaptureWithCamera_RenderTexture(engine::Camera* camera, float scale,
                                                        RenderTextureCallback onCaptured) {
    Instance()->CaptureWithCamera(camera, {}, {}, std::move(onCaptured), 0, 0, scale);
}
void ScreenshotHelper::iCaptureRenderTextureWithCamera(engine::Camera* camera, RenderTextureCallback onCaptured,
                                                       int width, int height) {
    Instance()->CaptureRenderTextureWithCamera(camera, std::move(onCaptured), width, height, 1);
}
void ScreenshotHelper::iCaptureRenderTextureWithCamera(engine::Camera* camera, float scale,
                                                       RenderTextureCallback onCaptured) {
    Instance()->CaptureRenderTextureWithCamera(camera, std::move(onCaptured), 0, 0, scale);
}
CameraRenderBase* ScreenshotHelper::iRegisterRenderCamera(engine::Camera* camera) {
    return Instance()->RegisterRenderCamera(camera);
}
void ScreenshotHelper::iUnRegisterRenderCamera(engine::Camera* camera) { Instance()->UnRegisterRenderCamera(camera); }
void ScreenshotHelper::iUnRegisterAllRenderCameras() { Instance()->UnRegisterAllRenderCameras(); }
void ScreenshotHelper::iSetMainOnCapturedCallback(std::function<void()> callback, bool clearExistingCallbacks) {
    Instance()->SetMainOnCapturedCallback(std::move(callback), clearExistingCallbacks);
}
// Wraps the callback as one without arguments that asks the helper for its texture when it fires,
// so it gets the capture current at that moment, not at registration. The callback must hold a
// function, since the wrapper calls it without a test; the sprite and render texture forms work
// alike.
void ScreenshotHelper::iSetMainOnCapturedCallback(TextureCallback callback, bool clearExistingCallbacks) {
    ScreenshotHelper* helper = Instance();
    helper->SetMainOnCapturedCallback([helper, callback] { callback(helper->GetCurrentTexture()); },
                                      clearExistingCallbacks);
}
void ScreenshotHelper::iSetMainOnCapturedCallback(SpriteCallback callback, bool clearExistingCallbacks) {
    ScreenshotHelper* helper = Instance();
    helper->SetMainOnCapturedCallback([helper, callback] { callback(helper->GetCurrentSprite()); },
                                      clearExistingCallbacks);
}
void ScreenshotHelper::iSetMainOnCapturedCallback(RenderTextureCallback callback, bool clearExistingCallbacks) {
    ScreenshotHelper* helper = Instance();
    helper->SetMainOnCapturedCallback([helper, callback] { callback(helper->GetCurrentRenderTexture()); },
                                      clearExistingCallbacks);
}
void ScreenshotHelper::iClear(bool clearCallback, bool clearTextures) { Instance()->Clear(clearCallback, clearTextures); }
// Takes effect at the next RegisterRenderCamera, which both camera captures call; hooks already on
// cameras are not touched here.
void ScreenshotHelper::SetRenderMode(RenderMode renderMode) { Instance()->m_RenderMode = renderMode; }
int ScreenshotHelper::AntiAliasingLevel() { return Instance()->m_AntiAliasingLevel; }
void ScreenshotHelper::AntiAliasingLevel(int level) { Instance()->m_AntiAliasingLevel = level; }
engine::Texture2D* ScreenshotHelper::CurrentTexture() { return Instance()->GetCurrentTexture(); }
engine::Sprite* ScreenshotHelper::CurrentSprite() { return Instance()->GetCurrentSprite(); }
engine::RenderTexture* ScreenshotHelper::CurrentRenderTexture() { return Instance()->GetCurrentRenderTexture(); }

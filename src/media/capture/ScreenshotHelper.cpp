// The capture helper: the instance, screen captures, delivery and the current pictures.
#include "media/capture/ScreenshotHelper.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Screen.h"
#include "ui/DLabel.h"

namespace {

// Formats both numbers without their fractions for the debug text: 12.9 and 7.5 give "(12, 7)".
std::string Pair(float x, float y) {
    return "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
}

}  // namespace

ScreenshotHelper* ScreenshotHelper::Instance() {
    if (!_instance) {
        auto host = engine::New<engine::GameObject>("[ScreenshotHelper]");
        // The returned component is not stored, because Awake sets _instance. The return below
        // relies on Awake having run by then.
        host->AddComponent<ScreenshotHelper>();
    }
    return _instance.Get();
}

void ScreenshotHelper::Awake() {
    // The first component to wake becomes the instance; a later one doesn't replace it.
    if (!_instance) _instance = this;
}

void ScreenshotHelper::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the real
    // one reachable. The current texture is not destroyed here, since it belongs to its receiver.
    if (_instance.Get() == this) _instance = nullptr;
    if (_cachedSprite) engine::Object::Destroy(_cachedSprite.Get());
    if (_renderTexture && _renderTextureIsOwn) engine::Object::Destroy(_renderTexture.Get());
}

// Doesn't check the busy flag that Capture uses, so several calls within one frame each start
// their own routine and each deliver a picture.
void ScreenshotHelper::CaptureScreen(TextureCallback onTexture, SpriteCallback onSprite, RenderTextureCallback onRTex) {
    StartRoutine(ScreenRoutine(std::move(onTexture), std::move(onSprite), std::move(onRTex)));
}

engine::Routine ScreenshotHelper::ScreenRoutine(TextureCallback onTexture, SpriteCallback onSprite,
                                                RenderTextureCallback onRTex) {
    // The screen holds the complete picture only at the end of the frame. Its size is read after
    // the wait, so a resize in between is taken into account.
    co_await engine::WaitForEndOfFrame{};
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    _ProceedReadPixels({static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2)},
                       {width, height}, std::move(onTexture), std::move(onSprite), std::move(onRTex));
}

void ScreenshotHelper::Capture(engine::Vector2 screenPosition, engine::Vector2 imageSize, TextureCallback onTexture,
                               SpriteCallback onSprite, RenderTextureCallback onRTex) {
    // A refused request is dropped, not queued, and its callbacks are never called.
    if (_isBeingCaptureScreen) {
        engine::Debug::LogWarning(
            "Screenshot being captured, please wait for at least 1 frame for starting another capture!");
        return;
    }
    // Stays set until _ProceedReadPixels has read the pixels, which covers the whole wait for the
    // end of the frame.
    _isBeingCaptureScreen = true;
    StartRoutine(RectangleRoutine(screenPosition, imageSize, std::move(onTexture), std::move(onSprite), std::move(onRTex)));
}

engine::Routine ScreenshotHelper::RectangleRoutine(engine::Vector2 position, engine::Vector2 size,
                                                   TextureCallback onTexture, SpriteCallback onSprite,
                                                   RenderTextureCallback onRTex) {
    co_await engine::WaitForEndOfFrame{};
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // The size is capped before the centre is moved: only an area no larger than the screen can be
    // kept inside both opposite edges. On a 1920 x 1080 screen, a 400 x 400 area centred at (1900,
    // 100) moves to (1720, 200).
    size.x = std::min(size.x, screenWidth);
    size.y = std::min(size.y, screenHeight);
    if (position.x + size.x / 2 > screenWidth) position.x = screenWidth - size.x / 2;
    if (position.x - size.x / 2 < 0) position.x = size.x / 2;
    if (position.y + size.y / 2 > screenHeight) position.y = screenHeight - size.y / 2;
    if (position.y - size.y / 2 < 0) position.y = size.y / 2;
    UpdateDebugText("Capture position: " + Pair(position.x, position.y) + " | imageSize: " + Pair(size.x, size.y));
    _ProceedReadPixels(position, size, std::move(onTexture), std::move(onSprite), std::move(onRTex));
}

// The shared last step of both screen captures. It must run at the end of a frame, and position is
// the centre of the area, not its corner.
void ScreenshotHelper::_ProceedReadPixels(engine::Vector2 position, engine::Vector2 size, TextureCallback onTexture,
                                          SpriteCallback onSprite, RenderTextureCallback onRTex) {
    // Fractions are cut off here, and the rectangle below is built from these whole numbers so
    // that it matches the texture: a width of 300.7 reads 300 pixels.
    const int width = std::min(static_cast<int>(size.x), engine::Screen::width());
    const int height = std::min(static_cast<int>(size.y), engine::Screen::height());
    engine::Ref<engine::Texture2D> texture =
        engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    // Remembered because the active target is global; whatever was set before the capture is put
    // back after the read.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::active(nullptr);  // the screen
    // Turns the centre into the lower-left corner that ReadPixels expects. A centre of (1720, 200)
    // with a size of 400 x 400 starts at (1520, 0).
    texture->ReadPixels(engine::Rect(position.x - static_cast<float>(width) / 2, position.y - static_cast<float>(height) / 2,
                                     static_cast<float>(width), static_cast<float>(height)),
                        0, 0, false);
    engine::RenderTexture::active(previous);
    texture->Apply();
    // The previous texture is not destroyed here: it belongs to whoever received it.
    _texture2D = texture;
    // Cleared before the callbacks run, so that a callback may itself ask for the next capture.
    _isBeingCaptureScreen = false;
    _OnCallbacks(texture.Get(), onTexture, onSprite, onRTex);
    UpdateDebugText("Capture screenPosition: (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
                    ") | imageSize: (" + std::to_string(width) + ", " + std::to_string(height) + ")");
}

void ScreenshotHelper::_OnCallbacks(engine::Texture2D* texture, const TextureCallback& onTexture,
                                    const SpriteCallback& onSprite, const RenderTextureCallback& onRTex) {
    // Set before any callback, because the sprite and the render texture are built from the
    // current texture. They are made only if someone asked for them. If onTexture clears the
    // textures, the later callbacks receive null. The general listeners run last.
    _texture2D = texture;
    if (onTexture) onTexture(texture);
    if (onSprite) onSprite(GetCurrentSprite());
    if (onRTex) onRTex(GetCurrentRenderTexture());
    m_MainOnCaptured.Invoke();
}

// Keeps one sprite for as long as its texture is the current one. When the texture changes, the
// old sprite is destroyed, so a pointer from an earlier call must not be held across captures.
// Without a current texture the result is null.
engine::Sprite* ScreenshotHelper::GetCurrentSprite() {
    engine::Texture2D* current = _texture2D.Get();
    if (_cachedSprite && current && _cachedSprite->texture() == current) return _cachedSprite.Get();
    if (_cachedSprite) engine::Object::DestroyImmediate(_cachedSprite.Get());
    _cachedSprite = ToSprite(current);
    return _cachedSprite.Get();
}

engine::RenderTexture* ScreenshotHelper::GetCurrentRenderTexture() {
    engine::Texture2D* current = _texture2D.Get();
    if (!current) return nullptr;
    // _cachedTexture2D records which texture the render texture was copied from, so repeated calls
    // for the same picture don't copy again.
    if (_renderTexture && _cachedTexture2D.Get() == current) return _renderTexture.Get();
    engine::Ref<engine::RenderTexture> made = engine::New<engine::RenderTexture>(current->width(), current->height(), 24);
    engine::Graphics::Blit(current, made.Get());
    // Only a render texture made here is destroyed when replaced; one that belongs to a caller is
    // merely let go.
    if (_renderTexture && _renderTextureIsOwn) engine::Object::DestroyImmediate(_renderTexture.Get());
    _renderTexture = made;
    _renderTextureIsOwn = true;
    _cachedTexture2D = current;
    return made.Get();
}

// Makes a new sprite over the whole texture on each call and caches nothing; GetCurrentSprite does
// the caching. The sprite refers to the texture, so the texture has to outlive it.
engine::Ref<engine::Sprite> ScreenshotHelper::ToSprite(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), 100.0f);
}

// Destroys the texture whoever owns it and changes the caller's reference. With the replacement,
// the reference holds a 1 x 1 texture and so never becomes null; without it, it is emptied.
void ScreenshotHelper::ClearTexture2D(engine::Ref<engine::Texture2D>& texture, bool replaceWithMinimumTexture) {
    if (texture) engine::Object::DestroyImmediate(texture.Get());
    texture = replaceWithMinimumTexture ? engine::New<engine::Texture2D>(1, 1) : engine::Ref<engine::Texture2D>();
}

void ScreenshotHelper::ClearRenderTexture(engine::Ref<engine::RenderTexture>& texture, bool replaceWithMinimumTexture) {
    if (texture) engine::Object::DestroyImmediate(texture.Get());
    texture = replaceWithMinimumTexture ? engine::New<engine::RenderTexture>(1, 1, 24) : engine::Ref<engine::RenderTexture>();
}

void ScreenshotHelper::UpdateDebugText(const std::string& text) {
    DLabel* label = m_DebugText.Get();
    // Without a label the text is not logged either, so the label switches all of this output on.
    if (!label) return;
    engine::Debug::Log(text);
    label->SetText(text);
}

void ScreenshotHelper::SetMainOnCapturedCallback(std::function<void()> callback, bool clearExistingCallbacks) {
    if (clearExistingCallbacks) m_MainOnCaptured.Clear();
    // A null callback adds nothing, so passing null with clearExistingCallbacks simply removes the
    // listeners.
    if (callback) m_MainOnCaptured.Add(std::move(callback));
}

void ScreenshotHelper::Clear(bool clearCallback, bool clearTextures) {
    if (clearCallback) m_MainOnCaptured.Clear();
    if (clearTextures) {
        // This is the texture handed to the last receiver, so the receiver must have finished with
        // it or copied it before Clear is called.
        if (_texture2D) engine::Object::DestroyImmediate(_texture2D.Get());
        if (_renderTexture) engine::Object::DestroyImmediate(_renderTexture.Get());
        if (_cachedSprite) engine::Object::DestroyImmediate(_cachedSprite.Get());
        _texture2D = nullptr;
        _renderTexture = nullptr;
        _cachedSprite = nullptr;
        // The cache key is reset with the textures, so that a later picture isn't matched against
        // a destroyed one.
        _cachedTexture2D = nullptr;
    }
    // Happens whatever the two flags say: even Clear(false, false) unregisters the render cameras.
    UnRegisterAllRenderCameras();
}

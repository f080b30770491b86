/*
 * Keeps one pending picture request for a camera hook and does the pixel work needed to serve it.
 * The setters store a callback with either a pixel size or a scale, and TakeRequest hands these
 * over and leaves the hook idle. The size functions are plain arithmetic. The crop and read-back
 * functions borrow the engine's active render texture and put the previous one back. While
 * _destroySourceOnConverted is set, the conversions other than ReadBack destroy their source, so a
 * caller must not use it afterwards.
 */
#include "media/capture/CameraRenderBase.h"

#include <algorithm>
#include <cmath>

#include "engine/codec/Picture.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"

namespace {

constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 4.0f;

}  // namespace

// Clearing the other callback type is what makes the newest request the only one. The scale goes
// back to 1 so that a value from an earlier scaled request can't leak into this one.
void CameraRenderBase::SetOnCaptureCallback(TextureCallback onCaptured, int width, int height) {
    _onCaptureCallback = std::move(onCaptured);
    _onCaptureCallbackRTex = nullptr;
    _targetWidth = width;
    _targetHeight = height;
    _scale = 1;
    _toCapture = true;
}

void CameraRenderBase::SetOnCaptureCallback(TextureCallback onCaptured, float scale) {
    // Must come before the scale is stored, because the overload called here resets _scale to 1.
    // The zero size means the camera's own size, which the scale then multiplies. A scale of 10 is
    // stored as 4, and 0 as 0.1.
    SetOnCaptureCallback(std::move(onCaptured), 0, 0);
    _scale = std::clamp(scale, kMinScale, kMaxScale);
}

void CameraRenderBase::SetOnCaptureCallback(RenderTextureCallback onCaptured, int width, int height) {
    _onCaptureCallbackRTex = std::move(onCaptured);
    _onCaptureCallback = nullptr;
    _targetWidth = width;
    _targetHeight = height;
    _scale = 1;
    _toCapture = true;
}

void CameraRenderBase::SetOnCaptureCallback(RenderTextureCallback onCaptured, float scale) {
    SetOnCaptureCallback(std::move(onCaptured), 0, 0);
    _scale = std::clamp(scale, kMinScale, kMaxScale);
}

// The callbacks are dropped before the destroy request, so HasRequest is false at once, whenever
// the engine actually removes the component.
void CameraRenderBase::Clear() {
    _onCaptureCallback = nullptr;
    _onCaptureCallbackRTex = nullptr;
    engine::Object::Destroy(this);
}

// Looks the camera up on first use and keeps it. While the reference is empty the lookup is
// repeated on each call, and the result is null if the object has no camera.
engine::Camera* CameraRenderBase::GetCamera() {
    if (!rCamera) rCamera = GetComponent<engine::Camera>();
    return rCamera.Get();
}

CameraRenderBase::Request CameraRenderBase::TakeRequest() {
    Request request{std::move(_onCaptureCallback), std::move(_onCaptureCallbackRTex), _targetWidth, _targetHeight,
                    _scale};
    // A moved-from std::function has an unspecified state, so both are emptied explicitly;
    // HasRequest depends on that. Size and scale can stay, since each setter overwrites them.
    _onCaptureCallback = nullptr;
    _onCaptureCallbackRTex = nullptr;
    _toCapture = false;
    return request;
}

// Applies two limits in turn, first the longest side and then the pixel count, since a picture can
// pass the first and still break the second. Sizes within both limits come back unchanged.
engine::Vector2Int CameraRenderBase::_SystemTextureLimit(int width, int height) {
    const int m = engine::PictureLimits::kMaxSide;
    if (width > m || height > m) {
        if (width == height) {
            width = height = m;
        } else if (width > height) {
            // The height is scaled before width is overwritten, because the factor needs the old
            // width. With a limit of 8000, 16000 x 4000 gives a factor of 0.5 and so 8000 x 2000.
            height = static_cast<int>(static_cast<float>(height) * (static_cast<float>(m) / width));
            width = m;
        } else {
            width = static_cast<int>(static_cast<float>(width) * (static_cast<float>(m) / height));
            height = m;
        }
    }
    // The engine also bounds a picture's pixel count; a picture beyond it could not be made at all.
    const double pixels = static_cast<double>(width) * height;
    if (pixels > static_cast<double>(engine::PictureLimits::kMaxPixels)) {
        // Both sides are multiplied by the factor, so the pixel count falls by its square, hence
        // the root. A picture with four times the allowed pixels gets 0.5 and is halved on each
        // side. The casts round down, towards the limit.
        const double shrink = std::sqrt(static_cast<double>(engine::PictureLimits::kMaxPixels) / pixels);
        width = static_cast<int>(width * shrink);
        height = static_cast<int>(height * shrink);
    }
    return {width, height};
}

// Finds the largest size of the wanted aspect that fits inside width x height, by shrinking one
// side and never growing the other. 1920 x 1080 fitted to 4:3 is too wide (1.78 against 1.33) and
// becomes 1440 x 1080. A zero in either divisor returns the size unfitted.
engine::Vector2 CameraRenderBase::_CalSizeWithAspectRatio(float width, float height, engine::Vector2 targetAspect) {
    if (targetAspect.y == 0 || height == 0) return {width, height};
    const float aspect = targetAspect.x / targetAspect.y;
    if (aspect == 1.0f) {
        const float side = std::min(width, height);
        return {side, side};
    }
    const float ratio = width / height;
    if (ratio > aspect) width = aspect * height;
    else if (ratio < aspect) height = width / aspect;
    return {width, height};
}

engine::Ref<engine::Texture2D> CameraRenderBase::_CutOutAndCropTexture(engine::RenderTexture* source,
                                                                       engine::Rect rectangle, engine::Vector2 aspect,
                                                                       bool fullScreen) {
    // The rectangle's size decides the crop even with fullScreen, which only changes where the
    // crop is centred.
    const engine::Vector2 fitted = _CalSizeWithAspectRatio(rectangle.width, rectangle.height, aspect);
    const int width = static_cast<int>(fitted.x), height = static_cast<int>(fitted.y);
    engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    // Positions count from the lower-left corner, so the area centred in the rectangle lies at the
    // rectangle's own y plus half the height left over.
    const int x = fullScreen ? (source->width() - width) / 2
                             : static_cast<int>(rectangle.x) + (static_cast<int>(rectangle.width) - width) / 2;
    // For a rectangle at y 100 and 400 high with a crop 300 high, this gives 100 + (400 - 300) / 2
    // = 150.
    const int y = fullScreen ? (source->height() - height) / 2
                             : static_cast<int>(rectangle.y) + (static_cast<int>(rectangle.height) - height) / 2;
    // ReadPixels reads from the active render texture, which is global state. The previous one is
    // restored so that rendering already under way keeps its target.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::active(source);
    texture->ReadPixels(engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                     static_cast<float>(height)),
                        0, 0, false);
    engine::RenderTexture::active(previous);
    texture->Apply();
    // Comes last because the pixels must have been read and the source must no longer be the
    // active target.
    if (_destroySourceOnConverted) engine::Object::DestroyImmediate(source);
    return texture;
}

engine::Ref<engine::RenderTexture> CameraRenderBase::_CutOutAndCropRenderTexture(engine::RenderTexture* source,
                                                                                 engine::Rect rectangle, int width,
                                                                                 int height, bool fullScreen) {
    // The output size serves here only as an aspect. For a 1920 x 1080 rectangle and a 500 x 500
    // output, the crop is 1080 x 1080 and the Blit below scales it down. This call also destroys
    // the source when _destroySourceOnConverted is set.
    engine::Ref<engine::Texture2D> cropped = _CutOutAndCropTexture(
        source, rectangle, {static_cast<float>(width), static_cast<float>(height)}, fullScreen);
    engine::Ref<engine::RenderTexture> output = engine::New<engine::RenderTexture>(width, height, 24);
    engine::Graphics::Blit(cropped.Get(), output.Get());
    // The intermediate crop is owned here and no longer needed once it has been copied to the
    // output.
    engine::Object::DestroyImmediate(cropped.Get());
    return output;
}

engine::Ref<engine::Texture2D> CameraRenderBase::ReadBack(engine::RenderTexture* source) {
    engine::Ref<engine::Texture2D> texture =
        engine::New<engine::Texture2D>(source->width(), source->height(), engine::TextureFormat::RGB24, false);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::active(source);
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())),
                        0, 0, false);
    engine::RenderTexture::active(previous);
    texture->Apply();
    return texture;
}

engine::Ref<engine::Texture2D> CameraRenderBase::_RenderTextureToTexture2D(engine::RenderTexture* source) {
    engine::Ref<engine::Texture2D> texture = ReadBack(source);
    if (_destroySourceOnConverted) engine::Object::DestroyImmediate(source);
    return texture;
}

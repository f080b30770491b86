#pragma once

#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/core/Behaviour.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/PixelProjection.h"
#include "engine/render/Ray.h"
#include "engine/render/SortedDrawList.h"
#include "engine/graphics/RenderTexture.h"

namespace engine {

class ImageEffect;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Draws the renderers and canvases it sees into its target texture, or into the screen's target
// when it has none, then runs its image effects.
class Camera : public Behaviour {
public:
    // Other parts of the engine (canvases) hand a camera what it should draw of theirs.
    using DrawSource = std::function<void(Camera& camera, const PixelProjection& projection,
                                          SortedDrawList& out)>;
    static int AddDrawSource(DrawSource source);
    static void RemoveDrawSource(int id);

    float depth() const { return m_Depth; }
    void depth(float value) { m_Depth = value; }
    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void clearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color backgroundColor() const { return m_BackgroundColor; }
    void backgroundColor(Color color) { m_BackgroundColor = color; }
    // Layers it draws, one bit per layer.
    int cullingMask() const { return m_CullingMask; }
    void cullingMask(int mask) { m_CullingMask = mask; }
    bool orthographic() const { return m_Orthographic; }
    void orthographic(bool value) { m_Orthographic = value; }
    float orthographicSize() const { return m_OrthographicSize; }
    void orthographicSize(float value) { m_OrthographicSize = value; }
    float fieldOfView() const { return m_FieldOfView; }
    void fieldOfView(float value) { m_FieldOfView = value; }
    float nearClipPlane() const { return m_Near; }
    void nearClipPlane(float value) { m_Near = value; }
    float farClipPlane() const { return m_Far; }
    void farClipPlane(float value) { m_Far = value; }
    // The viewport as fractions of the target.
    Rect rect() const { return m_Rect; }
    void rect(Rect value) { m_Rect = value; }
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;
    RenderTexture* targetTexture() const { return m_TargetTexture.Get(); }
    void targetTexture(RenderTexture* texture) { m_TargetTexture = texture; }

    PixelProjection Projection() const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

    void Render();
    // What the camera would draw into the screen this frame, sorted and clipped to its viewport,
    // without drawing it: the screen compositor draws it with the overlay, and only where it
    // changed. Valid until the camera gathers or renders again.
    const std::vector<DrawCommand*>& GatherForScreen();
    // Whether image effects run over what it draws.
    bool HasImageEffects() const;
    // Every row a pixel centre of the viewport (in target pixels) lies in.
    static RasterRows ViewportRows(const Rect& viewport);
    // Paints those rows of the viewport with the background, when the camera clears.
    void ClearViewport(const RasterTarget& pixels, const Rect& viewport, RasterRows rows) const;

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    static std::vector<Camera*> allCameras();
    // The same without a copy, in the order they were enabled.
    static const std::vector<Camera*>& Enabled();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // The camera rendering right now, or null.
    static Camera* current();

    // The size of what the camera draws into, in pixels.
    Vector2 TargetSize() const;
    // Whether it paints every pixel of its target with its background before drawing.
    bool ClearsWholeTarget() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::vector<DrawCommand*>& Gather(const PixelProjection& projection);
    void Draw(RenderTexture* target);

    float m_Depth = 0;
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    Color m_BackgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    int m_CullingMask = -1;
    bool m_Orthographic = true;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_Near = 0.3f;
    float m_Far = 1000;
    Rect m_Rect{0, 0, 1, 1};
    Ref<RenderTexture> m_TargetTexture;
    // The last frame's commands, kept so that the next frame reuses their storage.
    SortedDrawList m_Draws;
    std::vector<DrawCommand*> m_Sorted;
    // What the last frame left in the camera's own target texture.
    FrameMemory m_Drawn;
    std::vector<ImageEffect*> m_Effects;
};

}  // namespace engine

#pragma once

#include <string>

#include "camera/filters/CameraFilterBase.h"
#include "camera/filters/FilterKind.h"
#include "engine/Object.h"

namespace engine {
class Material;
class Shader;
class Texture2D;
}  // namespace engine

// A filter that draws the camera image through its kind's kernel. When it starts it finds the
// shader, copies the values its kind reads into a material of its own and loads its picture; every
// frame it writes the frame time ("_TimeX", the engine's scaled time, so a fixed clock gives fixed
// pixels) and, for live kinds, the enabled slots. A missing shader or picture shows the plain image.
class ShaderCameraFilter : public CameraFilterBase {
public:
    explicit ShaderCameraFilter(const FilterKind& kind) : m_Kind(kind) {}

    const FilterKind& Kind() const { return m_Kind; }
    engine::Material* FilterMaterial() const { return m_Material.Get(); }

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    // Drops the picture, unloads the pictures nothing uses any more, then removes the filter.
    void RemoveEffect() override;

protected:
    void StartFilter() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplySlots(bool enabledOnly);
    void DropPicture();

    const FilterKind& m_Kind;
    engine::Shader* m_Shader = nullptr;
    engine::Ref<engine::Material> m_Material;
    engine::Ref<engine::Texture2D> m_Picture;
    std::string m_PictureName;
};

// One component type per kind, so the effect table can look for "a filter of this kind".
template <const FilterKind& K>
class KindFilter final : public ShaderCameraFilter {
public:
    KindFilter() : ShaderCameraFilter(K) {}
};

/*
 * Draws the camera image through one kernel, using a material built on the first drawn frame
 * rather than at start. StartFilter supplies the shader and picture that OnRenderImage needs.
 * OnDisable ends the material, while the picture stays until RemoveEffect or OnDestroy.
 */
#include "camera/filters/ShaderCameraFilter.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/PictureResources.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

void ShaderCameraFilter::StartFilter() {
    m_Shader = engine::Shader::Find(m_Kind.shader);
    if (!m_Shader) {
        engine::Debug::LogWarning("[ShaderCameraFilter] no shader " + std::string(m_Kind.shader) + "; the image passes unchanged");
        return;
    }
    if (m_Kind.usesPicture) {
        m_PictureName = textureFileName.empty() ? std::string(m_Kind.defaultPicture) : textureFileName;
        m_Picture = engine::PictureResources::Load(m_PictureName);
        // An empty name tells DropPicture there is no load to release, so a failed load clears it.
        if (!m_Picture) m_PictureName.clear();
    }
}

void ShaderCameraFilter::ApplySlots(bool enabledOnly) {
    for (int slot = 1; slot <= 5; ++slot) {
        const std::string_view name = m_Kind.values[static_cast<std::size_t>(slot - 1)];
        // Slots count from 1 and names from 0, so slot 5 reads values[4].
        if (name.empty() || (enabledOnly && !SlotEnabled(slot))) continue;
        m_Material->SetFloat(name, SlotValue(slot));
    }
}

void ShaderCameraFilter::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    EnsureStarted();
    if (!m_Shader) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    if (!m_Material) {
        m_Material = engine::New<engine::Material>(m_Shader);
        m_Material->Name(std::string(m_Kind.name));
        // A new material takes every named slot, enabled or not; kinds that aren't live keep these
        // values until OnDisable.
        ApplySlots(false);
    } else if (m_Kind.live) {
        ApplySlots(true);
    }
    if (m_Kind.usesPicture) {
        // Without its picture a particle kernel draws the plain image.
        m_Material->SetTexture("_ParticleTex", m_Picture.Get());
    }
    // Wrapped while still a double: 90000 s becomes 3600, and float steps stay within 1/128 s.
    m_Material->SetFloat("_TimeX", static_cast<float>(std::fmod(engine::Time::timeAsDouble(), 86400.0)));
    engine::Graphics::Blit(source, destination, m_Material.Get());
}

void ShaderCameraFilter::DropPicture() {
    if (m_PictureName.empty()) return;
    engine::PictureResources::Release(m_PictureName);
    m_PictureName.clear();
    m_Picture.Reset();
}

void ShaderCameraFilter::RemoveEffect() {
    DropPicture();
    // Comes after DropPicture, so this filter's own hold doesn't keep its picture loaded.
    engine::PictureResources::UnloadUnused();
    CameraFilterBase::RemoveEffect();
}

void ShaderCameraFilter::OnDisable() {
    if (m_Material) engine::Object::DestroyImmediate(m_Material.Get());
    m_Material.Reset();
}

// Does nothing after RemoveEffect, which already emptied the name.
void ShaderCameraFilter::OnDestroy() { DropPicture(); }

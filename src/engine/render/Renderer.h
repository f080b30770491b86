#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Material.h"
#include "engine/render/DrawBuffer.h"
#include "engine/render/PixelProjection.h"

namespace engine {

// Something a camera draws in the world: sprites and lines. Cameras draw renderers of the
// layers in their culling mask, by sorting layer, then order in layer, then far before near.
class Renderer : public Behaviour {
public:
    int sortingLayerID() const { return m_SortingLayer; }
    void sortingLayerID(int layer) { m_SortingLayer = layer; }
    int sortingOrder() const { return m_SortingOrder; }
    void sortingOrder(int order) { m_SortingOrder = order; }
    // The material it draws with; its main texture is what a line without its own texture shows.
    Material* material() const { return m_Material.Get(); }
    void material(Material* material) { m_Material = material; }

    // Appends its commands in the projection's pixels.
    virtual void BuildCommands(const PixelProjection& projection, DrawBuffer& out) const = 0;

    // The enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
    Ref<Material> m_Material;
};

}  // namespace engine

/*
 * Keeps one process-wide list of enabled renderers: enabling appends, disabling removes every
 * entry of that renderer and leaves the others in order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Active() { return Registry(); }

void Renderer::OnEnable() { Registry().push_back(this); }

void Renderer::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine

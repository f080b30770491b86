#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RenderTexture;

// A post-processing step on a camera's object. After the camera has drawn, each enabled effect
// on it is called in component order with what the one before produced; the last writes the
// camera's target.
class ImageEffect : public Behaviour {
public:
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
    // An effect with nothing to do this frame (its picture would pass unchanged) says so, and the
    // camera leaves it out: without any other effect it then draws straight into its target.
    virtual bool PassesThrough() const { return false; }
};

}  // namespace engine

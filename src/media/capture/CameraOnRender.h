#pragma once

#include "media/capture/CameraRenderBase.h"

// The capture hook that takes the camera's picture while the camera renders for the screen.
class CameraOnRender : public CameraRenderBase {
public:
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    bool PassesThrough() const override { return !HasRequest(); }
};

#pragma once

#include "media/capture/CameraRenderBase.h"

// The capture hook that renders its camera once, off screen at the screen's size, when a capture
// is asked for, with multisampling of its own level (or the screen's, when that is higher).
class CameraOnUpdateRender : public CameraRenderBase {
public:
    int m_AntiAliasingLevel = 4;

    // Clamped to 1..8 and raised to 1, 2, 4 or 8 (3 and 5 give 4; 6 and 7 give 8).
    static int MappedAntiAliasingLevel(int level);
    // The level a capture renders with: the mapped level when the screen's is lower, else the screen's.
    int RenderAntiAliasingLevel() const;

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    bool PassesThrough() const override { return true; }

protected:
    void LateUpdate() override { OnUpdateRender(); }

private:
    void OnUpdateRender();
};

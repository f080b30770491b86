#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// The single top-most canvas of a screen: transient dialogs, toasts and masks are parented to it
// and laid out in its reference units.
class DTopCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> topCanvas;
    engine::Ref<engine::RectTransform> rectTransform;

    // The stored top canvas, else the first live one in the loaded scenes (then stored); null
    // when the screen has none.
    static DTopCanvas* Instance();

    float ScaleX() const;
    float ScaleY() const;
    // For the stretched root of a screen-space canvas: its width and height in reference units.
    float SizeDeltaX() const;
    float SizeDeltaY() const;
    float X() const;
    float Y() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<DTopCanvas> _instance;
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "imaging/cutout/ImageEffect.h"

// The shape cut-out demonstration: each flag set on the object runs its operation once in the
// next frame and clears itself. One instance lives across scene changes; later ones remove
// themselves.
class ImageEffects : public engine::Behaviour {
public:
    static inline engine::Ref<ImageEffects> instance;

    // The object showing imageOne's shared material; it is stretched to the picture's proportions.
    engine::Ref<engine::GameObject> testObject;
    engine::Ref<engine::Texture2D> testCutout;
    ImageEffect imageOne;
    bool compress = false;
    int compressTo = 0;
    bool toImage = false;
    bool toCircle = false;
    bool toSquare = false;
    bool toEllipse = false;
    bool toCutout = false;
    std::string fileName;
    bool save = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void FitTestObject();
};

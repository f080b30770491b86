#pragma once

#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"

// Reduces a picture and cuts shapes out of it; outside the shape pixels become transparent. The
// showing forms put their result on the shared material as its main texture, the Grab forms
// return it. Results are new plain textures owned by the caller; neither form releases anything.
// A missing source (or mask) gives no result.
class ImageEffect {
public:
    // The shared material of the mesh the results are shown on.
    engine::Ref<engine::Material> sourceMesh;
    engine::Ref<engine::Texture2D> sourceTex;

    // A constrain of 0 or less, or above the source's longer side, is refused (logged, null).
    void CondenceTexture(int constrain);
    engine::Ref<engine::Texture2D> GrabCondenceTexture(int constrain);
    void ToCircle();
    void ToCircle(int constrain);
    engine::Ref<engine::Texture2D> GrabToCircle();
    engine::Ref<engine::Texture2D> GrabToCircle(int constrain);
    void ToSquare();
    void ToSquare(int constrain);
    engine::Ref<engine::Texture2D> GrabToSquare();
    engine::Ref<engine::Texture2D> GrabToSquare(int constrain);
    void ToEllipse();
    void ToEllipse(int constrain);
    engine::Ref<engine::Texture2D> GrabToEllipse();
    engine::Ref<engine::Texture2D> GrabToEllipse(int constrain);
    // Keeps the pixels where the mask, stretched over the largest centred region of its ratio, is
    // opaque white.
    void CustomCutout(engine::Texture2D* cutout);
    void CustomCutout(engine::Texture2D* cutout, int constrain);
    engine::Ref<engine::Texture2D> GrabCustomCutout(engine::Texture2D* cutout);
    engine::Ref<engine::Texture2D> GrabCustomCutout(engine::Texture2D* cutout, int constrain);

    void set(engine::Texture2D* tex);
    // Writes tex as PNG to fileName + ".png" in the app's data folder; false (logged) on failure.
    bool saveFile(const std::string& fileName, engine::Texture2D* tex);

private:
    static engine::Ref<engine::Texture2D> Condence(engine::Texture2D* source, int constrain);
    static engine::Ref<engine::Texture2D> Square(engine::Texture2D* source, bool circle);
    static engine::Ref<engine::Texture2D> Ellipse(engine::Texture2D* source);
    static engine::Ref<engine::Texture2D> Cutout(engine::Texture2D* source, engine::Texture2D* mask);
    // The reduction of sourceTex, kept alive only for the shape made from it.
    engine::Ref<engine::Texture2D> Reduced(int constrain);
    void Show(engine::Ref<engine::Texture2D> result);
};

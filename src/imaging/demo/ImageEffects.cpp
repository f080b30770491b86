/*
 * Turns flags set on the object into one-shot picture operations on imageOne, then rescales the
 * test object to match. Update runs the pending operations in a fixed order and saves last, so
 * flags set together act as a chain that ends in the save.
 */
#include "imaging/demo/ImageEffects.h"

#include <functional>
#include <utility>

void ImageEffects::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ImageEffects::FitTestObject() {
    engine::Texture* shown = imageOne.sourceMesh ? imageOne.sourceMesh->mainTexture() : nullptr;
    if (!testObject || !shown || shown->height() == 0) return;
    // A picture of 400 by 200 gives an x scale of 2; the zero-height test above prevents a
    // division by zero.
    testObject->transform()->localScale(
        {static_cast<float>(shown->width()) / static_cast<float>(shown->height()), 1, 1});
}

void ImageEffects::Update() {
    const std::pair<bool*, std::function<void()>> steps[] = {
        {&toImage, [this] { imageOne.set(imageOne.sourceTex.Get()); }},
        {&compress, [this] { imageOne.CondenceTexture(compressTo); }},
        {&toCircle, [this] { imageOne.ToCircle(); }},
        {&toSquare, [this] { imageOne.ToSquare(); }},
        {&toEllipse, [this] { imageOne.ToEllipse(); }},
        {&toCutout, [this] { imageOne.CustomCutout(testCutout.Get()); }},
    };
    for (const auto& [flag, step] : steps) {
        if (!*flag) continue;
        *flag = false;
        // The flag is already down, so a step that sets it again runs once more in the next frame.
        step();
        FitTestObject();
    }
    if (save) {
        save = false;
        engine::Texture* shown = imageOne.sourceMesh ? imageOne.sourceMesh->mainTexture() : nullptr;
        imageOne.saveFile(fileName, dynamic_cast<engine::Texture2D*>(shown));
    }
}

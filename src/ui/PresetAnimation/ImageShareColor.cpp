/*
 * Keeps an image in at most one of the two sets, so the swap never writes both a visible and a
 * hidden alpha to it in one step. Moving an image leaves its colour alone until that next step.
 */
#include "ui/PresetAnimation/ImageShareColor.h"

#include <algorithm>

namespace {

using Images = std::vector<engine::Ref<engine::Image>>;

void Move(engine::Image* image, Images& into, Images& from) {
    if (!image) return;
    const engine::Ref<engine::Image> ref(image);
    if (std::find(into.begin(), into.end(), ref) == into.end()) into.push_back(ref);
    std::erase(from, ref);
}

}  // namespace

void PresetAnimation::ImageShareColor::AddToSet1(engine::Image* image) { Move(image, material1_Images, material2_Images); }

void PresetAnimation::ImageShareColor::AddToSet2(engine::Image* image) { Move(image, material2_Images, material1_Images); }

void PresetAnimation::ImageShareColor::Remove(engine::Image* image) {
    if (!image) return;
    // The swap may have left the image at alpha 0, and nothing will repaint it once it is out of
    // the sets.
    image->color(engine::Color::white());
    const engine::Ref<engine::Image> ref(image);
    std::erase(material1_Images, ref);
    std::erase(material2_Images, ref);
}

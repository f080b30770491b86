/*
 * Holds one list of labels for the whole program, changed by Start and Stop and painted by _Step.
 * The swap passes in the index and alpha, so all labels turn together, each cycling through its
 * own number of strings.
 */
#include "ui/PresetAnimation/TextToggle.h"

#include <algorithm>

using Toggle = PresetAnimation::TextToggle;

namespace {

std::vector<Toggle::Sample>::iterator Find(engine::Text* text) {
    return std::find_if(Toggle::samples.begin(), Toggle::samples.end(),
                        [text](const Toggle::Sample& s) { return s.textContentObject.Get() == text; });
}

}  // namespace

void Toggle::Start(engine::Text* text, const std::string& textA, const std::string& textB) { Start(text, {textA, textB}); }

void Toggle::Start(engine::Text* text, const std::vector<std::string>& textS) {
    if (!text) return;
    const auto found = Find(text);
    if (found != samples.end()) *found = Sample{text, textS};
    else samples.push_back(Sample{text, textS});
}

void Toggle::Stop(engine::Text* text, const std::string* textA) {
    if (!text) return;
    const auto found = Find(text);
    if (found == samples.end()) return;
    if (textA) text->text(*textA);
    // The label may be stopped in mid-fade, and no later step would restore its alpha.
    text->color(engine::Color::white());
    samples.erase(found);
}

void Toggle::_Step(int textIndex, float alpha) {
    for (const Sample& sample : samples) {
        // The empty check also guards the remainder below against division by zero.
        if (!sample.textContentObject || sample.textS.empty()) continue;
        // With two strings, index 4 shows the first and 5 the second. The index must not be
        // negative, since it is converted to unsigned here.
        sample.textContentObject->text(sample.textS[textIndex % sample.textS.size()]);
        sample.textContentObject->color({1, 1, 1, alpha});
    }
}

#pragma once

#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"

// Shared steps of the components that size and place UI objects by fractions of the screen.
namespace ScreenRate {

// Screen pixels per canvas unit: the given canvas rectangle's scale, else the top canvas's,
// else (1, 1).
engine::Vector2 Scale(const engine::RectTransform* canvasRectT);

// The screen's size in canvas units times the fill rates; square 1 takes the smaller of the two,
// any other non-zero value the larger.
engine::Vector2 Fill(float rateX, float rateY, int square, engine::Vector2 scale);

// The size delta first seen, kept in `recorded` (zero means not yet recorded).
void RecordDefault(engine::Vector2& recorded, const engine::RectTransform* rect);

}  // namespace ScreenRate

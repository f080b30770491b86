/*
 * Restarts the animation on each enable; the empty OnDisable replaces the base one.
 */
#include "ui/DSelfAnimation.h"

void DSelfAnimation::OnEnable() { StartAnimation(); }

void DSelfAnimation::OnDisable() {}

#pragma once

#include "engine/core/Component.h"

namespace Nimbo::Vellic::Logic {

// The animator flag that shows a tool or a content as chosen.
void SetRunScale(engine::Component* selected, bool on);

}  // namespace Nimbo::Vellic::Logic

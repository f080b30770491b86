#pragma once

#include <string>

#include "app/cover/CoverStyle.h"

class StartGreetingCover;
namespace engine {
class Transform;
}

// Builds a start cover stretched over parent, with the preset texts and the style's values; the
// cover registers itself once its fields are set.
StartGreetingCover* BuildStartGreetingCover(engine::Transform* parent, const CoverStyle& style,
                                            const std::string& title, const std::string& subtitle,
                                            const std::string& studio);

#pragma once

// "DesignToolbar": the design toolbar on a screen of its own, as the GIF library opens it, with a
// playing GIF on its item layer to edit and record.
namespace DesignToolbarScene {

inline constexpr const char* kSceneName = "DesignToolbar";

void Register();

}  // namespace DesignToolbarScene

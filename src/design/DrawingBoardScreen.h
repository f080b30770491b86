#pragma once

// The drawing board's own screen: the drawing camera, the drawing area, the pages, the magnifier
// camera and the wrapper that opens the board on it.
namespace DrawingBoardScreen {

constexpr const char* kSceneName = "DrawingBoard";

void Register();
void Build();

}  // namespace DrawingBoardScreen

#pragma once

// The drawing kit's templates, built by code: the board "DrawToolManager_Prefab" (pencil, brush,
// fill and stamp tools with eight colours each, three thicknesses, cursor, magnifier view, undo,
// redo, pages, colour picker; the back key closes it as its close button does), the stroke, drip
// and stamp templates, and the pages: the blank "FreeArea" and two colouring pages whose parts are
// sprites with polygon colliders.
namespace DrawingKitTemplates {

constexpr const char* kLine = "Prefabs/DrawLine";
constexpr const char* kPaintLine = "Prefabs/DrawPaintLine";
constexpr const char* kStamp = "Prefabs/DrawStamp";
constexpr const char* kFreeArea = "Prefabs/FreeArea";
constexpr const char* kFlowerPage = "Prefabs/ColoringFlower";
constexpr const char* kHousePage = "Prefabs/ColoringHouse";
// The magnifier's camera draws into this picture; the board's magnifier view shows it.
constexpr const char* kMagnifierCamera = "MagnifierCamera";

void Register();
// The page templates alone (Register includes them).
void RegisterPages();

}  // namespace DrawingKitTemplates

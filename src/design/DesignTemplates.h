#pragma once

// Registers the design editor's templates under "Prefabs/"; the app calls it once at start-up,
// after the UI toolkit's.
namespace DesignTemplates {

void RegisterAll();

}  // namespace DesignTemplates

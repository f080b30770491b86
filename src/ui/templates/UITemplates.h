#pragma once

// Registers the toolkit's templates under their "Prefabs/" paths, and a bare UI root under every
// other catalogued path that has no template yet. Start-up and tests call it once.
class UITemplates {
public:
    UITemplates() = delete;
    static void RegisterAll();
};

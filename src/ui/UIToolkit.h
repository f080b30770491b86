#pragma once

// The toolkit's start-up: its templates under their "Prefabs/" paths (and bare roots for the
// catalogued templates still to come), the relabelling that follows a language change, the
// configuration manager's daily announcement, and the on-screen log console that DebugManager makes
// on demand. The app and tests call it once.
class UIToolkit {
public:
    UIToolkit() = delete;
    static void Initialize();
};

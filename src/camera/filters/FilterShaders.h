#pragma once

// Registers the filter kernels as shaders ("Lumora/Filters/..." and "Lumora/ChromaKey") and the
// material "Materials/ChromaKey" over the keying kernel. Called once at start-up; calling it again
// changes nothing.
class FilterShaders {
public:
    static void Register();

    static constexpr const char* kChromaKeyMaterial = "Materials/ChromaKey";
};

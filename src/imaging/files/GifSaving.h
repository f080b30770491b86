#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Texture2D.h"

// The textures-to-GIF converter as FilePathName sees it. The converter belongs to the GIF engine,
// a layer above the file helpers, so the engine installs it once at start-up
// (LoopkitTexturesToGIF::InstallGifSaving); without it FilePathName refuses to save GIFs.
struct GifSaving {
    // How pictures of another size are fitted to the GIF; the converter names it as its own.
    enum class ResolutionHandle { Resize = 0, ResizeKeepRatio = 1 };
    // Worker id and the written file's path; called once, on the main thread, when it is complete.
    using OnFileSaved = std::function<void(int workerId, const std::string& filePath)>;
    // Worker id and progress 0..1, on the main thread.
    using OnFileSaveProgress = std::function<void(int workerId, float progress)>;

    // Starts writing the textures as a GIF at fps frames per second; the converter is not cleared
    // afterwards and destroys none of the textures. Returns at once the path the file will have.
    using Converter = std::function<std::string(std::vector<engine::Ref<engine::Texture2D>> textures, int width,
                                                int height, int fps, int loop, int quality, OnFileSaved onFileSaved,
                                                OnFileSaveProgress onFileSaveProgress,
                                                ResolutionHandle resolutionHandle)>;
    static inline Converter converter;
};

#pragma once

#include <functional>
#include <string>

#include "engine/graphics/Texture2D.h"

// The GIF engine as the gallery sees it. The engine is a layer above media, so it installs these
// at start-up (LoopkitGalleryLink::Install); without them no job runs and GIF rows keep their icon.
// Every call and every answer is on the main thread.
struct GalleryGifJobs {
    using ProgressHandler = std::function<void(int workerId, float progress)>;
    // The first frame, valid during the call only, or null when the GIF did not decode.
    using FirstFrameHandler = std::function<void(engine::Texture2D* frame)>;

    // Whether a recorder or a textures-to-GIF converter is registered under the job name (a GIF's
    // file name without ".gif", ending in "_Temp").
    static inline std::function<bool(const std::string& jobName)> isRunning;
    // Adds the handler to that job's save progress; an id for unsubscribe, 0 when no job runs.
    static inline std::function<int(const std::string& jobName, ProgressHandler handler)> subscribe;
    // Removes a subscription; nothing when the job has ended meanwhile.
    static inline std::function<void(const std::string& jobName, int id)> unsubscribe;
    // Decodes the GIF's first frame off the main thread and answers later on the main thread.
    static inline std::function<void(const std::string& gifPath, FirstFrameHandler onFrame)> firstFrame;

    static bool IsRunning(const std::string& jobName) { return isRunning && isRunning(jobName); }
};

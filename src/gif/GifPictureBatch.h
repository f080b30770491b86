#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "gif/Frame.h"
#include "gif/GifEncodeJob.h"
#include "gif/ImageRotator.h"

// Pictures on their way into an encode job, handed over in the order they were read. A picture
// fitted to the GIF's size still has to be turned into a Frame: the turns of every picture waiting
// run side by side on the engine's pool when the batch is handed over, so reading a hundred
// pictures costs the main thread about a tenth of turning them one by one (and the new frames'
// memory is faulted in on many cores).
class GifPictureBatch {
public:
    GifPictureBatch(GifEncodeJob& job, ImageRotator::Rotation rotation) : m_Job(job), m_Rotation(rotation) {}

    // Main thread, in reading order. A fitted picture is read when the batch is handed over, so it
    // must stay as it is until then.
    void AddPicture(engine::Ref<engine::Texture2D> fitted);
    // Handed over at once, so the job encodes the file's head while the next pictures are read.
    void AddLeadingPicture(engine::Ref<engine::Texture2D> fitted, bool playsLater);
    void AddEncodedPicture(std::shared_ptr<GifEncodedPicture> encoded);

    // As many pictures wait as the pool and the main thread turn in one go.
    bool Full() const;
    // Turns the waiting pictures and gives everything waiting to the job, in order.
    void HandOver();

private:
    struct Waiting {
        engine::Ref<engine::Texture2D> fitted;
        std::shared_ptr<GifEncodedPicture> encoded;
        bool leading = false;
        bool playsLater = false;
    };

    GifEncodeJob& m_Job;
    ImageRotator::Rotation m_Rotation;
    std::vector<Waiting> m_Waiting;
};

#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "gif/LoopkitEncoder.h"

// One picture's blocks, as a frame after the file's first, encoded before the job that writes them
// was opened (a recorder encodes each capture while it records). The thread that encodes it sets it
// once; a job's worker waits for it.
class GifEncodedPicture {
public:
    using Stream = LoopkitEncoder::Stream;

    // Null: the picture could not be encoded, and a file using it is not written.
    void Set(std::shared_ptr<const Stream> blocks);
    // Blocks until Set has run.
    std::shared_ptr<const Stream> Wait() const;
    // Unset again, for its maker to encode another picture into it; only while no one else holds it.
    void Reset();

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Done;
    bool m_Set = false;
    std::shared_ptr<const Stream> m_Blocks;
};

/*
 * Queues pictures and passes them to the encode job in reading order. Fitted pictures are turned
 * in parallel into a frame list indexed like the queue; a sequential pass then moves frames and
 * already encoded pictures to the job, so the order in which the threads finish does not matter.
 */
#include "gif/GifPictureBatch.h"

#include "engine/core/ThreadPool.h"

void GifPictureBatch::AddPicture(engine::Ref<engine::Texture2D> fitted) {
    m_Waiting.push_back({std::move(fitted), nullptr});
}

void GifPictureBatch::AddLeadingPicture(engine::Ref<engine::Texture2D> fitted, bool playsLater) {
    m_Waiting.push_back({std::move(fitted), nullptr, true, playsLater});
    HandOver();
}

void GifPictureBatch::AddEncodedPicture(std::shared_ptr<GifEncodedPicture> encoded) {
    m_Waiting.push_back({nullptr, std::move(encoded)});
}

// The comparison is strict: with 7 pool threads it turns true at the 8th picture.
bool GifPictureBatch::Full() const {
    return static_cast<int>(m_Waiting.size()) > engine::ThreadPool::Shared().threadCount();
}

void GifPictureBatch::HandOver() {
    if (m_Waiting.empty()) return;
    std::vector<Frame> frames(m_Waiting.size());
    engine::ThreadPool::Shared().ParallelFor(0, static_cast<int>(m_Waiting.size()), [&](int i) {
        const engine::Texture2D* fitted = m_Waiting[static_cast<std::size_t>(i)].fitted.Get();
        // An encoded entry has no texture; its frame stays empty and is not used below.
        if (fitted)
            ImageRotator::TurnInto(fitted->Pixels(), fitted->width(), fitted->height(), m_Rotation,
                                   frames[static_cast<std::size_t>(i)]);
    });
    for (std::size_t i = 0; i < m_Waiting.size(); ++i) {
        Waiting& waiting = m_Waiting[i];
        if (waiting.encoded) m_Job.AddEncodedPicture(std::move(waiting.encoded));
        else if (waiting.leading) m_Job.AddLeadingPicture(std::move(frames[i]), waiting.playsLater);
        else m_Job.AddPicture(std::move(frames[i]));
    }
    m_Waiting.clear();
}

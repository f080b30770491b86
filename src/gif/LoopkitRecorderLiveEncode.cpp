#include "gif/LoopkitRecorderLiveEncode.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "gif/LoopkitEncoderScratch.h"
#include "gif/ThreadPriority.h"

// A capture handed to the encode threads. The main thread fills a free one, an encode thread frees
// it once done; its copy keeps its memory from capture to capture.
struct LoopkitRecorderLiveEncode::Job {
    std::vector<engine::Color32> rect;
    Look look;
    Piece piece;
    // From the moment the main thread takes it until an encode thread is done with it.
    bool busy = false;
    Job* next = nullptr;
    // While queued or encoding: the recorder may be gone by then.
    std::shared_ptr<Jobs> owner;
};

struct LoopkitRecorderLiveEncode::Jobs {
    std::array<Job, kMaxWaiting> jobs;
    // The size of the last picture's blocks: a stream with less room is given a little more before
    // it is encoded into, so that it is made once at a size that fits, and then holds the pictures
    // of a scene that changes little.
    std::atomic<std::size_t> lastBlocksSize{0};
};

// Threads of their own below normal priority, shared by every recorder: the engine's pool draws the
// frames being recorded and must not wait behind encodes, and under load the screen comes first
// (captures that wait too long are left to the save). Jobs queue oldest first through their own
// links, so handing one over allocates nothing; each thread keeps the memory it encodes in.
class LoopkitRecorderLiveEncode::EncodeThreads {
public:
    static EncodeThreads& Instance() {
        static EncodeThreads threads;
        return threads;
    }

    ~EncodeThreads() {
        {
            std::lock_guard lock(mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads) thread.join();
        // What never got encoded lets its recorder's jobs go.
        for (Job* job = m_Head; job;) {
            Job* next = job->next;
            job->piece = {};
            std::shared_ptr<Jobs> owner = std::move(job->owner);
            job = next;
        }
    }

    // Guards every job's busy flag, link, owner and piece (the main thread fills a job it has taken
    // without it), and the queue.
    std::mutex mutex;

    void Queue(Job& job, std::shared_ptr<Jobs> owner) {
        {
            std::lock_guard lock(mutex);
            job.owner = std::move(owner);
            job.next = nullptr;
            (m_Tail ? m_Tail->next : m_Head) = &job;
            m_Tail = &job;
        }
        // Woken after the unlock, so that the thread does not wake only to wait for the mutex.
        m_Wake.notify_one();
    }

    // Under mutex: a job (queued or encoding) holds the piece.
    static bool Holds(const Jobs& jobs, const Piece& piece) {
        return std::any_of(jobs.jobs.begin(), jobs.jobs.end(),
                           [&](const Job& job) { return job.busy && job.piece.encoded == piece.encoded; });
    }

private:
    EncodeThreads() {
        for (int i = 0; i < kThreads; ++i) m_Threads.emplace_back([this] { Run(); });
    }

    void Run() {
        ApplyThreadPriority(ThreadPriority::BelowNormal);
        LoopkitEncoderScratch scratch;
        Frame turned;
        std::unique_lock lock(mutex);
        while (true) {
            m_Wake.wait(lock, [this] { return m_Stop || m_Head; });
            if (m_Stop) return;
            Job& job = *m_Head;
            m_Head = job.next;
            if (!m_Head) m_Tail = nullptr;
            // Held by the job alone, its capture was dropped (or its recorder went): not encoded.
            const bool wanted = job.piece.encoded.use_count() > 1;
            lock.unlock();
            if (wanted) Encode(job, scratch, turned);
            lock.lock();
            job.piece = {};
            job.busy = false;
            std::shared_ptr<Jobs> owner = std::move(job.owner);
            lock.unlock();
            // May end the recorder's jobs, this one with them.
            owner.reset();
            lock.lock();
        }
    }

    static void Encode(Job& job, LoopkitEncoderScratch& scratch, Frame& turned) {
        const Look& look = job.look;
        // An unturned capture is encoded from its copy as it stands.
        const bool unturned = look.rotation == ImageRotator::Rotation::None;
        if (unturned) {
            std::swap(turned.Data, job.rect);
            turned.Width = look.width;
            turned.Height = look.height;
        } else {
            ImageRotator::TurnInto(job.rect, look.width, look.height, look.rotation, turned);
        }
        LoopkitEncoder::Stream& blocks = *job.piece.blocks;
        blocks.clear();
        const std::size_t last = job.owner->lastBlocksSize.load(std::memory_order_relaxed);
        if (blocks.capacity() < last) blocks.reserve(last + last / 4);
        const bool encoded = GifEncodeJob::EncodePicture(turned, look.settings, false, scratch, job.piece.blocks);
        if (encoded) job.owner->lastBlocksSize.store(blocks.size(), std::memory_order_relaxed);
        if (unturned) std::swap(turned.Data, job.rect);
        job.piece.encoded->Set(encoded ? job.piece.blocks : nullptr);
    }

    std::condition_variable m_Wake;
    Job* m_Head = nullptr;
    Job* m_Tail = nullptr;
    bool m_Stop = false;
    std::vector<std::thread> m_Threads;
};

LoopkitRecorderLiveEncode::Look LoopkitRecorderLiveEncode::Look::Of(int x, int y, int width, int height,
                                                                    ImageRotator::Rotation rotation,
                                                                    const GifEncodeSettings& saveSettings) {
    return {x, y, width, height, rotation, GifEncodeJob::EncodedPictureSettings(saveSettings)};
}

LoopkitRecorderLiveEncode::LoopkitRecorderLiveEncode() : m_Jobs(std::make_shared<Jobs>()) {
    // Drops outrun captures only while captures are left to the save.
    m_Spare.reserve(kMaxWaiting);
    s_Encoders.push_back(this);
}

LoopkitRecorderLiveEncode::~LoopkitRecorderLiveEncode() {
    s_Encoders.erase(std::remove(s_Encoders.begin(), s_Encoders.end(), this), s_Encoders.end());
}

void LoopkitRecorderLiveEncode::Capture(engine::RenderTexture* texture, const Look& look) {
    Drop(texture);
    if (!texture || !texture->HasPixels() || !GifEncodeJob::EncodesApart(look.settings)) return;
    if (look.width <= 0 || look.height <= 0 || look.x < 0 || look.y < 0 || look.x + look.width > texture->width() ||
        look.y + look.height > texture->height())
        return;

    EncodeThreads& threads = EncodeThreads::Instance();
    Job* job = nullptr;
    {
        std::lock_guard lock(threads.mutex);
        const auto free = std::find_if(m_Jobs->jobs.begin(), m_Jobs->jobs.end(), [](const Job& j) { return !j.busy; });
        // Too many wait.
        if (free == m_Jobs->jobs.end()) return;
        job = &*free;
        job->busy = true;
    }
    // The only work on the main thread: one copy of the rectangle.
    job->rect.resize(static_cast<std::size_t>(look.width) * static_cast<std::size_t>(look.height));
    for (int row = 0; row < look.height; ++row) {
        const auto from = std::as_const(*texture).Row(look.y + row).subspan(static_cast<std::size_t>(look.x),
                                                                          static_cast<std::size_t>(look.width));
        std::copy(from.begin(), from.end(), job->rect.begin() + static_cast<std::ptrdiff_t>(row) * look.width);
    }
    Piece piece = TakePiece();
    const auto place = std::find_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return !e.key; });
    Entry& entry = place != m_Entries.end() ? *place : m_Entries.emplace_back();
    entry = {texture, texture, texture->Version(), look, piece};
    job->look = look;
    job->piece = std::move(piece);
    threads.Queue(*job, m_Jobs);
}

LoopkitRecorderLiveEncode::Piece LoopkitRecorderLiveEncode::TakePiece() {
    for (auto spare = m_Spare.begin(); spare != m_Spare.end(); ++spare) {
        // Still held by a save.
        if (spare->encoded.use_count() != 1) continue;
        Piece piece = std::move(*spare);
        m_Spare.erase(spare);
        piece.encoded->Reset();
        // The save that held it may still hold its blocks, to write them.
        if (piece.blocks.use_count() != 1) piece.blocks = std::make_shared<LoopkitEncoder::Stream>();
        // The last holders (on other threads) were done with both before they let them go.
        std::atomic_thread_fence(std::memory_order_acquire);
        return piece;
    }
    return {std::make_shared<GifEncodedPicture>(), std::make_shared<LoopkitEncoder::Stream>()};
}

void LoopkitRecorderLiveEncode::Release(Entry& entry) {
    Piece piece = std::move(entry.piece);
    entry = {};
    {
        // A job still to encode it lets it go when it sees it unwanted.
        std::lock_guard lock(EncodeThreads::Instance().mutex);
        if (EncodeThreads::Holds(*m_Jobs, piece)) return;
    }
    m_Spare.push_back(std::move(piece));
}

void LoopkitRecorderLiveEncode::Drop(const engine::RenderTexture* texture) {
    if (!texture) return;
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.key == texture; });
    if (found != m_Entries.end()) Release(*found);
}

void LoopkitRecorderLiveEncode::DropAll() {
    // The recording is over: its memory goes with it.
    m_Entries.clear();
    m_Spare.clear();
}

std::shared_ptr<GifEncodedPicture> LoopkitRecorderLiveEncode::Find(const engine::RenderTexture* texture,
                                                                   const Look& look) {
    if (!texture) return nullptr;
    for (const LoopkitRecorderLiveEncode* encoder : s_Encoders) {
        for (const Entry& entry : encoder->m_Entries) {
            // The same object (not a new one at the same address), not drawn since, made alike.
            if (entry.key == texture && entry.texture.Get() == texture && entry.version == texture->Version() &&
                entry.look == look)
                return entry.piece.encoded;
        }
    }
    return nullptr;
}

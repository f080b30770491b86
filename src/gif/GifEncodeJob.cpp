/*
 * Encodes a frame list on several threads and joins the results into one file. StartEncode splits
 * the frames, gives each worker its own encoder and starts them; the workers report back through
 * atomics alone. The worker whose encoder finishes last runs JobsFinished and writes the file in
 * its own thread. Poll then turns the atomic flags into callbacks on the owner's thread, and a job
 * that had frames stays marked as running until Poll has seen its end.
 */
#include "gif/GifEncodeJob.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/Debug.h"
#include "engine/Mathf.h"

namespace {

// write may take fewer bytes than it was offered, so the rest is offered again: if 60 of 100 bytes
// go, the next call starts 60 further on with 40 left.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

GifEncodeJob::GifEncodeJob(std::string ownerName) : m_OwnerName(std::move(ownerName)) {}

GifEncodeJob::~GifEncodeJob() {
    // Comes before Wait: block workers of a job that never reached EndEncode sleep until they are
    // woken as abandoned, and joining them first would block for good.
    Abandon();
    Wait();
}

void GifEncodeJob::Wait() {
    for (auto& worker : m_Workers) worker->Join();
    for (auto& worker : m_BlockWorkers) worker->Join();
}

int GifEncodeJob::DelayMs(const GifEncodeSettings& settings) {
    // An override above 0 wins over fps. The result is rounded to whole milliseconds, so 30 fps
    // gives 33.
    const float delaySec = settings.frameDelay_Override > 0.0f ? settings.frameDelay_Override : 1.0f / settings.fps;
    return engine::Mathf::RoundToInt(delaySec * 1000.0f);
}

void GifEncodeJob::StartEncode(std::vector<Frame> frames, const std::string& filePath, const GifEncodeSettings& settings) {
    // Earlier workers must have ended before anything below is reset, since they count into the
    // same atomics and the last of them reads m_Workers and m_FilePath.
    Abandon();
    Wait();
    m_Workers.clear();
    m_FilePath = filePath;
    m_FrameCountFinal = static_cast<int>(frames.size());
    m_ProgressTotal = m_FrameCountFinal;
    m_JobsFinished = 0;
    m_FramesFinished = 0;
    // Clearing the flags also drops a completion of the earlier job that Poll has not handed out
    // yet.
    m_InvokeFileProgress = false;
    m_InvokeFileSaved = false;
    m_Failed = false;

    const int bound = settings.m_MaxNumberOfThreads > 0 ? settings.m_MaxNumberOfThreads
                                                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int count = static_cast<int>(frames.size());
    // No more workers than frames, so each slice holds at least one; no frames gives 0 and the job
    // ends here.
    const int n = std::min(count, bound);
    m_NumberOfThreads = n;
    m_Running = n > 0;
    if (n <= 0) return;

    const int delayMs = DelayMs(settings);
    int next = 0;
    for (int k = 0; k < n; ++k) {
        // The first count % n slices take one frame more: 10 frames on 4 workers give 3, 3, 2, 2,
        // starting at 0, 3, 6 and 8.
        const int sliceSize = count / n + (k < count % n ? 1 : 0);
        auto encoder = std::make_unique<LoopkitEncoder>(settings.repeat, settings.quality, k,
                                                        [this](int index) { EncoderFinished(index); });
        // Automatic detection takes precedence over a chosen colour, and a colour with alpha 0
        // means none was chosen.
        if (settings.m_AutoTransparent) {
            encoder->m_AutoTransparent = true;
        } else if (settings.m_TransparentColor.a != 0) {
            encoder->SetTransparencyColor(settings.m_TransparentColor, settings.m_TransparentColorRange);
        }
        encoder->SetDelay(delayMs);
        encoder->m_ExactColors = settings.m_ExactColors;
        // The slice streams are joined end to end, so only the first may open the file and only
        // the last may close it.
        encoder->m_IsFirstFrame = k == 0;
        encoder->m_IsLastEncoder = k == n - 1;

        auto worker = std::make_unique<LoopkitWorker>(settings.m_WorkerPriority);
        worker->m_Encoder = std::move(encoder);
        worker->m_Frames.assign(std::make_move_iterator(frames.begin() + next),
                                std::make_move_iterator(frames.begin() + next + sliceSize));
        worker->m_OnFileSaveProgress = [this](int id) { FileSaveProgress(id); };
        next += sliceSize;
        m_Workers.push_back(std::move(worker));
    }
    // Started only once the list is complete: the last finisher reads every worker's stream.
    for (auto& worker : m_Workers) worker->Start();
}

void GifEncodeJob::FileSaveProgress(int id) {
    // Count and id are stored before the flag is released, so a Poll that sees the flag sees this
    // frame counted too.
    m_FramesFinished.fetch_add(1, std::memory_order_acq_rel);
    m_WorkerId.store(id, std::memory_order_relaxed);
    m_InvokeFileProgress.store(true, std::memory_order_release);
}

void GifEncodeJob::EncoderFinished(int) {
    // fetch_add returns the value before the addition, so exactly one worker reaches the total: of
    // 4, the one that gets 3.
    if (m_JobsFinished.fetch_add(1, std::memory_order_acq_rel) + 1 == m_NumberOfThreads) JobsFinished();
}

void GifEncodeJob::JobsFinished() {
    std::vector<const Stream*> parts;
    bool sound = true;
    // Goes by slice order, not by the order in which the workers finished, which keeps the frames
    // in sequence. One failed slice is enough to leave the file unwritten.
    for (const auto& worker : m_Workers) {
        sound = sound && !worker->failed;
        parts.push_back(worker->m_Encoder->GetMemoryStream().get());
    }
    if (sound && WriteFile(parts)) m_InvokeFileSaved.store(true, std::memory_order_release);
    else m_Failed.store(true, std::memory_order_release);
}

bool GifEncodeJob::WriteFile(const std::vector<const Stream*>& parts) {
    // Written beside the target and renamed over it, so a longer old file never leaves a tail and
    // a reader never sees half a GIF.
    const std::string temporary = m_FilePath + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (const Stream* part : parts) ok = ok && WriteAll(fd, part->data(), part->size());
    if (fd >= 0) {
        // The data is flushed before the rename, so the final name is not given to contents still
        // on their way to disk. The calls stand left of "&& ok" so that they run, and the
        // descriptor is closed, even after a failed write.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    if (!ok || std::rename(temporary.c_str(), m_FilePath.c_str()) != 0) {
        if (fd >= 0) std::remove(temporary.c_str());
        engine::Debug::LogError("[" + m_OwnerName + "] Can't write " + m_FilePath);
        return false;
    }
    return true;
}

void GifEncodeJob::Poll(const std::function<void(int, float)>& onProgress,
                        const std::function<void(int, const std::string&)>& onSaved,
                        const std::function<void(const std::string&)>& onFailed) {
    // Taking the flag clears it, so several frames finished between two polls give a single
    // progress call with the latest count.
    if (m_InvokeFileProgress.exchange(false, std::memory_order_acq_rel)) {
        const int id = m_WorkerId.load(std::memory_order_relaxed);
        // Read from the counter rather than stored by each worker, so that reports of two workers
        // arriving out of order never make the progress go back.
        const float progress = static_cast<float>(m_FramesFinished.load(std::memory_order_acquire)) /
                               static_cast<float>(m_ProgressTotal);
        if (onProgress) onProgress(id, progress);
    }
    if (m_Failed.exchange(false, std::memory_order_acq_rel)) {
        // Cleared before the callback, so that the owner already sees the job as ended there and
        // can start another.
        m_Running = false;
        const std::string filePath = m_FilePath;
        if (onFailed) onFailed(filePath);
    }
    if (m_InvokeFileSaved.exchange(false, std::memory_order_acq_rel)) {
        m_Running = false;
        const int id = m_WorkerId.load(std::memory_order_relaxed);
        // A copy: the saved callback may start the owner's next job, which takes a new path.
        const std::string filePath = m_FilePath;
        engine::Debug::Log("[" + m_OwnerName + "] invokeFileSaved - workerId: " + std::to_string(id) +
                           " filePath: " + filePath);
        if (onSaved) onSaved(id, filePath);
    }
}

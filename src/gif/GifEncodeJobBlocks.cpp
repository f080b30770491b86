// The picture-by-picture half of the encode job: pictures encoded while the owner still reads them.
#include <algorithm>
#include <exception>
#include <thread>

#include "engine/Debug.h"
#include "gif/GifEncodeJob.h"

void GifEncodeJob::BeginEncode(const std::string& filePath, const GifEncodeSettings& settings, int pictureCount) {
    Abandon();
    Wait();
    m_Workers.clear();
    m_BlockWorkers.clear();
    m_FilePath = filePath;
    m_Settings = settings;
    m_FrameCountFinal = 0;
    // Every picture's blocks and the first frame's; only ever lowered, so progress never goes back.
    m_ProgressTotal = pictureCount + 1;
    m_JobsFinished = 0;
    m_FramesFinished = 0;
    m_InvokeFileProgress = false;
    m_InvokeFileSaved = false;
    m_Failed = false;
    m_Pictures.clear();
    m_Queued.clear();
    m_Blocks.clear();
    m_FirstBlock.reset();
    m_Order.clear();
    m_Queue.clear();
    m_Pending = 0;
    m_Ended = false;
    m_Abandoned = false;
    m_BlockFailed = false;
    m_WriteClaimed = false;
    m_LeadPicture = -1;
    m_Apart = EncodesApart(settings);
    m_Open = pictureCount > 0;
    m_Running = m_Open;
    if (!m_Open || !m_Apart) return;

    const int bound = settings.m_MaxNumberOfThreads > 0 ? settings.m_MaxNumberOfThreads
                                                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    m_NumberOfThreads = std::min(pictureCount, bound);
    for (int k = 0; k < m_NumberOfThreads; ++k) {
        auto worker = std::make_unique<LoopkitWorker>(settings.m_WorkerPriority);
        LoopkitWorker* self = worker.get();
        m_BlockWorkers.push_back(std::move(worker));
        self->Start([this, self] { EncodeBlocks(self->id); });
    }
}

void GifEncodeJob::AddPicture(Frame picture) {
    if (!m_Open || m_Ended) return;
    std::lock_guard lock(m_BlockMutex);
    m_Pictures.push_back(std::make_unique<Frame>(std::move(picture)));
    m_Queued.push_back(false);
    m_Blocks.emplace_back();
    if (m_Apart) QueueBlock(static_cast<int>(m_Pictures.size()) - 1, false);
}

void GifEncodeJob::AddLeadingPicture(Frame picture, bool playsLater) {
    if (!m_Open || m_Ended) return;
    std::lock_guard lock(m_BlockMutex);
    m_Pictures.push_back(std::make_unique<Frame>(std::move(picture)));
    m_Queued.push_back(false);
    m_Blocks.emplace_back();
    m_LeadPicture = static_cast<int>(m_Pictures.size()) - 1;
    if (!m_Apart) return;
    if (playsLater) QueueBlock(m_LeadPicture, false);
    QueueBlock(m_LeadPicture, true);
}

void GifEncodeJob::AddEncodedPicture(std::shared_ptr<GifEncodedPicture> encoded) {
    if (!m_Open || m_Ended || !m_Apart || !encoded) return;
    std::lock_guard lock(m_BlockMutex);
    m_Pictures.emplace_back();
    m_Queued.push_back(false);
    m_Blocks.emplace_back();
    QueueBlock(static_cast<int>(m_Pictures.size()) - 1, false, std::move(encoded));
}

void GifEncodeJob::QueueBlock(int picture, bool first, std::shared_ptr<GifEncodedPicture> encoded) {
    if (!first) m_Queued[static_cast<std::size_t>(picture)] = true;
    m_Queue.push_back({picture, first, std::move(encoded)});
    ++m_Pending;
    m_BlockWake.notify_one();
}

void GifEncodeJob::EndEncode(const std::vector<int>& order) {
    if (!m_Open || m_Ended) return;
    if (order.empty()) {
        Abandon();
        m_Running = false;
        return;
    }
    if (!m_Apart) {
        // Sliced as a whole: each picture is moved into its last place and copied into the others.
        std::vector<int> lastUse(m_Pictures.size(), -1);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) lastUse[static_cast<std::size_t>(order[i])] = i;
        std::vector<Frame> frames;
        frames.reserve(order.size());
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            Frame& picture = *m_Pictures[static_cast<std::size_t>(order[i])];
            frames.push_back(lastUse[static_cast<std::size_t>(order[i])] == i ? std::move(picture) : picture);
        }
        m_Open = false;
        m_Pictures.clear();
        StartEncode(std::move(frames), m_FilePath, m_Settings);
        return;
    }
    const bool noPicture = !m_Pictures[static_cast<std::size_t>(order.front())];
    if (noPicture || (m_LeadPicture >= 0 && m_LeadPicture != order.front())) {
        // The file's head is made with the first frame's own pixels, which an encoded picture lacks.
        engine::Debug::LogError("[" + m_OwnerName + "] The first frame of " + m_FilePath +
                                (noPicture ? " has no picture" : " is not the picture that was to lead it"));
        Abandon();
        m_Failed = true;
        return;
    }
    std::lock_guard lock(m_BlockMutex);
    m_Order = order;
    m_FrameCountFinal = static_cast<int>(order.size());
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (!m_Queued[static_cast<std::size_t>(order[i])]) QueueBlock(order[i], false);
    }
    if (m_LeadPicture < 0) QueueBlock(order.front(), true);
    m_ProgressTotal = static_cast<int>(std::count(m_Queued.begin(), m_Queued.end(), true)) + 1;
    // The work may all be done already (reported against the larger total): the next poll reports
    // it again against the real one, so the progress still ends at 1.
    m_InvokeFileProgress.store(true, std::memory_order_release);
    m_Ended = true;
    m_BlockWake.notify_all();
}

void GifEncodeJob::Abandon() {
    {
        std::lock_guard lock(m_BlockMutex);
        if (!m_Open || m_Ended) return;
        m_Abandoned = true;
        m_Queue.clear();
        m_BlockWake.notify_all();
    }
    for (auto& worker : m_BlockWorkers) worker->Join();
    m_Open = false;
}

bool GifEncodeJob::EncodesApart(const GifEncodeSettings& settings) {
    return !settings.m_AutoTransparent && settings.m_TransparentColor.a == 0;
}

GifEncodeSettings GifEncodeJob::EncodedPictureSettings(const GifEncodeSettings& settings) {
    GifEncodeSettings encoded = settings;
    // The loop count is in the file's head only; the delay counts as written; where and on how
    // many threads it runs changes nothing.
    encoded.repeat = 0;
    encoded.fps = 0.0f;
    encoded.frameDelay_Override = static_cast<float>(DelayMs(settings)) / 1000.0f;
    encoded.m_WorkerPriority = GifEncodeSettings{}.m_WorkerPriority;
    encoded.m_MaxNumberOfThreads = 0;
    return encoded;
}

bool GifEncodeJob::EncodePicture(const Frame& picture, const GifEncodeSettings& settings, bool first,
                                 LoopkitEncoderScratch& scratch, std::shared_ptr<Stream> blocks) {
    // Index 0 writes the signature; the trailer is the file's last part, written apart.
    LoopkitEncoder encoder(settings.repeat, settings.quality, first ? 0 : 1, nullptr);
    encoder.SetDelay(DelayMs(settings));
    encoder.m_ExactColors = settings.m_ExactColors;
    encoder.m_IsFirstFrame = first;
    encoder.m_IsLastEncoder = false;
    encoder.UseScratch(scratch);
    try {
        encoder.Start(std::move(blocks));
        encoder.AddFrame(&picture);
        encoder.Finish();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[LoopkitWorker] ") + e.what());
        return false;
    }
    return true;
}

void GifEncodeJob::EncodeBlocks(int workerId) {
    // Kept from picture to picture: each needs the same memory to work in.
    LoopkitEncoderScratch scratch;
    std::unique_lock lock(m_BlockMutex);
    // The worker that sees the last task end after EndEncode writes the file; with every task done
    // before it (the first frame encoded as soon as it came), the first worker EndEncode wakes.
    auto claimWrite = [this] {
        if (m_Pending != 0 || !m_Ended || m_Abandoned || m_WriteClaimed) return false;
        m_WriteClaimed = true;
        return true;
    };
    while (true) {
        m_BlockWake.wait(lock, [this] { return m_Abandoned || m_Ended || !m_Queue.empty(); });
        if (m_Abandoned) return;
        if (m_Queue.empty()) {
            if (!claimWrite()) return;
            lock.unlock();
            WriteBlocks();
            return;
        }
        const BlockTask task = m_Queue.front();
        m_Queue.pop_front();
        const Frame* picture = m_Pictures[static_cast<std::size_t>(task.picture)].get();
        lock.unlock();
        std::shared_ptr<const Stream> block;
        if (task.encoded) {
            block = task.encoded->Wait();
        } else if (auto blocks = std::make_shared<Stream>(); EncodePicture(*picture, m_Settings, task.first, scratch, blocks)) {
            block = std::move(blocks);
        }
        FileSaveProgress(workerId);
        lock.lock();
        if (!block) m_BlockFailed = true;
        if (task.first) m_FirstBlock = std::move(block);
        else m_Blocks[static_cast<std::size_t>(task.picture)] = std::move(block);
        --m_Pending;
        if (claimWrite()) {
            lock.unlock();
            WriteBlocks();
            return;
        }
    }
}

void GifEncodeJob::WriteBlocks() {
    // The last task has ended and EndEncode has run: no worker or caller touches the blocks now.
    {
        std::lock_guard lock(m_BlockMutex);
        m_Pictures.clear();
    }
    bool written = false;
    if (!m_BlockFailed) {
        LoopkitEncoder trailer(m_Settings.repeat, m_Settings.quality, 1, nullptr);
        trailer.m_IsFirstFrame = false;
        trailer.m_IsLastEncoder = true;
        trailer.Start();
        trailer.Finish();
        std::vector<const Stream*> parts{m_FirstBlock.get()};
        for (std::size_t i = 1; i < m_Order.size(); ++i) parts.push_back(m_Blocks[static_cast<std::size_t>(m_Order[i])].get());
        parts.push_back(trailer.GetMemoryStream().get());
        written = WriteFile(parts);
    }
    m_Blocks.clear();
    m_FirstBlock.reset();
    if (written) m_InvokeFileSaved.store(true, std::memory_order_release);
    else m_Failed.store(true, std::memory_order_release);
}

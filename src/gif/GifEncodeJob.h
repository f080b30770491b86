#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "gif/Frame.h"
#include "gif/GifEncodedPicture.h"
#include "gif/LoopkitWorker.h"
#include "gif/ThreadPriority.h"

// What an encode job needs besides its frames.
struct GifEncodeSettings {
    bool operator==(const GifEncodeSettings&) const = default;

    int repeat = 0;
    int quality = 10;
    // Frames per second; used when frameDelay_Override is 0 or less.
    float fps = 0.0f;
    float frameDelay_Override = 0.0f;
    bool m_AutoTransparent = false;
    engine::Color32 m_TransparentColor{};
    std::uint8_t m_TransparentColorRange = 0;
    ThreadPriority m_WorkerPriority = ThreadPriority::BelowNormal;
    // 0 or less: the processor count.
    int m_MaxNumberOfThreads = 0;

    // Frames that fit in one palette keep exactly their colours (LoopkitEncoder::m_ExactColors).
    // Off by default: recordings and camera pictures hold far more colours and are quantised
    // anyway, and a plain job's files stay as they are; a re-make of a GIF, whose frames are
    // the decoded GIF's colours, turns it on.
    bool m_ExactColors = false;
};

// The encode job shared by the textures-to-GIF converter and the recorder: cuts the frames into
// consecutive slices, encodes each on a worker thread of its own and, in the thread that finishes
// last, joins the slice streams into the file. The owner polls it once per frame on the main
// thread; progress and completion come back only through Poll.
//
// The job can also start before all pictures are read (BeginEncode, AddPicture, EndEncode), so
// the encode runs beside the main thread's read-back. Without transparency a frame's blocks do not
// depend on the frames before it: each picture is encoded on its own as it comes, the file's first
// frame (which carries the file's head) once EndEncode names it, and the file is byte for byte the
// one StartEncode writes. With transparency a slice's frames share their transparent index, so the
// pictures are only kept and EndEncode hands them to StartEncode.
class GifEncodeJob {
public:
    using Stream = LoopkitEncoder::Stream;

    // Main-thread time per display frame an owner spends reading pictures back for a job, so the
    // screen stays smooth while a long recording is read.
    static constexpr std::chrono::milliseconds kReadBackBudget{6};

    // ownerName starts the job's log line, e.g. "LoopkitTexturesToGIF".
    explicit GifEncodeJob(std::string ownerName);
    ~GifEncodeJob();
    GifEncodeJob(const GifEncodeJob&) = delete;
    GifEncodeJob& operator=(const GifEncodeJob&) = delete;

    // Starts a job writing filePath; the workers of an earlier job are joined first. No frames:
    // nothing is written and no completion comes.
    void StartEncode(std::vector<Frame> frames, const std::string& filePath, const GifEncodeSettings& settings);

    // Main thread. Opens a job for at most pictureCount pictures (none: the job does nothing).
    void BeginEncode(const std::string& filePath, const GifEncodeSettings& settings, int pictureCount);
    // Main thread, in reading order. Encoded at once; should EndEncode's order start with it, it
    // is encoded with the file's head there too.
    void AddPicture(Frame picture);
    // Main thread, in reading order: the picture EndEncode's order will start with. Its blocks with
    // the file's head are encoded at once (and its plain ones too when it plays later as well, as
    // in ping-pong) instead of at EndEncode.
    void AddLeadingPicture(Frame picture, bool playsLater);
    // Main thread, in reading order: a picture whose blocks were encoded before the job opened
    // (EncodePicture with EncodedPictureSettings equal to this job's). Only for a job that encodes its
    // pictures apart, and never the file's first frame, which needs the picture itself.
    void AddEncodedPicture(std::shared_ptr<GifEncodedPicture> encoded);
    int PictureCount() const { return static_cast<int>(m_Pictures.size()); }
    // Main thread, a picture added since BeginEncode, until EndEncode; null for one encoded ahead.
    const Frame* Picture(int index) const { return m_Pictures[static_cast<std::size_t>(index)].get(); }
    // Main thread. order: the file's frames as picture indices. None: nothing is written and no
    // completion comes.
    void EndEncode(const std::vector<int>& order);

    // Main thread, once per frame: onProgress (worker id, progress) when frames were encoded since
    // the last poll, then onSaved (worker id, path) once the file is complete and closed, or
    // onFailed (path) once a slice failed or the file could not be written.
    void Poll(const std::function<void(int, float)>& onProgress, const std::function<void(int, const std::string&)>& onSaved,
              const std::function<void(const std::string&)>& onFailed = {});

    // Blocks until every worker of the current job has ended.
    void Wait();

    // Main thread: from a StartEncode with frames until Poll has handed out the saved callback, or
    // has seen the job end without a file.
    bool IsRunning() const { return m_Running; }

    // Without transparency each picture is encoded on its own, so pictures can be encoded ahead.
    static bool EncodesApart(const GifEncodeSettings& settings);
    // What of the settings a picture's blocks after the file's first depend on: equal ones give
    // equal blocks, and encoding with them gives the same blocks as with the settings.
    static GifEncodeSettings EncodedPictureSettings(const GifEncodeSettings& settings);
    // One picture as its blocks in a file (first: with the file's head), appended to blocks and
    // worked out in scratch: a thread encoding picture after picture into reused streams allocates
    // nothing once both have grown. False (logged) when it cannot be encoded. Any thread.
    static bool EncodePicture(const Frame& picture, const GifEncodeSettings& settings, bool first,
                              LoopkitEncoderScratch& scratch, std::shared_ptr<Stream> blocks);
    // The frame delay written, in milliseconds.
    static int DelayMs(const GifEncodeSettings& settings);

    int NumberOfThreads() const { return m_NumberOfThreads; }
    int FrameCountFinal() const { return m_FrameCountFinal; }
    const std::string& FilePath() const { return m_FilePath; }

private:
    struct BlockTask {
        int picture = 0;
        // The file's first frame, with the file's head.
        bool first = false;
        // Set: the picture was encoded ahead; the task waits for it.
        std::shared_ptr<GifEncodedPicture> encoded;
    };
    void FileSaveProgress(int id);
    void EncoderFinished(int encoderIndex);
    void JobsFinished();
    // Joins the streams into the file; false (logged) when the disk refused.
    bool WriteFile(const std::vector<const Stream*>& parts);
    // A started job that never reached EndEncode: queued pictures are dropped, workers joined.
    void Abandon();
    void QueueBlock(int picture, bool first, std::shared_ptr<GifEncodedPicture> encoded = nullptr);
    // A worker's loop over the queued pictures; the one that finishes the last writes the file.
    void EncodeBlocks(int workerId);
    void WriteBlocks();

    std::string m_OwnerName;
    std::string m_FilePath;
    int m_NumberOfThreads = 1;
    int m_FrameCountFinal = 0;
    std::vector<std::unique_ptr<LoopkitWorker>> m_Workers;
    std::atomic<int> m_FramesFinished{0};
    std::atomic<int> m_JobsFinished{0};
    std::atomic<int> m_WorkerId{0};
    std::atomic<bool> m_InvokeFileProgress{false};
    std::atomic<bool> m_InvokeFileSaved{false};
    std::atomic<bool> m_Failed{false};
    bool m_Running = false;
    // What progress counts to: the frames of a sliced job, the blocks of a picture-by-picture one.
    int m_ProgressTotal = 0;

    // The picture-by-picture job. Workers take m_Pictures' frames only through queued tasks, and
    // the main thread alone grows the list, under m_BlockMutex.
    GifEncodeSettings m_Settings;
    bool m_Apart = false;
    bool m_Open = false;
    // Null for a picture encoded ahead.
    std::vector<std::unique_ptr<Frame>> m_Pictures;
    std::vector<bool> m_Queued;
    std::vector<std::shared_ptr<const Stream>> m_Blocks;
    std::shared_ptr<const Stream> m_FirstBlock;
    std::vector<int> m_Order;
    std::deque<BlockTask> m_Queue;
    // Queued or being encoded.
    int m_Pending = 0;
    bool m_Ended = false;
    bool m_Abandoned = false;
    bool m_BlockFailed = false;
    bool m_WriteClaimed = false;
    // The picture added to lead the file, or -1.
    int m_LeadPicture = -1;
    std::vector<std::unique_ptr<LoopkitWorker>> m_BlockWorkers;
    std::mutex m_BlockMutex;
    std::condition_variable m_BlockWake;
};

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "gif/Frame.h"
#include "gif/LoopkitWorker.h"
#include "gif/ThreadPriority.h"

// What an encode job needs besides its frames.
struct GifEncodeSettings {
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
};

// The encode job shared by the textures-to-GIF converter and the recorder: cuts the frames into
// consecutive slices, encodes each on a worker thread of its own and, in the thread that finishes
// last, joins the slice streams into the file. The owner polls it once per frame on the main
// thread; progress and completion come back only through Poll.
class GifEncodeJob {
public:
    // ownerName starts the job's log line, e.g. "LoopkitTexturesToGIF".
    explicit GifEncodeJob(std::string ownerName);
    ~GifEncodeJob();
    GifEncodeJob(const GifEncodeJob&) = delete;
    GifEncodeJob& operator=(const GifEncodeJob&) = delete;

    // Starts a job writing filePath; the workers of an earlier job are joined first. No frames:
    // nothing is written and no completion comes.
    void StartEncode(std::vector<Frame> frames, const std::string& filePath, const GifEncodeSettings& settings);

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

    int NumberOfThreads() const { return m_NumberOfThreads; }
    int FrameCountFinal() const { return m_FrameCountFinal; }
    const std::string& FilePath() const { return m_FilePath; }

private:
    void FileSaveProgress(int id);
    void EncoderFinished(int encoderIndex);
    void JobsFinished();
    // Joins the slice streams into the file; false (logged) when a slice failed or the disk refused.
    bool WriteFile();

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
};

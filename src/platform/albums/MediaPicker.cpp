/*
 * Queues one job per pick and answers the jobs on the main thread in the order they were asked
 * for. A job gets a scripted answer, or a worker thread that blocks in the chooser, or no answer
 * when no chooser is found. The worker writes only to its own job and then posts a delivery.
 */
#include "platform/albums/MediaPicker.h"

#include <algorithm>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/core/MainThread.h"
#include "platform/albums/FileChooser.h"

namespace platform {

MediaPicker& MediaPicker::Instance() {
    static MediaPicker instance;
    return instance;
}

MediaPicker::~MediaPicker() { Reset(); }

std::string MediaPicker::PatternsFor(MediaKind kind, const std::string& mimeType) {
    const std::string mime = engine::AsciiCase::ToLower(mimeType);
    struct Known {
        const char* mime;
        const char* patterns;
    };
    static constexpr Known known[] = {
        {"image/gif", "*.gif *.GIF"},          {"image/jpeg", "*.jpg *.jpeg *.JPG *.JPEG"},
        {"image/jpg", "*.jpg *.jpeg *.JPG *.JPEG"}, {"image/png", "*.png *.PNG"},
        {"video/mp4", "*.mp4 *.MP4"},
    };
    for (const Known& k : known)
        if (mime == k.mime) return k.patterns;
    if (mime == "image/*" || (mime.empty() && kind == MediaKind::Image))
        return "*.png *.jpg *.jpeg *.gif *.bmp *.webp *.PNG *.JPG *.JPEG *.GIF";
    if (mime == "video/*" || (mime.empty() && kind == MediaKind::Video)) return "*.mp4 *.webm *.mkv *.mov *.MP4";
    if (mime == "audio/*" || (mime.empty() && kind == MediaKind::Audio)) return "*.mp3 *.wav *.ogg *.m4a *.MP3";
    return {};
}

void MediaPicker::Pick(Request request, Callback onPicked) {
    m_Requests.push_back(request);
    auto job = std::make_unique<Job>();
    job->onPicked = std::move(onPicked);
    if (!m_Scripted.empty()) {
        job->answer = m_Scripted.front();
        m_Scripted.pop_front();
        job->done = true;
    } else if (auto chooser = FileChooser::Find()) {
        Job* raw = job.get();
        std::string patterns = PatternsFor(request.kind, request.mimeType);
        // The answer is written before the atomic flag, so a reader that sees done also sees the
        // answer. The raw pointer stays valid because a job is destroyed only after its worker is
        // joined.
        raw->worker = std::thread([raw, chooser = *chooser, title = request.title, patterns] {
            raw->answer = chooser.Run(title, patterns);
            raw->done = true;
            engine::MainThread::Post([] { Instance().DeliverFinished(); });
        });
    } else {
        engine::Debug::LogWarning("[MediaPicker] No file chooser installed: nothing picked");
        job->done = true;
    }
    bool answered = job->done;
    m_Jobs.push_back(std::move(job));
    if (answered) engine::MainThread::Post([] { Instance().DeliverFinished(); });
}

void MediaPicker::DeliverFinished() {
    // Only the front job is tested, so a second pick that finishes first waits for the first. Each
    // job leaves the list before its callback runs, which may therefore pick again.
    while (!m_Jobs.empty() && m_Jobs.front()->done) {
        std::unique_ptr<Job> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        if (job->worker.joinable()) job->worker.join();
        if (!job->answer) engine::Debug::Log("[MediaPicker] Nothing picked");
        if (job->onPicked) job->onPicked(job->answer);
    }
}

void MediaPicker::ScriptAnswer(std::optional<std::filesystem::path> answer) { m_Scripted.push_back(std::move(answer)); }

void MediaPicker::Reset() {
    // Workers still write through their job pointers, and destroying a joinable thread ends the
    // program, so joining comes first.
    for (auto& job : m_Jobs)
        if (job->worker.joinable()) job->worker.join();
    m_Jobs.clear();
    m_Scripted.clear();
    m_Requests.clear();
}

}  // namespace platform

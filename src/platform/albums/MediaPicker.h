#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/albums/MediaKind.h"

namespace platform {

// Lets the user pick one file from the desktop. The chooser (zenity or kdialog) runs on its own
// thread so the app keeps drawing; the answer comes back through the main-thread queue. Without
// a chooser, and on cancel, the answer is "nothing picked". Tests script the answers instead.
class MediaPicker {
public:
    using Callback = std::function<void(std::optional<std::filesystem::path>)>;

    struct Request {
        MediaKind kind = MediaKind::Image;
        std::string mimeType;  // "image/*", "image/gif", "video/mp4", ...
        std::string title;
    };

    static MediaPicker& Instance();
    ~MediaPicker();

    // Exactly one answer per pick, never inside this call.
    void Pick(Request request, Callback onPicked);
    bool IsBusy() const { return !m_Jobs.empty(); }

    // The next picks answer these, in order, without any chooser.
    void ScriptAnswer(std::optional<std::filesystem::path> answer);
    const std::vector<Request>& Requests() const { return m_Requests; }
    // Drops scripted answers and recorded requests; waits for running choosers.
    void Reset();

    // File patterns for a MIME filter, e.g. "image/gif" -> "*.gif"; empty for any file.
    static std::string PatternsFor(MediaKind kind, const std::string& mimeType);

private:
    MediaPicker() = default;
    // Hands over the answers of finished picks, in the order they were asked for.
    void DeliverFinished();

    struct Job {
        Callback onPicked;
        std::optional<std::filesystem::path> answer;
        std::atomic<bool> done{false};
        std::thread worker;
    };

    std::list<std::unique_ptr<Job>> m_Jobs;
    std::deque<std::optional<std::filesystem::path>> m_Scripted;
    std::vector<Request> m_Requests;
};

}  // namespace platform

/*
 * Shows the desktop's file dialog by running zenity or kdialog and reading the chosen path from
 * its standard output. Find picks the program, Arguments builds the command line that program
 * understands, and Run starts it, collects the answer and checks it. Run blocks its caller until
 * the dialog has closed. An empty result covers cancelling as well as every failure.
 */
#include "platform/albums/FileChooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/Debug.h"

extern char** environ;

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

std::optional<fs::path> OnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty PATH entry traditionally means the current directory; it is skipped, so no
        // program is picked up from there.
        if (dir.empty()) continue;
        fs::path candidate = fs::path(std::string(dir)) / std::string(name);
        // Folders can pass the X_OK test too, hence the second check for a regular file.
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

}  // namespace

std::optional<FileChooser> FileChooser::Find() {
    if (!HasDisplay()) return std::nullopt;
    if (auto zenity = OnPath("zenity")) return FileChooser(*zenity, Kind::Zenity);
    if (auto kdialog = OnPath("kdialog")) return FileChooser(*kdialog, Kind::KDialog);
    return std::nullopt;
}

std::vector<std::string> FileChooser::Arguments(const std::string& title, const std::string& patterns) const {
    std::vector<std::string> args{m_Program.string()};
    if (m_Kind == Kind::Zenity) {
        args.push_back("--file-selection");
        args.push_back("--title=" + title);
        // zenity takes "name | patterns", so "Pick" with "*.png *.jpg" gives "Pick | *.png *.jpg".
        // Without a title the patterns serve as their own name.
        if (!patterns.empty()) args.push_back("--file-filter=" + (title.empty() ? patterns : title) + " | " + patterns);
    } else {
        args.push_back("--getopenfilename");
        const char* home = std::getenv("HOME");
        // kdialog reads the start folder and the filter by position, so both are passed even when
        // there is nothing to say.
        args.push_back(home && *home ? home : ".");
        args.push_back(patterns.empty() ? "*" : patterns);
        args.push_back("--title");
        args.push_back(title);
    }
    return args;
}

std::optional<fs::path> FileChooser::Run(const std::string& title, const std::string& patterns) const {
    std::vector<std::string> args = Arguments(title, patterns);
    std::vector<char*> argv;
    // argv points into the strings of `args`, which must stay alive and unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Both ends close on exec; the child keeps only the copy that dup2 places on its standard
    // output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    // No shell is involved, so spaces or quotes in the title reach the dialog as they are. Failure
    // comes back as the return value, not through errno.
    int spawned = ::posix_spawn(&pid, m_Program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        engine::Debug::LogError("[MediaPicker] Cannot start " + m_Program.string());
        return std::nullopt;
    }

    std::string answer;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the limit the output is still read but dropped, so the dialog cannot stall on a
        // full pipe.
        if (answer.size() < kMaxAnswerBytes) answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    // Waiting also reaps the child, which would otherwise remain as a zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;  // cancelled
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // An answer at the limit may be cut short, and a line break left inside means more than one
    // line; neither is taken as a path.
    if (answer.empty() || answer.size() >= kMaxAnswerBytes || answer.find('\n') != std::string::npos) return std::nullopt;
    fs::path chosen(answer);
    std::error_code error;
    if (!chosen.is_absolute() || !fs::is_regular_file(chosen, error)) return std::nullopt;
    return chosen;
}

}  // namespace platform

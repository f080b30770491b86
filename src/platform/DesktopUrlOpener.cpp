/*
 * Hands an address to xdg-open in a child process without waiting for it. True means the program
 * was started, not that the address was opened.
 */
#include "platform/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/Debug.h"

extern char** environ;

namespace platform {

bool DesktopUrlOpener::Launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // argv takes mutable strings, hence the local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The call returns its error number instead of setting errno.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Debug::LogWarning(std::string("[UrlOpener] cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    // xdg-open returns once the handler is started; reaping it keeps no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform

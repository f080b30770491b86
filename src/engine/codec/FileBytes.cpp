/*
 * Reads whole files up to a size limit and replaces files so that the target path holds either the
 * old or the complete new content. A write goes to a temporary file beside the target, is flushed,
 * and is renamed over the target before the folder is flushed too. A failed read, write or rename
 * is logged and returned as an empty result or false.
 */
#include "engine/codec/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "engine/Debug.h"

namespace engine {
namespace {

void LogError(const std::string& what, const std::filesystem::path& path, int error) {
    Debug::LogError("[FileBytes] " + what + " " + path.string() + ": " + std::strerror(error));
}

// A short name of its own beside the target: a target name near the file system's limit must not
// fail for the suffix.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path) {
    // One generator per thread, so no lock is needed.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // In the target's folder because a rename cannot cross file systems. The low 32 bits keep the
    // name to 15 characters at most.
    return path.parent_path() / ("." + std::to_string(random() & 0xFFFFFFFFu) + ".tmp");
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void SyncFolderOf(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the rename is done, so a folder that cannot be opened does not turn the write into a
    // failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FileBytes::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        Debug::LogError("[FileBytes] Cannot read " + path.string() + ": " + error.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated.
    if (size > maxBytes) {
        Debug::LogError("[FileBytes] Refused " + path.string() + ": " + std::to_string(size) +
                        " bytes is over the limit of " + std::to_string(maxBytes));
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Also fails when the file did not open or has shrunk since it was measured, as a short read
    // sets the stream's fail state.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        LogError("Cannot read", path, errno);
        return std::nullopt;
    }
    return bytes;
}

bool FileBytes::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = TemporaryNameFor(path);
    // O_EXCL refuses a name that already exists, so two writers cannot share one temporary file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("Cannot create", temporary, errno);
        return false;
    }
    // Flushed before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved here because close may overwrite errno.
    const int writeError = errno;
    // close comes first in the expression so the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        LogError("Cannot write", temporary, writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        LogError("Cannot move into place", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

}  // namespace engine

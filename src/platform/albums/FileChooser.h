#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A desktop file chooser program (zenity or kdialog) run with an argument vector, never a shell.
class FileChooser {
public:
    // The first chooser on PATH, when a display exists to show it on.
    static std::optional<FileChooser> Find();

    const std::filesystem::path& Program() const { return m_Program; }
    // The argument vector for one pick; the file patterns are like "*.png *.jpg", empty for any file.
    std::vector<std::string> Arguments(const std::string& title, const std::string& patterns) const;
    // Runs the chooser and waits for it; the chosen regular file, or nothing on cancel or failure.
    std::optional<std::filesystem::path> Run(const std::string& title, const std::string& patterns) const;

private:
    enum class Kind { Zenity, KDialog };
    FileChooser(std::filesystem::path program, Kind kind) : m_Program(std::move(program)), m_Kind(kind) {}

    std::filesystem::path m_Program;
    Kind m_Kind;
};

}  // namespace platform

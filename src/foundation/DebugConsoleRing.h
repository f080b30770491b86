#pragma once

#include <optional>
#include <string>

// Where the on-screen console writes a line: its rows form a ring, the oldest row is overwritten,
// and each ring line carries a running number. The console panel renders what this decides.
class DebugConsoleRing {
public:
    explicit DebugConsoleRing(int rowCount) : m_RowCount(rowCount) {}

    struct RowText {
        int row;
        std::string text;  // the number in green, ": ", the line
        std::string name;  // the row object's name: the number in plain decimal
    };
    // Empty when the line is dropped: the console has no rows, or index names no row.
    // index -1 is the next row of the ring.
    std::optional<RowText> Place(const std::string& line, int index);

    int RowCount() const { return m_RowCount; }
    // The on/off button's caption when the console template holds no rows.
    static std::string NoRowsCaption();

    int _currentIndex = -1;
    int _debugId = -1;

private:
    int m_RowCount;
};

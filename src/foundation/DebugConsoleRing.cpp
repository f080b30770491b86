/*
 * Gives each accepted console line a row and a number, advancing both counters only for lines that
 * ask for the next row.
 */
#include "foundation/DebugConsoleRing.h"

#include "foundation/Common.h"

std::string DebugConsoleRing::NoRowsCaption() {
    return Common::ColorText("DEBUG ON/OFF (No text found under panelT)",
                             Common::GetCommonColor(Common::CommonColorEnum::Warning));
}

std::optional<DebugConsoleRing::RowText> DebugConsoleRing::Place(const std::string& line, int index) {
    if (m_RowCount <= 0) return std::nullopt;
    int row = index;
    // With three rows, the first four ring lines get rows 0, 1, 2, 0 and numbers 0 to 3; a line
    // for a named row reuses the latest number.
    if (index == -1) {
        ++_debugId;
        if (++_currentIndex >= m_RowCount) _currentIndex = 0;
        row = _currentIndex;
    } else if (index < 0 || index >= m_RowCount) {
        return std::nullopt;
    }
    std::string number = std::to_string(_debugId);
    return RowText{row, Common::ColorText(number, Common::GetCommonColor(Common::CommonColorEnum::Green)) + ": " + line,
                   number};
}

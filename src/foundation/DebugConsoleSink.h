#pragma once

#include <string>

// The on-screen log console as DebugManager sees it. The console panel (a screen object made from
// its template) implements this and attaches itself; DebugManager only decides which lines reach it.
class DebugConsoleSink {
public:
    virtual ~DebugConsoleSink() = default;
    // False once the console's object was destroyed: it then counts as absent.
    virtual bool Alive() const = 0;
    // rowIndex -1 is the next row of the ring; another index names a row.
    virtual void WriteRow(const std::string& line, int rowIndex) = 0;
    // Destroys the console's object.
    virtual void Dismiss() = 0;
};

#pragma once

#include <map>
#include <string>

// Names of design items: a kind prefix ("Pic-", "Gif-", "Text-", "Shape-") and the time stamp in
// whole seconds. A second item of the same kind within one second gets "_2", then "_3", so that no
// two items share a name, and with it a GIF player. Main thread only.
class DesignItemName {
public:
    static std::string Next(const std::string& prefix);
    static std::string Next(const std::string& prefix, int timeStamp);

private:
    struct Last {
        int timeStamp = 0;
        int count = 0;
    };
    static inline std::map<std::string, Last> _last;
};

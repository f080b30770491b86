#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"

// A JSON word list: {"words": ["Apple", "Orange"]}.
struct MyWordClass {
    std::vector<std::string> words;
};
LUMORA_JSON_RECORD(MyWordClass, words)

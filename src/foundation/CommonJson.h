#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Common.h"
#include "platform/json/Json.h"

class Common::JsonCommon {
public:
    // The shape a JSON array is read into: { "array": [...] }.
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    // The elements of a JSON array text, each read as a T (a record bound with LUMORA_JSON_RECORD,
    // or a plain value). Throws std::invalid_argument when the text is not a JSON array.
    template <class T>
    static std::vector<T> JsonArray(const std::string& json) {
        // The text is parsed on its own, so that it cannot add members of its own to the wrapper.
        std::optional<platform::Json::Value> value = platform::Json::Parse(json);
        if (!value || !value->is_array()) throw std::invalid_argument("Common.JsonCommon: the text is not a JSON array");
        Wrapper<T> wrapper;
        wrapper.array = value->template get<std::vector<T>>();
        return wrapper.array;
    }
};

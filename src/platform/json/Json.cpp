/*
 * Parses text without exceptions, turning the library's discarded value into an empty optional.
 */
#include "platform/json/Json.h"

namespace platform {

std::optional<Json::Value> Json::Parse(std::string_view text) {
    Value value = Value::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace platform

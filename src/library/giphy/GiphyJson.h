#pragma once

#include <optional>

#include "platform/json/Json.h"

// Nested records of the GIF service's replies are optional: a reply that leaves one out decodes with
// it absent, so readers can tell "not sent" from "sent empty". Found by argument lookup for every
// std::optional of a record declared in the global namespace.
template <class T>
void from_json(const nlohmann::json& json, std::optional<T>& field) {
    // Anything but an object (null, a text where a record belongs) leaves the record absent.
    if (!json.is_object()) {
        field.reset();
        return;
    }
    field.emplace();
    from_json(json, *field);
}

template <class T>
void to_json(nlohmann::json& json, const std::optional<T>& field) {
    if (field)
        to_json(json, *field);
    else
        json = nullptr;
}

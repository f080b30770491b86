#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// JSON through nlohmann-json, with records bound by key name: declare a record's fields once with
// LUMORA_JSON_RECORD and read it with Json::FromText. Unknown keys are ignored; a missing key, a null
// or a value of another type leaves the field empty, so one odd member never loses a whole reply.
class Json {
public:
    using Value = nlohmann::json;

    // The parsed document, or nothing when the text is not JSON. Never throws.
    static std::optional<Value> Parse(std::string_view text);

    template <class T>
    static void ReadField(const Value& object, const char* key, T& field) {
        if (!object.is_object()) return;
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return;
        try {
            field = it->template get<T>();
        } catch (const nlohmann::json::exception&) {
        }
    }

    // Reads a document whose top level is an object into a fresh record; false when it is not one.
    template <class T>
    static bool FromText(std::string_view text, T& record) {
        std::optional<Value> value = Parse(text);
        if (!value || !value->is_object()) return false;
        record = value->template get<T>();
        return true;
    }

    template <class T>
    static std::string ToText(const T& record) {
        return Value(record).dump();
    }
};

}  // namespace platform

#define LUMORA_JSON_READ_FIELD(field) ::platform::Json::ReadField(json, #field, record.field);
#define LUMORA_JSON_WRITE_FIELD(field) json[#field] = record.field;

// Binds the named fields of a record to the JSON members of the same names. Put it in the record's
// namespace, after the record.
#define LUMORA_JSON_RECORD(Type, ...)                                                          \
    inline void from_json(const ::nlohmann::json& json, Type& record) {                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LUMORA_JSON_READ_FIELD, __VA_ARGS__))         \
    }                                                                                          \
    inline void to_json(::nlohmann::json& json, const Type& record) {                          \
        json = ::nlohmann::json::object();                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LUMORA_JSON_WRITE_FIELD, __VA_ARGS__))        \
    }

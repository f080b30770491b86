#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// JSON through nlohmann-json, with records bound by key name: declare a record's fields once with
// LUMORA_JSON_RECORD and read it with Json::FromText. Unknown keys are ignored; a missing key, a null,
// a value of another type or a number the field cannot hold leaves the field empty, so one odd member
// never loses a whole reply.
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
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!Holds<T>(*it)) return;
        }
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

private:
    // Whether a number fits the field: the library would wrap it round or cut it to an unrelated value.
    template <class T>
    static bool Holds(const Value& value) {
        if constexpr (std::is_floating_point_v<T>) {
            return !value.is_number_float() || std::fabs(value.get<double>()) <= std::numeric_limits<T>::max();
        } else {
            if (value.is_number_unsigned()) return std::in_range<T>(value.get<std::uint64_t>());
            if (value.is_number_integer()) return std::in_range<T>(value.get<std::int64_t>());
            if (!value.is_number_float()) return true;
            // Fractions are cut toward zero, so the whole part must fit.
            const double number = value.get<double>();
            const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
            return number < end && number > (std::is_signed_v<T> ? -end - 1.0 : -1.0);
        }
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

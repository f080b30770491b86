#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/json/Json.h"

// How the web-API samples read their replies. The weather and market-data services send most
// numbers as text ("21", "0.1") and spell a few keys with other capitals than the records
// ("current_condition", "search_api"), so a key is found exactly or else regardless of ASCII case,
// and a number field takes a JSON number or a text that holds one. Anything else leaves the field
// as it was: one odd value never loses a whole reply.
class SampleJson {
public:
    SampleJson() = delete;

    static const platform::Json::Value* Find(const platform::Json::Value& object, std::string_view key);

    static void Read(const platform::Json::Value& object, const char* key, std::string& field);
    static void Read(const platform::Json::Value& object, const char* key, int& field);
    static void Read(const platform::Json::Value& object, const char* key, float& field);
    static void Read(const platform::Json::Value& object, const char* key, double& field);
    static void Read(const platform::Json::Value& object, const char* key, std::optional<DateTime>& field);

    template <class T>
    static void Read(const platform::Json::Value& object, const char* key, std::vector<T>& field) {
        const platform::Json::Value* value = Find(object, key);
        if (!value || !value->is_array()) return;
        field.clear();
        for (const platform::Json::Value& element : *value) {
            T& item = field.emplace_back();
            if (element.is_object()) from_json(element, item);
        }
    }
    template <class T>
        requires std::is_class_v<T>
    static void Read(const platform::Json::Value& object, const char* key, T& field) {
        const platform::Json::Value* value = Find(object, key);
        if (value && value->is_object()) from_json(*value, field);
    }

    // "2020-05-01", "2020-05-01 12:20", "2020-05-01 12:20 PM", or a clock time alone ("06:01 AM", on
    // 1970-01-01); nothing for any other text.
    static std::optional<DateTime> ParseDateTime(std::string_view text);
    // A whole number or a decimal number, nothing around it.
    static std::optional<double> ParseNumber(std::string_view text);
};

#define LUMORA_SAMPLE_READ_FIELD(field) SampleJson::Read(json, #field, record.field);

// A record's reader, one `SampleJson::Read` per field under the field's own name (the records are
// named by the services' JSON keys). Put it in the record's namespace, after the record.
#define LUMORA_SAMPLE_RECORD(Record, ...)                                                  \
    inline void from_json(const ::nlohmann::json& json, Record& record) {                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LUMORA_SAMPLE_READ_FIELD, __VA_ARGS__))   \
    }

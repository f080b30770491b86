/*
 * Reads single fields out of parsed JSON for the record readers. Each Read looks its key up
 * through Find, converts the value to the field's type and assigns it; the numeric overloads share
 * ReadNumber, and dates go through ParseDateTime. Nothing here throws on a missing key, so records
 * keep their defaults for it.
 */
#include "library/samples/SampleJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/AsciiCase.h"

using Value = platform::Json::Value;

// The exact spelling wins over one that differs in case; among several of those, the first in
// iteration order is taken. The pointer refers into the object and lasts only as long as it does.
const Value* SampleJson::Find(const Value& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    if (auto it = object.find(key); it != object.end()) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (engine::AsciiCase::Equals(it.key(), key)) return &*it;
    return nullptr;
}

// The end check refuses trailing text such as "21 mm", and the finite check refuses "inf" and
// "nan", which from_chars accepts.
std::optional<double> SampleJson::ParseNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

namespace {

std::optional<double> NumberOf(const Value* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return SampleJson::ParseNumber(value->get_ref<const std::string&>());
    return std::nullopt;
}

// For an int field, "21" stores 21, while "21.5" and "3000000000" leave it untouched.
template <class T>
void ReadNumber(const Value& object, const char* key, T& field) {
    const std::optional<double> number = NumberOf(SampleJson::Find(object, key));
    if (!number) return;
    if constexpr (std::is_integral_v<T>) {
        // Whole numbers only, and only those the field can hold.
        if (*number != std::trunc(*number) || *number < std::numeric_limits<T>::min() ||
            *number > std::numeric_limits<T>::max())
            return;
    } else if (std::fabs(*number) > std::numeric_limits<T>::max()) {
        return;
    }
    // The range tests must come first, since converting a double that the target type can't hold
    // is undefined.
    field = static_cast<T>(*number);
}

// Reads exactly count digits, so "05" gives 5 and a sign or space fails. On failure value may
// already be overwritten; callers then give up.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// A JSON number is stored as its JSON text, so 21 becomes "21".
void SampleJson::Read(const Value& object, const char* key, std::string& field) {
    const Value* value = Find(object, key);
    if (!value) return;
    if (value->is_string())
        field = value->get<std::string>();
    else if (value->is_number())
        field = value->dump();
}

void SampleJson::Read(const Value& object, const char* key, int& field) { ReadNumber(object, key, field); }
void SampleJson::Read(const Value& object, const char* key, float& field) { ReadNumber(object, key, field); }
void SampleJson::Read(const Value& object, const char* key, double& field) { ReadNumber(object, key, field); }

void SampleJson::Read(const Value& object, const char* key, std::optional<DateTime>& field) {
    const Value* value = Find(object, key);
    if (value && value->is_string()) field = ParseDateTime(value->get_ref<const std::string&>());
}

std::optional<DateTime> SampleJson::ParseDateTime(std::string_view text) {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0;
    std::size_t at = 0;
    // The hyphens tell a text that starts with a date from a clock time alone, which keeps the
    // 1970-01-01 defaults. The length test guards both index reads.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day)) return std::nullopt;
        at = 10;
        if (at == text.size()) return DateTime::FromParts(year, month, day);
        if (text[at] != ' ') return std::nullopt;
        ++at;
    }
    // The hour needs two digits, so "6:01" is refused. The length is tested before the colon is
    // read.
    if (!Digits(text, at, 2, hour) || at + 2 >= text.size() || text[at + 2] != ':' || !Digits(text, at + 3, 2, minute))
        return std::nullopt;
    at += 5;
    if (at < text.size()) {
        const std::string_view half = text.substr(at);
        const bool pm = half == " PM", am = half == " AM";
        // The suffix is compared with its leading space and in capitals, so seconds or " pm" are
        // refused.
        if (!pm && !am) return std::nullopt;
        if (hour < 1 || hour > 12) return std::nullopt;
        // Hour 12 counts as 0 before the half is added: 12 AM gives 0, 12 PM gives 12, 06 PM gives
        // 18.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return DateTime::FromParts(year, month, day, hour, minute);
}

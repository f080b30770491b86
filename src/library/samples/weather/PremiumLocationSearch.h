/*
 * Holds one premium locationsearch query and its nested answer, and reads the answer from JSON.
 * Reading starts at LocationSearch and goes down through Search_API and its Result list to the
 * one-value records for names, country, region and link. Each level reads its own keys by name
 * through SampleJson::Read.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's locationsearch API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::locationsearch {

// Query values are all text and start empty; this struct has no from_json, since it is not part of
// the answer.
struct LocationSearchInput {
    std::string query;
    std::string timezone;
    std::string popular;
    std::string num_of_results;
    std::string format;
    std::string callback;
};

struct AreaName {
    std::string value;
};
// nlohmann::json finds this overload by argument-dependent lookup, so it has to stay in the
// namespace of AreaName. It is inline because the header may be included in several source files.
inline void from_json(const nlohmann::json& json, AreaName& record) {
    SampleJson::Read(json, "value", record.value);
}

struct Country {
    std::string value;
};
inline void from_json(const nlohmann::json& json, Country& record) {
    SampleJson::Read(json, "value", record.value);
}

struct Region {
    std::string value;
};
inline void from_json(const nlohmann::json& json, Region& record) {
    SampleJson::Read(json, "value", record.value);
}

struct WeatherUrl {
    std::string value;
};
inline void from_json(const nlohmann::json& json, WeatherUrl& record) {
    SampleJson::Read(json, "value", record.value);
}

struct TimeZone {
    // A float leaves room for zones that are not whole hours, such as 5.5.
    float offset = 0;
};
inline void from_json(const nlohmann::json& json, TimeZone& record) {
    SampleJson::Read(json, "offset", record.offset);
}

struct Result {
    std::vector<AreaName> areaName;
    std::vector<Country> country;
    // Near 51.5 a float moves in steps of about 0.000004, so compare coordinates with a tolerance.
    float latitude = 0;
    float longitude = 0;
    // A double holds whole numbers exactly up to 2 to the power 53, well beyond the range of a
    // 32-bit int.
    double population = 0;
    std::vector<Region> region;
    std::vector<WeatherUrl> weatherUrl;
    TimeZone timezone;
};
// The key text and the member are separate here, so a renamed member still compiles with the old
// key. A new member stays at its default until a line is added for it.
inline void from_json(const nlohmann::json& json, Result& record) {
    SampleJson::Read(json, "areaName", record.areaName);
    SampleJson::Read(json, "country", record.country);
    SampleJson::Read(json, "latitude", record.latitude);
    SampleJson::Read(json, "longitude", record.longitude);
    SampleJson::Read(json, "population", record.population);
    SampleJson::Read(json, "region", record.region);
    SampleJson::Read(json, "weatherUrl", record.weatherUrl);
    SampleJson::Read(json, "timezone", record.timezone);
}

struct Search_API {
    std::vector<Result> result;
};
inline void from_json(const nlohmann::json& json, Search_API& record) {
    SampleJson::Read(json, "result", record.result);
}

struct LocationSearch {
    Search_API search_API;
};
inline void from_json(const nlohmann::json& json, LocationSearch& record) {
    SampleJson::Read(json, "search_API", record.search_API);
}

}  // namespace weather::premium::locationsearch

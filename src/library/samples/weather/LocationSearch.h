#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's locationsearch API, both plans, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::locationsearch {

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
LUMORA_SAMPLE_RECORD(AreaName, value)

struct Country {
    std::string value;
};
LUMORA_SAMPLE_RECORD(Country, value)

struct Region {
    std::string value;
};
LUMORA_SAMPLE_RECORD(Region, value)

struct WeatherUrl {
    std::string value;
};
LUMORA_SAMPLE_RECORD(WeatherUrl, value)

struct TimeZone {
    float offset = 0;
};
LUMORA_SAMPLE_RECORD(TimeZone, offset)

struct Result {
    std::vector<AreaName> areaName;
    std::vector<Country> country;
    float latitude = 0;
    float longitude = 0;
    double population = 0;
    std::vector<Region> region;
    std::vector<WeatherUrl> weatherUrl;
    TimeZone timezone;
};
LUMORA_SAMPLE_RECORD(Result, areaName, country, latitude, longitude, population, region, weatherUrl, timezone)

struct Search_API {
    std::vector<Result> result;
};
LUMORA_SAMPLE_RECORD(Search_API, result)

struct LocationSearch {
    Search_API search_API;
};
LUMORA_SAMPLE_RECORD(LocationSearch, search_API)

}  // namespace weather::locationsearch

// Both plans answer with the same records.
namespace weather::free {
namespace locationsearch = weather::locationsearch;
}
namespace weather::premium {
namespace locationsearch = weather::locationsearch;
}

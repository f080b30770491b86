#pragma once

#include <string>

#include "library/samples/SampleJson.h"

// The small records every weather API and plan shares, named by the service's JSON keys.
namespace weather {

struct Request {
    std::string query;
    std::string type;
};
LUMORA_SAMPLE_RECORD(Request, query, type)

struct WeatherDesc {
    std::string value;
};
LUMORA_SAMPLE_RECORD(WeatherDesc, value)

struct WeatherIconUrl {
    std::string value;
};
LUMORA_SAMPLE_RECORD(WeatherIconUrl, value)

}  // namespace weather

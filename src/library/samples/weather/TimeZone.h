#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"
#include "library/samples/weather/WeatherRecords.h"

// The records of the weather service's timezone API, both plans, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::timezone {

using weather::Request;

struct TimeZoneInput {
    std::string query;
    std::string format;
    std::string callback;
};

struct Time_Zone {
    std::optional<DateTime> localtime;
    float utcOffset = 0;
};
LUMORA_SAMPLE_RECORD(Time_Zone, localtime, utcOffset)

struct Data {
    std::vector<Request> request;
    std::vector<Time_Zone> time_zone;
};
LUMORA_SAMPLE_RECORD(Data, request, time_zone)

struct Timezone {
    Data data;
};
LUMORA_SAMPLE_RECORD(Timezone, data)

}  // namespace weather::timezone

// Both plans answer with the same records.
namespace weather::free {
namespace timezone = weather::timezone;
}
namespace weather::premium {
namespace timezone = weather::timezone;
}

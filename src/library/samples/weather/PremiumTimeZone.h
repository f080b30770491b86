#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's timezone API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::timezone {

struct TimeZoneInput {
    std::string query;
    std::string format;
    std::string callback;
};

struct Request {
    std::string query;
    std::string type;
};
inline void from_json(const nlohmann::json& json, Request& record) {
    SampleJson::Read(json, "query", record.query);
    SampleJson::Read(json, "type", record.type);
}

struct Time_Zone {
    std::optional<DateTime> localtime;
    float utcOffset = 0;
};
inline void from_json(const nlohmann::json& json, Time_Zone& record) {
    SampleJson::Read(json, "localtime", record.localtime);
    SampleJson::Read(json, "utcOffset", record.utcOffset);
}

struct Data {
    std::vector<Request> request;
    std::vector<Time_Zone> time_zone;
};
inline void from_json(const nlohmann::json& json, Data& record) {
    SampleJson::Read(json, "request", record.request);
    SampleJson::Read(json, "time_zone", record.time_zone);
}

struct Timezone {
    Data data;
};
inline void from_json(const nlohmann::json& json, Timezone& record) {
    SampleJson::Read(json, "data", record.data);
}

}  // namespace weather::premium::timezone

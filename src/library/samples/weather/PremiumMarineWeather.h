/*
 * Holds one premium marineweather query and its nested answer, and reads the answer from JSON. The
 * read starts at MarineWeather, passes into its Data and from there into the request and day
 * lists; each day reads its own astronomy and hourly lists. Request, WeatherDesc and
 * WeatherIconUrl are defined here and are distinct types from the ones of the same names in the
 * outer weather namespace.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's marineweather API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::marineweather {

// All four values are text and start empty; with no from_json here, the query is not read back
// from JSON in this header.
struct MarineWeatherInput {
    std::string query;
    std::string format;
    std::string fx;
    std::string callback;
};

// A separate type from weather::Request despite having the same two members, so a function that
// takes one does not accept the other.
struct Request {
    std::string query;
    std::string type;
};
// Must stay in the same namespace as Request, because nlohmann::json looks the overload up through
// its argument type.
inline void from_json(const nlohmann::json& json, Request& record) {
    SampleJson::Read(json, "query", record.query);
    SampleJson::Read(json, "type", record.type);
}

struct Astronomy {
    // The four times are plain text here, while the premium localweather records hold them as
    // optional DateTime values. Code shared between the two has to handle both forms.
    std::string sunrise;
    std::string sunset;
    std::string moonrise;
    std::string moonset;
};
inline void from_json(const nlohmann::json& json, Astronomy& record) {
    SampleJson::Read(json, "sunrise", record.sunrise);
    SampleJson::Read(json, "sunset", record.sunset);
    SampleJson::Read(json, "moonrise", record.moonrise);
    SampleJson::Read(json, "moonset", record.moonset);
}

struct WeatherDesc {
    std::string value;
};
// Inline, so that several source files can include this header without defining the function twice
// at link time.
inline void from_json(const nlohmann::json& json, WeatherDesc& record) {
    SampleJson::Read(json, "value", record.value);
}

struct WeatherIconUrl {
    std::string value;
};
inline void from_json(const nlohmann::json& json, WeatherIconUrl& record) {
    SampleJson::Read(json, "value", record.value);
}

struct Hourly {
    int cloudcover = 0;
    float humidity = 0;
    int pressure = 0;
    float sigHeight_m = 0;
    float swellDir = 0;
    std::string swellDir16Point;
    float swellHeight_m = 0;
    // Spelled with an underscore after swell, unlike swellHeight_m above. The key string in
    // from_json has the same spelling, so keep both as they are.
    float swell_Height_ft = 0;
    float swellPeriod_secs = 0;
    int tempC = 0;
    int tempF = 0;
    // An int does not keep leading zeros, so code that shows a clock time has to add them back:
    // 300 becomes "0300".
    int time = 0;
    int visibility = 0;
    int waterTemp_C = 0;
    int waterTemp_F = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    // Held as text, so compare it with "113" rather than 113.
    std::string weatherCode;
    std::vector<WeatherDesc> weatherDesc;
    std::vector<WeatherIconUrl> weatherIconUrl;
    float precipMM = 0;
};
// Reads one key for each member, and the order of the lines carries no meaning because keys are
// looked up by name. A member added to Hourly without a line here keeps its default.
inline void from_json(const nlohmann::json& json, Hourly& record) {
    SampleJson::Read(json, "cloudcover", record.cloudcover);
    SampleJson::Read(json, "humidity", record.humidity);
    SampleJson::Read(json, "pressure", record.pressure);
    SampleJson::Read(json, "sigHeight_m", record.sigHeight_m);
    SampleJson::Read(json, "swellDir", record.swellDir);
    SampleJson::Read(json, "swellDir16Point", record.swellDir16Point);
    SampleJson::Read(json, "swellHeight_m", record.swellHeight_m);
    SampleJson::Read(json, "swell_Height_ft", record.swell_Height_ft);
    SampleJson::Read(json, "swellPeriod_secs", record.swellPeriod_secs);
    SampleJson::Read(json, "tempC", record.tempC);
    SampleJson::Read(json, "tempF", record.tempF);
    SampleJson::Read(json, "time", record.time);
    SampleJson::Read(json, "visibility", record.visibility);
    SampleJson::Read(json, "waterTemp_C", record.waterTemp_C);
    SampleJson::Read(json, "waterTemp_F", record.waterTemp_F);
    SampleJson::Read(json, "windspeedMiles", record.windspeedMiles);
    SampleJson::Read(json, "windspeedKmph", record.windspeedKmph);
    SampleJson::Read(json, "winddirDegree", record.winddirDegree);
    SampleJson::Read(json, "winddir16Point", record.winddir16Point);
    SampleJson::Read(json, "weatherCode", record.weatherCode);
    SampleJson::Read(json, "weatherDesc", record.weatherDesc);
    SampleJson::Read(json, "weatherIconUrl", record.weatherIconUrl);
    SampleJson::Read(json, "precipMM", record.precipMM);
}

struct Weather {
    // Empty until a date is stored, so test it before use; the temperatures start at 0, which is
    // also a possible reading.
    std::optional<DateTime> date;
    std::vector<Astronomy> astronomy;
    std::vector<Hourly> hourly;
    int maxtempC = 0;
    int mintempC = 0;
    int maxtempF = 0;
    int mintempF = 0;
};
// The astronomy and hourly lines reach the from_json overloads of their element types, which are
// declared above.
inline void from_json(const nlohmann::json& json, Weather& record) {
    SampleJson::Read(json, "date", record.date);
    SampleJson::Read(json, "astronomy", record.astronomy);
    SampleJson::Read(json, "hourly", record.hourly);
    SampleJson::Read(json, "maxtempC", record.maxtempC);
    SampleJson::Read(json, "mintempC", record.mintempC);
    SampleJson::Read(json, "maxtempF", record.maxtempF);
    SampleJson::Read(json, "mintempF", record.mintempF);
}

// Unlike the free plan's marine Data, this one has no list of nearest areas.
struct Data {
    std::vector<Request> request;
    std::vector<Weather> weather;
};
inline void from_json(const nlohmann::json& json, Data& record) {
    SampleJson::Read(json, "request", record.request);
    SampleJson::Read(json, "weather", record.weather);
}

struct MarineWeather {
    Data data;
};
inline void from_json(const nlohmann::json& json, MarineWeather& record) {
    SampleJson::Read(json, "data", record.data);
}

}  // namespace weather::premium::marineweather

/*
 * Holds one marineweather query and its nested answer as plain data. MarineWeather wraps one Data,
 * whose lists carry the nearest areas, the echoed requests and the days; each day in turn owns its
 * Hourly entries. Types are declared innermost first, so each list's element type is complete
 * before the struct that holds it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"
#include "library/samples/weather/WeatherRecords.h"

// The records of the weather service's marineweather API, free plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::free::marineweather {

using weather::Request;
using weather::WeatherIconUrl;

struct MarineWeatherInput {
    std::string query;
    std::string format;
    std::string fx;
    std::string callback;
};

// Floats keep about seven significant digits, enough for a map position but not for exact equality
// tests on coordinates.
struct Nearest_Area {
    float distance_miles = 0;
    float latitude = 0;
    float longitude = 0;
};
LUMORA_SAMPLE_RECORD(Nearest_Area, distance_miles, latitude, longitude)

struct Hourly {
    int cloudcover = 0;
    float humidity = 0;
    int pressure = 0;
    float sigHeight_m = 0;
    float swellDir = 0;
    float swellHeight_m = 0;
    float swellPeriod_secs = 0;
    int tempC = 0;
    int tempF = 0;
    // An int does not keep leading zeros, so a slot written "0300" could only be held here as 300.
    int time = 0;
    int visibility = 0;
    int waterTemp_C = 0;
    int waterTemp_F = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    std::string weatherCode;
    std::vector<WeatherIconUrl> weatherIconUrl;
    float precipMM = 0;
};
LUMORA_SAMPLE_RECORD(Hourly,
    cloudcover, humidity, pressure, sigHeight_m, swellDir, swellHeight_m, swellPeriod_secs, tempC, tempF, time,
    visibility, waterTemp_C, waterTemp_F, windspeedMiles, windspeedKmph, winddirDegree, winddir16Point, weatherCode,
    weatherIconUrl, precipMM)

struct Weather {
    // Stays empty until a date is stored, so check it before use; the temperatures below default
    // to 0, which is also a possible reading.
    std::optional<DateTime> date;
    std::vector<Hourly> hourly;
    int maxtempC = 0;
    int mintempC = 0;
};
LUMORA_SAMPLE_RECORD(Weather, date, hourly, maxtempC, mintempC)

struct Data {
    std::vector<Nearest_Area> nearest_area;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
LUMORA_SAMPLE_RECORD(Data, nearest_area, request, weather)

struct MarineWeather {
    Data data;
};
LUMORA_SAMPLE_RECORD(MarineWeather, data)

}  // namespace weather::free::marineweather

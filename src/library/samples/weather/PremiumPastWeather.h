/*
 * Holds one pastweather query and its nested answer as plain data. PastWeather wraps one Data,
 * which lists current conditions, echoed requests and days, and each day owns its hourly entries.
 * Request, WeatherDesc and WeatherIconUrl come from the outer weather namespace, so those parts
 * can be passed to code that handles other weather answers using the same shared types.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"
#include "library/samples/weather/WeatherRecords.h"

// The records of the weather service's pastweather API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::pastweather {

using weather::Request;
using weather::WeatherDesc;
using weather::WeatherIconUrl;

// The range is given by two text members, date and enddate; nothing in this struct checks their
// format or their order.
struct PastWeatherInput {
    std::string query;
    std::string format;
    std::string extra;
    std::string date;
    std::string enddate;
    std::string includelocation;
    std::string callback;
};

struct Current_Condition {
    // Both times are empty until a value is stored, so test them before use.
    std::optional<DateTime> observation_time;
    std::optional<DateTime> pastObsDateTime;
    int temp_C = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    std::string weatherCode;
    std::vector<WeatherDesc> weatherDesc;
    std::vector<WeatherIconUrl> weatherIconUrl;
    float precipMM = 0;
    float humidity = 0;
    int visibility = 0;
    int pressure = 0;
    int cloudcover = 0;
};
// The macro works only on the names listed here, so a member added to the struct has to be added
// to this list as well.
LUMORA_SAMPLE_RECORD(Current_Condition,
    observation_time, pastObsDateTime, temp_C, windspeedMiles, windspeedKmph, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM, humidity, visibility, pressure, cloudcover)

struct Hourly {
    // Text rather than a number, so leading zeros are kept but sorting or arithmetic needs a
    // conversion first.
    std::string time;
    int tempC = 0;
    int tempF = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int windspeedKnots = 0;
    int windspeedMeterSec = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    // An int here but text in Current_Condition above, so convert one side before comparing the
    // two.
    int weatherCode = 0;
    std::vector<WeatherDesc> weatherDesc;
    std::vector<WeatherIconUrl> weatherIconUrl;
    float precipMM = 0;
    float precipInches = 0;
    float humidity = 0;
    int visibility = 0;
    int visibilityMiles = 0;
    int pressure = 0;
    float pressureInches = 0;
    int cloudcover = 0;
};
LUMORA_SAMPLE_RECORD(Hourly,
    time, tempC, tempF, windspeedMiles, windspeedKmph, windspeedKnots, windspeedMeterSec, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM, precipInches, humidity, visibility, visibilityMiles, pressure,
    pressureInches, cloudcover)

struct Weather {
    // A day may have no hourly entries, so check for an empty list before reading the first.
    std::vector<Hourly> hourly;
    std::optional<DateTime> date;
    int maxtempC = 0;
    int maxtempF = 0;
    int mintempC = 0;
    int mintempF = 0;
};
LUMORA_SAMPLE_RECORD(Weather, hourly, date, maxtempC, maxtempF, mintempC, mintempF)

struct Data {
    // Spelled with a small c here, while the localweather records name theirs current_Condition;
    // code written for one does not compile against the other.
    std::vector<Current_Condition> current_condition;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
LUMORA_SAMPLE_RECORD(Data, current_condition, request, weather)

struct PastWeather {
    Data data;
};
LUMORA_SAMPLE_RECORD(PastWeather, data)

}  // namespace weather::premium::pastweather

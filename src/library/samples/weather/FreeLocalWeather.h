/*
 * Holds one localweather query and the nested answer to it as plain data with no behaviour of its
 * own. The answer is built from the inside out: LocalWeather wraps one Data, which holds lists of
 * current conditions, echoed requests and daily forecasts. Each answer type is handed to
 * LUMORA_SAMPLE_RECORD right after its definition, while the query type is not.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"
#include "library/samples/weather/WeatherRecords.h"

// The records of the weather service's localweather API, free plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::free::localweather {

using weather::Request;
using weather::WeatherDesc;
using weather::WeatherIconUrl;

// Query values are all text, numbers and flags included, so a day count of 3 is held as "3" and an
// unset value is an empty string.
struct LocalWeatherInput {
    std::string query;
    std::string format;
    std::string extra;
    std::string num_of_days;
    std::string date;
    std::string fx;
    std::string cc;
    std::string includelocation;
    std::string show_comments;
    std::string callback;
};

struct Current_Condition {
    // Both times are empty until a value is stored, so test them before use. The numbers below
    // start at 0 and have no such state: a temp_C of 0 may be a real reading or the default.
    std::optional<DateTime> observation_time;
    std::optional<DateTime> localObsDateTime;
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
// A member added to the struct must be added here too, because the macro can only work on the
// names it is given.
LUMORA_SAMPLE_RECORD(Current_Condition,
    observation_time, localObsDateTime, temp_C, windspeedMiles, windspeedKmph, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM, humidity, visibility, pressure, cloudcover)

struct Weather {
    std::optional<DateTime> date;
    int tempMaxC = 0;
    int tempMaxF = 0;
    int tempMinC = 0;
    int tempMinF = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    std::string weatherCode;
    std::vector<WeatherDesc> weatherDesc;
    std::vector<WeatherIconUrl> weatherIconUrl;
    float precipMM = 0;
};
LUMORA_SAMPLE_RECORD(Weather,
    date, tempMaxC, tempMaxF, tempMinC, tempMinF, windspeedMiles, windspeedKmph, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM)

struct Data {
    std::vector<Current_Condition> current_Condition;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
LUMORA_SAMPLE_RECORD(Data, current_Condition, request, weather)

struct LocalWeather {
    Data data;
};
LUMORA_SAMPLE_RECORD(LocalWeather, data)

}  // namespace weather::free::localweather

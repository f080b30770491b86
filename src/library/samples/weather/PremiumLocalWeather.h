/*
 * Holds one premium localweather query and its nested answer as plain data. LocalWeather wraps one
 * Data, which lists climate averages, current conditions, echoed requests and forecast days. Each
 * Weather day owns its own astronomy and hourly lists, so copying a day copies everything below
 * it. The types share names with those of the free plan but live in their own namespace, differ in
 * members and are not interchangeable with them.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"
#include "library/samples/weather/WeatherRecords.h"

// The records of the weather service's localweather API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::localweather {

using weather::Request;
using weather::WeatherDesc;
using weather::WeatherIconUrl;

// Every value is text, and an empty string stands for one that was not set. Compared with the free
// plan's query there is one more member, tp.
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
    std::string tp;
    std::string callback;
};

struct Month {
    int index = 0;
    std::string name;
    // The averages and the lowest temperature come as a plain member and an _F partner, while
    // absMaxTemp has no partner. A caller who wants that one in Fahrenheit has to convert it, for
    // example 25 to 77.
    float avgMinTemp = 0;
    float avgMinTemp_F = 0;
    float avgMaxTemp = 0;
    float avgMaxTemp_F = 0;
    float absMinTemp = 0;
    float absMinTemp_F = 0;
    float absMaxTemp = 0;
    // Both rainfall values are kept as text, unlike the temperatures, so they must be parsed
    // before any arithmetic.
    std::string avgDailyRainfall;
    std::string avgMonthlyRainfall;
    int avgDryDays = 0;
    int avgSnowDays = 0;
    int avgFogDays = 0;
};
// The macro sees only the names listed here, so a new member of Month has to be added to both the
// struct and this list.
LUMORA_SAMPLE_RECORD(Month,
    index, name, avgMinTemp, avgMinTemp_F, avgMaxTemp, avgMaxTemp_F, absMinTemp, absMinTemp_F, absMaxTemp,
    avgDailyRainfall, avgMonthlyRainfall, avgDryDays, avgSnowDays, avgFogDays)

struct ClimateAverages {
    std::vector<Month> month;
};
LUMORA_SAMPLE_RECORD(ClimateAverages, month)

struct Current_Condition {
    // The two times are empty until a value is stored and must be tested before use.
    std::optional<DateTime> observation_time;
    std::optional<DateTime> localObsDateTime;
    int temp_C = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    // Text here but an int in Hourly and Weather below, so comparing the codes of different
    // records needs a conversion first.
    std::string weatherCode;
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
    // The chance values are whole numbers starting at 0, so a stored chance of 0 and one that was
    // never filled in look the same.
    int chanceofrain = 0;
    int chanceofwindy = 0;
    int chanceofovercast = 0;
    int chanceofsunny = 0;
    int chanceoffrost = 0;
    int chanceoffog = 0;
    int chanceofsnow = 0;
    int chanceofthunder = 0;
};
LUMORA_SAMPLE_RECORD(Current_Condition,
    observation_time, localObsDateTime, temp_C, windspeedMiles, windspeedKmph, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM, precipInches, humidity, visibility, visibilityMiles, pressure,
    pressureInches, cloudcover, chanceofrain, chanceofwindy, chanceofovercast, chanceofsunny, chanceoffrost,
    chanceoffog, chanceofsnow, chanceofthunder)

struct Astronomy {
    // Each time is optional on its own, so one of the four can be empty while the others hold a
    // value; test each before use.
    std::optional<DateTime> sunrise;
    std::optional<DateTime> sunset;
    std::optional<DateTime> moonrise;
    std::optional<DateTime> moonset;
};
LUMORA_SAMPLE_RECORD(Astronomy, sunrise, sunset, moonrise, moonset)

struct Hourly {
    // Kept as text, so leading zeros survive: "0300" stays "0300", whereas the marineweather
    // records hold their time as an int.
    std::string time;
    int tempC = 0;
    int tempF = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int windspeedKnots = 0;
    // A whole number loses detail at this scale: 10 km/h is about 2.8 m/s, which an int cannot
    // hold. Use windspeedKmph where precision matters.
    int windspeedMeterSec = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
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
    int chanceofrain = 0;
    int chanceofwindy = 0;
    int chanceofovercast = 0;
    int chanceofsunny = 0;
    int chanceoffrost = 0;
    int chanceoffog = 0;
    int chanceofsnow = 0;
    int chanceofthunder = 0;
};
LUMORA_SAMPLE_RECORD(Hourly,
    time, tempC, tempF, windspeedMiles, windspeedKmph, windspeedKnots, windspeedMeterSec, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM, precipInches, humidity, visibility, visibilityMiles, pressure,
    pressureInches, cloudcover, chanceofrain, chanceofwindy, chanceofovercast, chanceofsunny, chanceoffrost,
    chanceoffog, chanceofsnow, chanceofthunder)

struct Weather {
    // A day may hold no astronomy or hourly entries, so check for an empty list before taking the
    // first element.
    std::vector<Astronomy> astronomy;
    std::vector<Hourly> hourly;
    std::optional<DateTime> date;
    int maxtempC = 0;
    int maxtempF = 0;
    int mintempC = 0;
    int mintempF = 0;
    int windspeedKmph = 0;
    int winddirDegree = 0;
    std::string winddir16Point;
    int weatherCode = 0;
    std::vector<WeatherDesc> weatherDesc;
    std::vector<WeatherIconUrl> weatherIconUrl;
    float precipMM = 0;
};
LUMORA_SAMPLE_RECORD(Weather,
    astronomy, hourly, date, maxtempC, maxtempF, mintempC, mintempF, windspeedKmph, winddirDegree, winddir16Point,
    weatherCode, weatherDesc, weatherIconUrl, precipMM)

struct Data {
    // Each part is a list, even where a caller expects a single entry, so check that it is not
    // empty before indexing it.
    std::vector<ClimateAverages> climateAverages;
    std::vector<Current_Condition> current_Condition;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
LUMORA_SAMPLE_RECORD(Data, climateAverages, current_Condition, request, weather)

struct LocalWeather {
    Data data;
};
LUMORA_SAMPLE_RECORD(LocalWeather, data)

}  // namespace weather::premium::localweather

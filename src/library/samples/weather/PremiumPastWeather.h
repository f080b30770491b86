#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's pastweather API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::pastweather {

struct PastWeatherInput {
    std::string query;
    std::string format;
    std::string extra;
    std::string date;
    std::string enddate;
    std::string includelocation;
    std::string callback;
};

struct WeatherDesc {
    std::string value;
};
inline void from_json(const nlohmann::json& json, WeatherDesc& record) {
    SampleJson::Read(json, "value", record.value);
}

struct WeatherIconUrl {
    std::string value;
};
inline void from_json(const nlohmann::json& json, WeatherIconUrl& record) {
    SampleJson::Read(json, "value", record.value);
}

struct Current_Condition {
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
inline void from_json(const nlohmann::json& json, Current_Condition& record) {
    SampleJson::Read(json, "observation_time", record.observation_time);
    SampleJson::Read(json, "pastObsDateTime", record.pastObsDateTime);
    SampleJson::Read(json, "temp_C", record.temp_C);
    SampleJson::Read(json, "windspeedMiles", record.windspeedMiles);
    SampleJson::Read(json, "windspeedKmph", record.windspeedKmph);
    SampleJson::Read(json, "winddirDegree", record.winddirDegree);
    SampleJson::Read(json, "winddir16Point", record.winddir16Point);
    SampleJson::Read(json, "weatherCode", record.weatherCode);
    SampleJson::Read(json, "weatherDesc", record.weatherDesc);
    SampleJson::Read(json, "weatherIconUrl", record.weatherIconUrl);
    SampleJson::Read(json, "precipMM", record.precipMM);
    SampleJson::Read(json, "humidity", record.humidity);
    SampleJson::Read(json, "visibility", record.visibility);
    SampleJson::Read(json, "pressure", record.pressure);
    SampleJson::Read(json, "cloudcover", record.cloudcover);
}

struct Request {
    std::string query;
    std::string type;
};
inline void from_json(const nlohmann::json& json, Request& record) {
    SampleJson::Read(json, "query", record.query);
    SampleJson::Read(json, "type", record.type);
}

struct Hourly {
    std::string time;
    int tempC = 0;
    int tempF = 0;
    int windspeedMiles = 0;
    int windspeedKmph = 0;
    int windspeedKnots = 0;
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
};
inline void from_json(const nlohmann::json& json, Hourly& record) {
    SampleJson::Read(json, "time", record.time);
    SampleJson::Read(json, "tempC", record.tempC);
    SampleJson::Read(json, "tempF", record.tempF);
    SampleJson::Read(json, "windspeedMiles", record.windspeedMiles);
    SampleJson::Read(json, "windspeedKmph", record.windspeedKmph);
    SampleJson::Read(json, "windspeedKnots", record.windspeedKnots);
    SampleJson::Read(json, "windspeedMeterSec", record.windspeedMeterSec);
    SampleJson::Read(json, "winddirDegree", record.winddirDegree);
    SampleJson::Read(json, "winddir16Point", record.winddir16Point);
    SampleJson::Read(json, "weatherCode", record.weatherCode);
    SampleJson::Read(json, "weatherDesc", record.weatherDesc);
    SampleJson::Read(json, "weatherIconUrl", record.weatherIconUrl);
    SampleJson::Read(json, "precipMM", record.precipMM);
    SampleJson::Read(json, "precipInches", record.precipInches);
    SampleJson::Read(json, "humidity", record.humidity);
    SampleJson::Read(json, "visibility", record.visibility);
    SampleJson::Read(json, "visibilityMiles", record.visibilityMiles);
    SampleJson::Read(json, "pressure", record.pressure);
    SampleJson::Read(json, "pressureInches", record.pressureInches);
    SampleJson::Read(json, "cloudcover", record.cloudcover);
}

struct Weather {
    std::vector<Hourly> hourly;
    std::optional<DateTime> date;
    int maxtempC = 0;
    int maxtempF = 0;
    int mintempC = 0;
    int mintempF = 0;
};
inline void from_json(const nlohmann::json& json, Weather& record) {
    SampleJson::Read(json, "hourly", record.hourly);
    SampleJson::Read(json, "date", record.date);
    SampleJson::Read(json, "maxtempC", record.maxtempC);
    SampleJson::Read(json, "maxtempF", record.maxtempF);
    SampleJson::Read(json, "mintempC", record.mintempC);
    SampleJson::Read(json, "mintempF", record.mintempF);
}

struct Data {
    std::vector<Current_Condition> current_condition;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
inline void from_json(const nlohmann::json& json, Data& record) {
    SampleJson::Read(json, "current_condition", record.current_condition);
    SampleJson::Read(json, "request", record.request);
    SampleJson::Read(json, "weather", record.weather);
}

struct PastWeather {
    Data data;
};
inline void from_json(const nlohmann::json& json, PastWeather& record) {
    SampleJson::Read(json, "data", record.data);
}

}  // namespace weather::premium::pastweather

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's localweather API, free plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::free::localweather {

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
inline void from_json(const nlohmann::json& json, Current_Condition& record) {
    SampleJson::Read(json, "observation_time", record.observation_time);
    SampleJson::Read(json, "localObsDateTime", record.localObsDateTime);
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
inline void from_json(const nlohmann::json& json, Weather& record) {
    SampleJson::Read(json, "date", record.date);
    SampleJson::Read(json, "tempMaxC", record.tempMaxC);
    SampleJson::Read(json, "tempMaxF", record.tempMaxF);
    SampleJson::Read(json, "tempMinC", record.tempMinC);
    SampleJson::Read(json, "tempMinF", record.tempMinF);
    SampleJson::Read(json, "windspeedMiles", record.windspeedMiles);
    SampleJson::Read(json, "windspeedKmph", record.windspeedKmph);
    SampleJson::Read(json, "winddirDegree", record.winddirDegree);
    SampleJson::Read(json, "winddir16Point", record.winddir16Point);
    SampleJson::Read(json, "weatherCode", record.weatherCode);
    SampleJson::Read(json, "weatherDesc", record.weatherDesc);
    SampleJson::Read(json, "weatherIconUrl", record.weatherIconUrl);
    SampleJson::Read(json, "precipMM", record.precipMM);
}

struct Data {
    std::vector<Current_Condition> current_Condition;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
inline void from_json(const nlohmann::json& json, Data& record) {
    SampleJson::Read(json, "current_Condition", record.current_Condition);
    SampleJson::Read(json, "request", record.request);
    SampleJson::Read(json, "weather", record.weather);
}

struct LocalWeather {
    Data data;
};
inline void from_json(const nlohmann::json& json, LocalWeather& record) {
    SampleJson::Read(json, "data", record.data);
}

}  // namespace weather::free::localweather

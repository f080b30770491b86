#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "library/samples/SampleJson.h"

// The records of the weather service's localweather API, premium plan, named by the service's JSON keys.
// Numbers also read from text and date-times from the service's date and clock texts.
namespace weather::premium::localweather {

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
    float avgMinTemp = 0;
    float avgMinTemp_F = 0;
    float avgMaxTemp = 0;
    float avgMaxTemp_F = 0;
    float absMinTemp = 0;
    float absMinTemp_F = 0;
    float absMaxTemp = 0;
    std::string avgDailyRainfall;
    std::string avgMonthlyRainfall;
    int avgDryDays = 0;
    int avgSnowDays = 0;
    int avgFogDays = 0;
};
inline void from_json(const nlohmann::json& json, Month& record) {
    SampleJson::Read(json, "index", record.index);
    SampleJson::Read(json, "name", record.name);
    SampleJson::Read(json, "avgMinTemp", record.avgMinTemp);
    SampleJson::Read(json, "avgMinTemp_F", record.avgMinTemp_F);
    SampleJson::Read(json, "avgMaxTemp", record.avgMaxTemp);
    SampleJson::Read(json, "avgMaxTemp_F", record.avgMaxTemp_F);
    SampleJson::Read(json, "absMinTemp", record.absMinTemp);
    SampleJson::Read(json, "absMinTemp_F", record.absMinTemp_F);
    SampleJson::Read(json, "absMaxTemp", record.absMaxTemp);
    SampleJson::Read(json, "avgDailyRainfall", record.avgDailyRainfall);
    SampleJson::Read(json, "avgMonthlyRainfall", record.avgMonthlyRainfall);
    SampleJson::Read(json, "avgDryDays", record.avgDryDays);
    SampleJson::Read(json, "avgSnowDays", record.avgSnowDays);
    SampleJson::Read(json, "avgFogDays", record.avgFogDays);
}

struct ClimateAverages {
    std::vector<Month> month;
};
inline void from_json(const nlohmann::json& json, ClimateAverages& record) {
    SampleJson::Read(json, "month", record.month);
}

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
    SampleJson::Read(json, "precipInches", record.precipInches);
    SampleJson::Read(json, "humidity", record.humidity);
    SampleJson::Read(json, "visibility", record.visibility);
    SampleJson::Read(json, "visibilityMiles", record.visibilityMiles);
    SampleJson::Read(json, "pressure", record.pressure);
    SampleJson::Read(json, "pressureInches", record.pressureInches);
    SampleJson::Read(json, "cloudcover", record.cloudcover);
    SampleJson::Read(json, "chanceofrain", record.chanceofrain);
    SampleJson::Read(json, "chanceofwindy", record.chanceofwindy);
    SampleJson::Read(json, "chanceofovercast", record.chanceofovercast);
    SampleJson::Read(json, "chanceofsunny", record.chanceofsunny);
    SampleJson::Read(json, "chanceoffrost", record.chanceoffrost);
    SampleJson::Read(json, "chanceoffog", record.chanceoffog);
    SampleJson::Read(json, "chanceofsnow", record.chanceofsnow);
    SampleJson::Read(json, "chanceofthunder", record.chanceofthunder);
}

struct Request {
    std::string query;
    std::string type;
};
inline void from_json(const nlohmann::json& json, Request& record) {
    SampleJson::Read(json, "query", record.query);
    SampleJson::Read(json, "type", record.type);
}

struct Astronomy {
    std::optional<DateTime> sunrise;
    std::optional<DateTime> sunset;
    std::optional<DateTime> moonrise;
    std::optional<DateTime> moonset;
};
inline void from_json(const nlohmann::json& json, Astronomy& record) {
    SampleJson::Read(json, "sunrise", record.sunrise);
    SampleJson::Read(json, "sunset", record.sunset);
    SampleJson::Read(json, "moonrise", record.moonrise);
    SampleJson::Read(json, "moonset", record.moonset);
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
    int chanceofrain = 0;
    int chanceofwindy = 0;
    int chanceofovercast = 0;
    int chanceofsunny = 0;
    int chanceoffrost = 0;
    int chanceoffog = 0;
    int chanceofsnow = 0;
    int chanceofthunder = 0;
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
    SampleJson::Read(json, "chanceofrain", record.chanceofrain);
    SampleJson::Read(json, "chanceofwindy", record.chanceofwindy);
    SampleJson::Read(json, "chanceofovercast", record.chanceofovercast);
    SampleJson::Read(json, "chanceofsunny", record.chanceofsunny);
    SampleJson::Read(json, "chanceoffrost", record.chanceoffrost);
    SampleJson::Read(json, "chanceoffog", record.chanceoffog);
    SampleJson::Read(json, "chanceofsnow", record.chanceofsnow);
    SampleJson::Read(json, "chanceofthunder", record.chanceofthunder);
}

struct Weather {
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
inline void from_json(const nlohmann::json& json, Weather& record) {
    SampleJson::Read(json, "astronomy", record.astronomy);
    SampleJson::Read(json, "hourly", record.hourly);
    SampleJson::Read(json, "date", record.date);
    SampleJson::Read(json, "maxtempC", record.maxtempC);
    SampleJson::Read(json, "maxtempF", record.maxtempF);
    SampleJson::Read(json, "mintempC", record.mintempC);
    SampleJson::Read(json, "mintempF", record.mintempF);
    SampleJson::Read(json, "windspeedKmph", record.windspeedKmph);
    SampleJson::Read(json, "winddirDegree", record.winddirDegree);
    SampleJson::Read(json, "winddir16Point", record.winddir16Point);
    SampleJson::Read(json, "weatherCode", record.weatherCode);
    SampleJson::Read(json, "weatherDesc", record.weatherDesc);
    SampleJson::Read(json, "weatherIconUrl", record.weatherIconUrl);
    SampleJson::Read(json, "precipMM", record.precipMM);
}

struct Data {
    std::vector<ClimateAverages> climateAverages;
    std::vector<Current_Condition> current_Condition;
    std::vector<Request> request;
    std::vector<Weather> weather;
};
inline void from_json(const nlohmann::json& json, Data& record) {
    SampleJson::Read(json, "climateAverages", record.climateAverages);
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

}  // namespace weather::premium::localweather

#pragma once

#include <string>

#include "library/samples/WeatherApiBase.h"
#include "library/samples/weather/PremiumLocalWeather.h"
#include "library/samples/weather/LocationSearch.h"
#include "library/samples/weather/PremiumMarineWeather.h"
#include "library/samples/weather/PremiumPastWeather.h"
#include "library/samples/weather/TimeZone.h"

// The weather service's premium plan: the free plan's requests with richer records, and past
// weather. Answers come through a callback on the main thread.
class PremiumAPI : public WeatherApiBase {
public:
    explicit PremiumAPI(std::string apiKey);

    std::string ApiBaseURL;
    std::string PremiumApiKey;

    // The input's "tp" is not sent.
    void GetLocalWeather(const weather::premium::localweather::LocalWeatherInput& input,
                         Callback<weather::premium::localweather::LocalWeather> onComplete);
    void SearchLocation(const weather::premium::locationsearch::LocationSearchInput& input,
                        Callback<weather::premium::locationsearch::LocationSearch> onComplete);
    void GetTimeZone(const weather::premium::timezone::TimeZoneInput& input,
                     Callback<weather::premium::timezone::Timezone> onComplete);
    void GetMarineWeather(const weather::premium::marineweather::MarineWeatherInput& input,
                          Callback<weather::premium::marineweather::MarineWeather> onComplete);
    void GetPastWeather(const weather::premium::pastweather::PastWeatherInput& input,
                        Callback<weather::premium::pastweather::PastWeather> onComplete);
};

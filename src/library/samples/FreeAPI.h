/*
 * Offers each request in two overloads that differ only in the callback: with one, the call starts
 * the GET and returns before the answer is known; without one, it waits and returns the record.
 * Both build the same address from the base address and key held here, and both record their reply
 * in the base class's cached text.
 */
#pragma once

#include <optional>
#include <string>

#include "library/samples/WeatherApiBase.h"
#include "library/samples/weather/FreeLocalWeather.h"
#include "library/samples/weather/LocationSearch.h"
#include "library/samples/weather/FreeMarineWeather.h"
#include "library/samples/weather/TimeZone.h"

// The weather service's free plan: local weather, location search, time zone and marine weather,
// answered through a callback on the main thread or, in the blocking forms, on the calling thread.
class FreeAPI : public WeatherApiBase {
public:
    explicit FreeAPI(std::string apiKey);

    // Read afresh at each request, so a new value applies from the next call on; it must end in a
    // slash.
    std::string ApiBaseURL;
    std::string FreeApiKey;

    void GetLocalWeather(const weather::free::localweather::LocalWeatherInput& input,
                         Callback<weather::free::localweather::LocalWeather> onComplete);
    void SearchLocation(const weather::free::locationsearch::LocationSearchInput& input,
                        Callback<weather::free::locationsearch::LocationSearch> onComplete);
    void GetTimeZone(const weather::free::timezone::TimeZoneInput& input,
                     Callback<weather::free::timezone::Timezone> onComplete);
    void GetMarineWeather(const weather::free::marineweather::MarineWeatherInput& input,
                          Callback<weather::free::marineweather::MarineWeather> onComplete);

    // These hold up the calling thread for the whole GET, so they don't belong on a thread that
    // has to stay responsive.
    std::optional<weather::free::localweather::LocalWeather> GetLocalWeather(
        const weather::free::localweather::LocalWeatherInput& input);
    std::optional<weather::free::locationsearch::LocationSearch> SearchLocation(
        const weather::free::locationsearch::LocationSearchInput& input);
    std::optional<weather::free::timezone::Timezone> GetTimeZone(const weather::free::timezone::TimeZoneInput& input);
    std::optional<weather::free::marineweather::MarineWeather> GetMarineWeather(
        const weather::free::marineweather::MarineWeatherInput& input);

};

/*
 * Builds the premium-plan addresses and hands them to the base class's Fetch, which answers
 * through the callback once the reply is read. Four requests share their address builders with the
 * free plan and differ in base path and record types; past weather lists its own parameters.
 */
#include "library/samples/PremiumAPI.h"

#include "library/ServiceSetting.h"

using namespace weather::premium;

PremiumAPI::PremiumAPI(std::string apiKey)
    : ApiBaseURL(ServiceSetting::ReadAddress(ApiUrlSetting) + "/premium/v1/"), PremiumApiKey(std::move(apiKey)) {}

// The input is needed only until the address is built and the format copied, so the caller may
// drop it once this returns.
void PremiumAPI::GetLocalWeather(const localweather::LocalWeatherInput& in, Callback<localweather::LocalWeather> cb) {
    Fetch(LocalWeatherUrl(ApiBaseURL, in, PremiumApiKey), in.format, std::move(cb));
}

void PremiumAPI::GetPastWeather(const pastweather::PastWeatherInput& in, Callback<pastweather::PastWeather> cb) {
    // Parameters are sent in the order listed, and an unset one still goes out, as "&enddate=" for
    // example.
    Fetch(MakeUrl(ApiBaseURL, "past-weather.ashx", in.query,
                  {{"format", in.format}, {"extra", in.extra}, {"enddate", in.enddate}, {"date", in.date},
                   {"includelocation", in.includelocation}, {"callback", in.callback}},
                  PremiumApiKey),
          in.format, std::move(cb));
}

void PremiumAPI::GetMarineWeather(const marineweather::MarineWeatherInput& in,
                                  Callback<marineweather::MarineWeather> cb) {
    Fetch(MarineUrl(ApiBaseURL, in, PremiumApiKey), in.format, std::move(cb));
}

void PremiumAPI::SearchLocation(const locationsearch::LocationSearchInput& in,
                                Callback<locationsearch::LocationSearch> cb) {
    Fetch(LocationUrl(ApiBaseURL, in, PremiumApiKey), in.format, std::move(cb));
}

void PremiumAPI::GetTimeZone(const timezone::TimeZoneInput& in, Callback<timezone::Timezone> cb) {
    Fetch(TimeZoneUrl(ApiBaseURL, in, PremiumApiKey), in.format, std::move(cb));
}

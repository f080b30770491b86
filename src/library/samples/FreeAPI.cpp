/*
 * Turns each free-plan request into an address with the base class's URL builders, then passes it
 * to Fetch or FetchBlocking, which run the GET and read the reply into the endpoint's record. Both
 * routes write to the one cached reply text, so cachedResult() holds the latest reply stored,
 * whichever endpoint it came from.
 */
#include "library/samples/FreeAPI.h"

#include "library/ServiceSetting.h"

using namespace weather::free;

// The setting is read once, here, so a later change to it doesn't reach this object. MakeUrl
// appends the endpoint with no separator, hence the slash at the end of the base.
FreeAPI::FreeAPI(std::string apiKey)
    : ApiBaseURL(ServiceSetting::ReadAddress(ApiUrlSetting) + "/free/v1/"), FreeApiKey(std::move(apiKey)) {}

void FreeAPI::GetLocalWeather(const localweather::LocalWeatherInput& input, Callback<localweather::LocalWeather> cb) {
    Fetch(LocalWeatherUrl(ApiBaseURL, input, FreeApiKey), input.format, std::move(cb));
}
void FreeAPI::SearchLocation(const locationsearch::LocationSearchInput& input,
                             Callback<locationsearch::LocationSearch> cb) {
    Fetch(LocationUrl(ApiBaseURL, input, FreeApiKey), input.format, std::move(cb));
}
void FreeAPI::GetTimeZone(const timezone::TimeZoneInput& input, Callback<timezone::Timezone> cb) {
    Fetch(TimeZoneUrl(ApiBaseURL, input, FreeApiKey), input.format, std::move(cb));
}
void FreeAPI::GetMarineWeather(const marineweather::MarineWeatherInput& input,
                               Callback<marineweather::MarineWeather> cb) {
    Fetch(MarineUrl(ApiBaseURL, input, FreeApiKey), input.format, std::move(cb));
}

// The blocking forms give nothing alike for a failed GET, an empty reply and a text that is no
// JSON object.
std::optional<localweather::LocalWeather> FreeAPI::GetLocalWeather(const localweather::LocalWeatherInput& input) {
    return FetchBlocking<localweather::LocalWeather>(LocalWeatherUrl(ApiBaseURL, input, FreeApiKey), input.format);
}
std::optional<locationsearch::LocationSearch> FreeAPI::SearchLocation(const locationsearch::LocationSearchInput& input) {
    return FetchBlocking<locationsearch::LocationSearch>(LocationUrl(ApiBaseURL, input, FreeApiKey), input.format);
}
std::optional<timezone::Timezone> FreeAPI::GetTimeZone(const timezone::TimeZoneInput& input) {
    return FetchBlocking<timezone::Timezone>(TimeZoneUrl(ApiBaseURL, input, FreeApiKey), input.format);
}
std::optional<marineweather::MarineWeather> FreeAPI::GetMarineWeather(const marineweather::MarineWeatherInput& input) {
    return FetchBlocking<marineweather::MarineWeather>(MarineUrl(ApiBaseURL, input, FreeApiKey), input.format);
}

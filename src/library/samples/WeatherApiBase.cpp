/*
 * Joins the request address from its parts, escaping the values but not the parameter names.
 */
#include "library/samples/WeatherApiBase.h"

#include "platform/http/Url.h"

std::string WeatherApiBase::MakeUrl(const std::string& base, const char* endpoint, const std::string& query,
                                    const Parameters& parameters, const std::string& key) const {
    std::string url = base + endpoint + "?q=" + platform::Url::EscapeQueryValue(query);
    // Escaping keeps an "&" or "=" inside a value from starting another parameter.
    for (const auto& [name, value] : parameters) url += std::string("&") + name + "=" + platform::Url::EscapeQueryValue(value);
    return url + "&key=" + platform::Url::EscapeQueryValue(key);
}

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/samples/RequestHandler.h"
#include "library/samples/SampleJson.h"

// What the two weather clients share: addresses of the form base + endpoint + "?q=" + query, each
// parameter in its fixed order (an unset one empty), then the key; values percent-encoded; replies
// read as JSON into the endpoint's record. The last reply text is kept; a reply that arrives after
// its client went is still handed to the callback.
class WeatherApiBase {
public:
    // Success and the record; no record on failure or when the reply is no JSON object.
    template <class Record>
    using Callback = std::function<void(bool, const Record*)>;
    using Parameters = std::vector<std::pair<const char*, std::string>>;

    // The service's host: a setting (or environment variable), none built in.
    static constexpr const char* ApiUrlSetting = "LUMORA_WEATHER_API_URL";
    static constexpr const char* ApiKeySetting = "LUMORA_WEATHER_API_KEY";

    const std::string& cachedResult() const { return *m_CachedResult; }

    // The reply text as it came; the weather service is asked for JSON, and nothing converts other
    // formats.
    static std::string _CheckAndConvertXmlToJson(const std::string& format, const std::string& result) {
        return result;
    }

    // A reply text as its record; nothing when it is no JSON object.
    template <class Record>
    static std::optional<Record> Read(const std::string& text) {
        std::optional<platform::Json::Value> document = platform::Json::Parse(text);
        if (!document || !document->is_object()) return std::nullopt;
        Record record;
        from_json(*document, record);
        return record;
    }

protected:
    std::string MakeUrl(const std::string& base, const char* endpoint, const std::string& query,
                        const Parameters& parameters, const std::string& key) const;

    // The addresses both plans build alike from their own input records.
    template <class Input>
    std::string LocalWeatherUrl(const std::string& base, const Input& in, const std::string& key) const {
        return MakeUrl(base, "weather.ashx", in.query,
                       {{"format", in.format}, {"extra", in.extra}, {"num_of_days", in.num_of_days}, {"date", in.date},
                        {"fx", in.fx}, {"cc", in.cc}, {"includelocation", in.includelocation},
                        {"show_comments", in.show_comments}, {"callback", in.callback}},
                       key);
    }
    template <class Input>
    std::string LocationUrl(const std::string& base, const Input& in, const std::string& key) const {
        return MakeUrl(base, "search.ashx", in.query,
                       {{"format", in.format}, {"timezone", in.timezone}, {"popular", in.popular},
                        {"num_of_results", in.num_of_results}, {"callback", in.callback}},
                       key);
    }
    template <class Input>
    std::string TimeZoneUrl(const std::string& base, const Input& in, const std::string& key) const {
        return MakeUrl(base, "tz.ashx", in.query, {{"format", in.format}, {"callback", in.callback}}, key);
    }
    template <class Input>
    std::string MarineUrl(const std::string& base, const Input& in, const std::string& key) const {
        return MakeUrl(base, "marine.ashx", in.query, {{"format", in.format}, {"fx", in.fx}, {"callback", in.callback}},
                       key);
    }

    template <class Record>
    void Fetch(const std::string& url, const std::string& format, Callback<Record> onComplete) {
        RequestHandler::Process(url, [cached = std::weak_ptr<std::string>(m_CachedResult), format,
                                      onComplete = std::move(onComplete)](bool ok, const std::string& text) {
            if (auto kept = cached.lock(); ok && kept) *kept = text;
            const std::optional<Record> record = ok ? Read<Record>(_CheckAndConvertXmlToJson(format, text)) : std::nullopt;
            if (onComplete) onComplete(record.has_value(), record ? &*record : nullptr);
        });
    }
    template <class Record>
    std::optional<Record> FetchBlocking(const std::string& url, const std::string& format) {
        const std::string text = RequestHandler::Process(url);
        if (text.empty()) return std::nullopt;
        *m_CachedResult = text;
        return Read<Record>(_CheckAndConvertXmlToJson(format, text));
    }

private:
    std::shared_ptr<std::string> m_CachedResult = std::make_shared<std::string>();
};

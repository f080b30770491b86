/*
 * Runs the sample web API clients against the fake service and checks both directions: the exact
 * query each request sends and the typed record read from the reply. Callback requests need the
 * host to run frames until the answer comes, which the Answer helper records and Wait drives. The
 * blocking forms hand their result straight back. Failures are covered as well: a refused key
 * gives false and no record, and a request handler removes its object whatever the outcome.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "engine/core/GameObject.h"
#include "library/samples/CoinMarketCapAPI.h"
#include "library/samples/FreeAPI.h"
#include "library/samples/PremiumAPI.h"
#include "library/samples/WWWRequestHandler.h"

namespace {

using librarytest::RunUntil;

class WebApiSamplesTest : public librarytest::FakeServiceFixture {
protected:
    // Collects what one callback request delivers. The callback holds a pointer to this object, so
    // an Answer must stay in place until its request is done and may serve only one request at a
    // time.
    template <class Record>
    struct Answer {
        int calls = 0;
        bool ok = false;
        std::optional<Record> record;
        std::function<void(bool, const Record*)> Callback() {
            return [this](bool success, const Record* result) {
                ++calls;
                ok = success;
                // Copied, because the pointer is not relied on once the callback returns. A null
                // result leaves the record empty.
                if (result) record = *result;
            };
        }
    };
    template <class Record>
    void Wait(Answer<Record>& answer) {
        ASSERT_TRUE(RunUntil(host, [&] { return answer.calls > 0; }));
        // Lets the host go on after the first call, so that a second, unwanted call would be
        // counted by the check below.
        librarytest::Settle(host);
        EXPECT_EQ(answer.calls, 1);
    }
};

TEST_F(WebApiSamplesTest, WeatherRequestsSendEveryParameterInOrderAndReadTheReply) {
    FreeAPI api(service.weatherKey);
    weather::free::localweather::LocalWeatherInput input;
    input.query = "New York";
    Answer<weather::free::localweather::LocalWeather> answer;
    api.GetLocalWeather(input, answer.Callback());
    Wait(answer);

    const auto requests = service.RequestsTo("/free/v1/weather.ashx");
    ASSERT_EQ(requests.size(), 1u);
    // Parameters left unset are still sent, as a name with an empty value, and the key comes last.
    // The space in "New York" is escaped as %20.
    EXPECT_EQ(requests[0].query,
              "q=New%20York&format=&extra=&num_of_days=&date=&fx=&cc=&includelocation=&show_comments=&callback=&key=" +
                  service.weatherKey);
    ASSERT_TRUE(answer.ok && answer.record);
    const auto& data = answer.record->data;
    ASSERT_EQ(data.current_Condition.size(), 1u) << "the service's \"current_condition\" fills it";
    const auto& now = data.current_Condition[0];
    EXPECT_EQ(now.temp_C, 21) << "numbers come as text";
    // A float cannot hold 0.1 exactly, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(now.precipMM, 0.1f);
    EXPECT_EQ(now.weatherDesc.at(0).value, "Sunny");
    ASSERT_TRUE(now.localObsDateTime);
    EXPECT_EQ(now.localObsDateTime->ToString(), "2020-05-01 12:20:00");
    ASSERT_TRUE(now.observation_time);
    EXPECT_EQ(now.observation_time->Hour(), 10);
    EXPECT_EQ(data.request.at(0).query, "New York");
    ASSERT_TRUE(data.weather.at(0).date);
    EXPECT_EQ(data.weather[0].date->Day(), 1);
    // The client also keeps the reply of its last request.
    EXPECT_FALSE(api.cachedResult().empty());

    // Premium: past weather has its own order, and the local weather's "tp" is not sent.
    PremiumAPI premium(service.weatherKey);
    weather::premium::pastweather::PastWeatherInput past;
    past.query = "x", past.date = "2020-05-01", past.enddate = "2020-05-02";
    Answer<weather::premium::pastweather::PastWeather> pastAnswer;
    // Both premium requests are under way together, each with its own Answer, so neither reply can
    // overwrite the other.
    premium.GetPastWeather(past, pastAnswer.Callback());
    weather::premium::localweather::LocalWeatherInput local;
    local.query = "y", local.tp = "3";
    Answer<weather::premium::localweather::LocalWeather> localAnswer;
    premium.GetLocalWeather(local, localAnswer.Callback());
    Wait(pastAnswer);
    Wait(localAnswer);
    EXPECT_EQ(service.RequestsTo("/premium/v1/past-weather.ashx").at(0).query,
              "q=x&format=&extra=&enddate=2020-05-02&date=2020-05-01&includelocation=&callback=&key=" + service.weatherKey);
    // tp was set to "3" above, so its absence here shows that it is left out on purpose and not
    // just empty.
    EXPECT_EQ(service.RequestsTo("/premium/v1/weather.ashx").at(0).params.count("tp"), 0u);
    ASSERT_TRUE(localAnswer.record);
    const auto& hour = localAnswer.record->data.weather.at(0).hourly.at(0);
    EXPECT_EQ(hour.chanceofrain, 10);
    ASSERT_TRUE(localAnswer.record->data.weather[0].astronomy.at(0).sunset);
    EXPECT_EQ(localAnswer.record->data.weather[0].astronomy[0].sunset->Hour(), 20);
}

TEST_F(WebApiSamplesTest, TheOtherWeatherRequestsAndTheBlockingForms) {
    FreeAPI api(service.weatherKey);
    weather::free::locationsearch::LocationSearchInput where;
    where.query = "Springfield", where.num_of_results = "3";
    // The blocking form returns the record itself, so no frames are run and there is nothing to
    // wait for.
    const auto found = api.SearchLocation(where);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->search_API.result.at(0).areaName.at(0).value, "Springfield");
    EXPECT_DOUBLE_EQ(found->search_API.result[0].population, 123456);
    EXPECT_FLOAT_EQ(found->search_API.result[0].timezone.offset, 1.0f);

    weather::free::timezone::TimeZoneInput zone;
    zone.query = "z";
    const auto tz = api.GetTimeZone(zone);
    ASSERT_TRUE(tz && !tz->data.time_zone.empty());
    EXPECT_FLOAT_EQ(tz->data.time_zone[0].utcOffset, 1.0f);
    EXPECT_EQ(service.RequestsTo("/free/v1/tz.ashx").at(0).query, "q=z&format=&callback=&key=" + service.weatherKey);

    weather::free::marineweather::MarineWeatherInput sea;
    sea.query = "50,-1";
    Answer<weather::free::marineweather::MarineWeather> marine;
    api.GetMarineWeather(sea, marine.Callback());
    Wait(marine);
    ASSERT_TRUE(marine.record);
    EXPECT_FLOAT_EQ(marine.record->data.nearest_area.at(0).distance_miles, 1.5f);
    EXPECT_FLOAT_EQ(marine.record->data.weather.at(0).hourly.at(0).swellPeriod_secs, 9.5f);
    // The comma between the coordinates is escaped as %2C.
    EXPECT_EQ(service.RequestsTo("/free/v1/marine.ashx").at(0).query, "q=50%2C-1&format=&fx=&callback=&key=" + service.weatherKey);

    // A wrong key: the service refuses, the caller gets false and no record.
    FreeAPI wrong("not-the-key");
    // In the blocking form a refusal shows as an empty result; the callback form below reports it
    // through its flag.
    EXPECT_FALSE(wrong.GetTimeZone(zone));
    Answer<weather::free::timezone::Timezone> refused;
    wrong.GetTimeZone(zone, refused.Callback());
    Wait(refused);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.record);
}

TEST_F(WebApiSamplesTest, MarketTickersReadTheConvertedCurrencyAndTheGlobalFigures) {
    CoinMarketCapAPI api;
    Answer<std::vector<CryptoCurrency::CMC_Ticker>> list, one;
    Answer<CryptoCurrency::CMC_Global> global;
    // Asks for 2 entries from position 1 with prices in euros, which becomes
    // limit=2&start=1&convert=EUR. The three requests start before any is waited for.
    api.GetTicker(list.Callback(), CoinMarketCapAPI::CMC_Currency::EUR, 2, 1);
    api.GetTicker(one.Callback(), CoinMarketCapAPI::CMC_CoinId::Bitcoin_Cash);
    api.GetGlobal(global.Callback(), "EUR");
    Wait(list);
    Wait(one);
    Wait(global);

    // The two ticker requests run at once, so the service may see them in either order.
    bool sawListQuery = false;
    // The coin request's path begins the same way, so the full path is compared to pick out the
    // list request.
    for (const auto& request : service.RequestsTo("/v1/ticker/"))
        sawListQuery = sawListQuery || (request.path == "/v1/ticker/" && request.query == "limit=2&start=1&convert=EUR");
    EXPECT_TRUE(sawListQuery);
    ASSERT_TRUE(list.record);
    ASSERT_EQ(list.record->size(), 2u);
    const CryptoCurrency::CMC_Ticker& ticker = (*list.record)[0];
    EXPECT_EQ(ticker.id, "ethereum");
    // Ticker figures stay the text the service sent, so "1000000.0" keeps its decimal; the global
    // figures below are read as numbers.
    EXPECT_EQ(ticker._24h_volume_usd, "1000000.0");
    EXPECT_EQ(ticker.price_convert, "450.000000");
    EXPECT_EQ(ticker._24h_volume_convert, "900000.0");
    EXPECT_EQ(ticker.market_cap_convert, "4500000.0");
    EXPECT_EQ(ticker.percent_change_24h, "-1.5");

    ASSERT_TRUE(one.record && one.record->size() == 1);
    EXPECT_EQ((*one.record)[0].id, "bitcoin-cash");
    // No currency was asked for, so there is no converted price and the field stays empty.
    EXPECT_TRUE((*one.record)[0].price_convert.empty());
    bool sawCoinPath = false;
    for (const auto& request : service.RequestsTo("/v1/ticker/"))
        sawCoinPath = sawCoinPath || (request.path == "/v1/ticker/Bitcoin-Cash/" && request.query.empty());
    EXPECT_TRUE(sawCoinPath);

    ASSERT_TRUE(global.record);
    EXPECT_DOUBLE_EQ(global.record->total_market_cap_convert, 225000000000.0);
    EXPECT_DOUBLE_EQ(global.record->total_24h_volume_convert, 8100000000.0);
    EXPECT_EQ(global.record->active_markets, 9000);
}

TEST_F(WebApiSamplesTest, AHandlerGoesWhetherItsGetSucceedsOrFails) {
    for (const std::string path : {"/v1/global/", "/status/500", "/no/such/page"}) {
        SCOPED_TRACE(path);
        WWWRequestHandler* handler = WWWRequestHandler::Create("probe");
        // Taken before the request, since the handler must not be touched once its reply has come.
        // The Ref can still tell that the object is gone.
        engine::Ref<engine::GameObject> object = handler->gameObject();
        EXPECT_EQ(object->Name(), "[ WWWRequestHandler probe ]");
        int calls = 0;
        bool ok = false;
        std::string text;
        // The callback writes to locals of this loop pass, so the pass must not end before the
        // call has come.
        handler->Request(service.Server().Url(path), [&](bool success, const std::string& reply) {
            ++calls, ok = success, text = reply;
        });
        ASSERT_TRUE(RunUntil(host, [&] { return calls > 0; }));
        // The object goes away at the end of a frame, so one more is run before checking.
        host.RunFrames(1);
        EXPECT_FALSE(object) << "the host object is destroyed";
        EXPECT_EQ(calls, 1);
        // Only the first path exists and succeeds. A server error and an unknown page both count
        // as failures, and both come with an empty text.
        EXPECT_EQ(ok, path == "/v1/global/");
        EXPECT_EQ(text.empty(), !ok);
    }
}

}  // namespace

#pragma once

// What the GIF library's fuzz targets do with one input; the corpus tests replay the same calls.
#include <cstdint>
#include <span>
#include <string>

#include "library/giphy/GiphyReply.h"
#include "library/samples/CoinMarketCapAPI.h"
#include "library/samples/FreeAPI.h"
#include "library/samples/PremiumAPI.h"
#include "library/share/SaveManager.h"

namespace fuzzinput {

inline std::string LibraryText(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Every reply family of the GIF service reads the same text.
inline void ReadGiphyReplies(std::span<const std::uint8_t> bytes) {
    const std::string text = LibraryText(bytes);
    (void)GiphyReply::Decode<GiphySearch::Response>(text);
    (void)GiphyReply::Decode<GiphyStickerSearch::Response>(text);
    (void)GiphyReply::Decode<GiphyTrending::Response>(text);
    (void)GiphyReply::Decode<GiphyStickerTrending::Response>(text);
    (void)GiphyReply::Decode<GiphyGetByIds::Response>(text);
    (void)GiphyReply::Decode<GiphyTranslate::Response>(text);
    (void)GiphyReply::Decode<GiphyStickerTranslate::Response>(text);
    (void)GiphyReply::Decode<GiphyGetById::Response>(text);
    (void)GiphyReply::Decode<GiphyRandom::Response>(text);
    (void)GiphyReply::Decode<GiphyStickerRandom::Response>(text);
    (void)GiphyReply::Decode<GiphyUpload::Response>(text);
}

// A value of the share-info store, as read back from its record.
inline void ReadShareInfo(std::span<const std::uint8_t> bytes) { (void)SaveManager::GifGalleryInfo(LibraryText(bytes)); }

// The weather and market-data replies of the web-API samples.
inline void ReadSampleReplies(std::span<const std::uint8_t> bytes) {
    const std::string text = LibraryText(bytes);
    (void)WeatherApiBase::Read<weather::free::localweather::LocalWeather>(text);
    (void)WeatherApiBase::Read<weather::premium::localweather::LocalWeather>(text);
    (void)WeatherApiBase::Read<weather::premium::pastweather::PastWeather>(text);
    (void)WeatherApiBase::Read<weather::free::marineweather::MarineWeather>(text);
    (void)WeatherApiBase::Read<weather::premium::marineweather::MarineWeather>(text);
    (void)WeatherApiBase::Read<weather::free::locationsearch::LocationSearch>(text);
    (void)WeatherApiBase::Read<weather::free::timezone::Timezone>(text);
    for (const char* currency : {"", "EUR"}) {
        (void)CoinMarketCapAPI::ReadTickers(text, currency);
        (void)CoinMarketCapAPI::ReadGlobal(text, currency);
    }
}

}  // namespace fuzzinput

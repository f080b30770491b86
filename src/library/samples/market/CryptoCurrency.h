#pragma once

#include <string>

#include "library/samples/SampleJson.h"

// The market-data service's records, named by its JSON keys (after the client's key fix-ups:
// "24h_..." becomes "_24h_...", and the converted currency's keys end in "_convert").
namespace CryptoCurrency {

struct CMC_Ticker {
    std::string id, name, symbol, rank, price_usd, price_btc, _24h_volume_usd, market_cap_usd, available_supply,
        total_supply, max_supply, percent_change_1h, percent_change_24h, percent_change_7d, last_updated,
        price_convert, _24h_volume_convert, market_cap_convert;
};
void from_json(const nlohmann::json& json, CMC_Ticker& record);

struct CMC_Global {
    double total_market_cap_usd = 0;
    double total_24h_volume_usd = 0;
    double bitcoin_percentage_of_market_cap = 0;
    int active_currencies = 0;
    int active_assets = 0;
    int active_markets = 0;
    int last_updated = 0;
    double total_market_cap_convert = 0;
    double total_24h_volume_convert = 0;
};
void from_json(const nlohmann::json& json, CMC_Global& record);

}  // namespace CryptoCurrency

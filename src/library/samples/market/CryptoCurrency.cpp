/*
 * Fills the ticker and global records from JSON, one SampleJson::Read per listed field, so a field
 * left out of the list is never read.
 */
#include "library/samples/market/CryptoCurrency.h"

namespace CryptoCurrency {

// The field's name doubles as its JSON key, so renaming a field changes the key looked up. The
// macro relies on parameters named json and record.
#define LUMORA_SAMPLE_READ(field) SampleJson::Read(json, #field, record.field);

void from_json(const nlohmann::json& json, CMC_Ticker& record) {
    // Keys such as "_24h_volume_usd" are looked up with their underscore, so the text must already
    // carry it.
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LUMORA_SAMPLE_READ, id, name, symbol, rank, price_usd, price_btc,
                                             _24h_volume_usd, market_cap_usd, available_supply, total_supply,
                                             max_supply, percent_change_1h, percent_change_24h, percent_change_7d,
                                             last_updated, price_convert, _24h_volume_convert, market_cap_convert))
}

void from_json(const nlohmann::json& json, CMC_Global& record) {
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LUMORA_SAMPLE_READ, total_market_cap_usd, total_24h_volume_usd,
                                             bitcoin_percentage_of_market_cap, active_currencies, active_assets,
                                             active_markets, last_updated, total_market_cap_convert,
                                             total_24h_volume_convert))
}

#undef LUMORA_SAMPLE_READ

}  // namespace CryptoCurrency

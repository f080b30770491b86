#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/samples/market/CryptoCurrency.h"

// The market-data service's ticker and global figures, answered through a callback on the main
// thread. The host is a setting (or environment variable), none built in.
class CoinMarketCapAPI {
public:
    enum class CMC_CoinId {
        Bitcoin, Ethereum, Ripple, Bitcoin_Cash, Litecoin, Cardano, Stellar, NEO, EOS, IOTA, Dash, NEM, Monero,
        Ethereum_Classic, Lisk, TRON, Qtum, Tether, Bitcoin_Gold, VeChain
    };
    enum class CMC_Currency {
        NONE, AUD, BRL, CAD, CHF, CLP, CNY, CZK, DKK, EUR, GBP, HKD, HUF, IDR, ILS, INR, JPY, KRW, MXN, MYR, NOK,
        NZD, PHP, PKR, PLN, RUB, SEK, SGD, THB, TRY, TWD, ZAR
    };
    // Success and the result; no result on failure.
    using TickerCallback = std::function<void(bool, const std::vector<CryptoCurrency::CMC_Ticker>*)>;
    using GlobalCallback = std::function<void(bool, const CryptoCurrency::CMC_Global*)>;

    static constexpr const char* ApiUrlSetting = "LUMORA_MARKET_API_URL";

    void GetTicker(TickerCallback onComplete, CMC_Currency currency = CMC_Currency::NONE, int limit = 0, int start = 0);
    void GetTicker(TickerCallback onComplete, const std::string& currency, int limit = 0, int start = 0);
    void GetTicker(TickerCallback onComplete, CMC_CoinId coin, CMC_Currency currency = CMC_Currency::NONE);
    void GetTicker(TickerCallback onComplete, const std::string& coin, const std::string& currency);
    void GetGlobal(GlobalCallback onComplete, CMC_Currency currency = CMC_Currency::NONE);
    void GetGlobal(GlobalCallback onComplete, const std::string& currency);

    // "Bitcoin_Cash" gives "Bitcoin-Cash"; NONE gives the empty text.
    static std::string CoinText(CMC_CoinId coin);
    static std::string CurrencyText(CMC_Currency currency);

    // The reply texts as the records read them (see CryptoCurrency.h).
    static std::string FixTickerKeys(std::string text, const std::string& currency);
    static std::string FixGlobalKeys(std::string text, const std::string& currency);
    static std::optional<std::vector<CryptoCurrency::CMC_Ticker>> ReadTickers(const std::string& text,
                                                                              const std::string& currency);
    static std::optional<CryptoCurrency::CMC_Global> ReadGlobal(const std::string& text, const std::string& currency);

private:
    void RequestTickers(const std::string& url, const std::string& currency, TickerCallback onComplete);
};

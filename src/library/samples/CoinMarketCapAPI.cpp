/*
 * Requests coin tickers and global market figures and hands the decoded records to a callback. The
 * overloads taking enums turn them into text and forward to the string overloads, which build the
 * address and start the request. The same currency goes into the address and into the reader,
 * because the reply names some keys after it and these must be renamed to fixed "_convert" keys
 * before parsing. A failed request or an unusable reply reaches the callback as false with a null
 * pointer.
 */
#include "library/samples/CoinMarketCapAPI.h"

#include <array>

#include "engine/AsciiCase.h"
#include "library/ServiceSetting.h"
#include "library/samples/RequestHandler.h"
#include "platform/http/Url.h"

namespace {

// Indexed by the numeric value of CMC_CoinId, so the order here must follow the enum.
constexpr std::array<const char*, 20> kCoins = {
    "Bitcoin", "Ethereum", "Ripple", "Bitcoin_Cash", "Litecoin", "Cardano", "Stellar", "NEO", "EOS", "IOTA",
    "Dash", "NEM", "Monero", "Ethereum_Classic", "Lisk", "TRON", "Qtum", "Tether", "Bitcoin_Gold", "VeChain"};
// Indexed by the numeric value of CMC_Currency; the empty entry at 0 means no conversion, so no
// convert parameter is sent.
constexpr std::array<const char*, 32> kCurrencies = {
    "",    "AUD", "BRL", "CAD", "CHF", "CLP", "CNY", "CZK", "DKK", "EUR", "GBP", "HKD", "HUF", "IDR", "ILS", "INR",
    "JPY", "KRW", "MXN", "MYR", "NOK", "NZD", "PHP", "PKR", "PLN", "RUB", "SEK", "SGD", "THB", "TRY", "TWD", "ZAR"};

std::string Host() { return ServiceSetting::ReadAddress(CoinMarketCapAPI::ApiUrlSetting); }
std::string Escape(const std::string& text) { return platform::Url::EscapeQueryValue(text); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes after the inserted text. Replacing "24h_" with "_24h_" would otherwise
    // find its own result again and never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Lower(std::string text) {
    for (char& c : text) c = engine::AsciiCase::ToLower(c);
    return text;
}

}  // namespace

std::string CoinMarketCapAPI::CoinText(CMC_CoinId coin) {
    const auto index = static_cast<std::size_t>(coin);
    // A value outside the table, including a negative one that the cast makes huge, gives an empty
    // text.
    std::string text = index < kCoins.size() ? kCoins[index] : "";
    // Names are stored with underscores but requested with hyphens: Bitcoin_Cash becomes
    // Bitcoin-Cash.
    for (char& c : text)
        if (c == '_') c = '-';
    return text;
}

std::string CoinMarketCapAPI::CurrencyText(CMC_Currency currency) {
    const auto index = static_cast<std::size_t>(currency);
    return index < kCurrencies.size() ? kCurrencies[index] : "";
}

std::string CoinMarketCapAPI::FixTickerKeys(std::string text, const std::string& currency) {
    // A C++ member name cannot start with a digit, so such keys get a leading underscore.
    ReplaceAll(text, "24h_", "_24h_");
    if (!currency.empty()) {
        // Only the key names use the lower-case code; the address carries the currency as the
        // caller spelled it.
        const std::string lower = Lower(currency);
        ReplaceAll(text, "price_" + lower, "price_convert");
        // With EUR, the first step has already made "_24h_volume_eur" of "24h_volume_eur"; the
        // match inside it gives "_24h_volume_convert", with the underscore kept.
        ReplaceAll(text, "24h_volume_" + lower, "24h_volume_convert");
        ReplaceAll(text, "market_cap_" + lower, "market_cap_convert");
    }
    return text;
}

// Needs no underscore step, since in total_24h_volume_ the digits are not at the start of the
// name.
std::string CoinMarketCapAPI::FixGlobalKeys(std::string text, const std::string& currency) {
    if (!currency.empty()) {
        const std::string lower = Lower(currency);
        ReplaceAll(text, "total_market_cap_" + lower, "total_market_cap_convert");
        ReplaceAll(text, "total_24h_volume_" + lower, "total_24h_volume_convert");
    }
    return text;
}

std::optional<std::vector<CryptoCurrency::CMC_Ticker>> CoinMarketCapAPI::ReadTickers(const std::string& text,
                                                                                     const std::string& currency) {
    std::optional<platform::Json::Value> document = platform::Json::Parse(FixTickerKeys(text, currency));
    // A reply that is an object instead of a list counts as a failure, while an empty list is a
    // success without tickers.
    if (!document || !document->is_array()) return std::nullopt;
    std::vector<CryptoCurrency::CMC_Ticker> tickers;
    for (const platform::Json::Value& element : *document) {
        // The ticker is added before the element is checked, so an element that is no object
        // leaves a default record and later ones keep their positions.
        CryptoCurrency::CMC_Ticker& ticker = tickers.emplace_back();
        if (element.is_object()) from_json(element, ticker);
    }
    return tickers;
}

std::optional<CryptoCurrency::CMC_Global> CoinMarketCapAPI::ReadGlobal(const std::string& text,
                                                                       const std::string& currency) {
    std::optional<platform::Json::Value> document = platform::Json::Parse(FixGlobalKeys(text, currency));
    if (!document || !document->is_object()) return std::nullopt;
    CryptoCurrency::CMC_Global global;
    from_json(*document, global);
    return global;
}

void CoinMarketCapAPI::RequestTickers(const std::string& url, const std::string& currency, TickerCallback onComplete) {
    // The currency and callback are captured by value, so the handler does not depend on the
    // caller's variables when the reply comes.
    RequestHandler::Process(url, [currency, onComplete = std::move(onComplete)](bool ok, const std::string& text) {
        const auto tickers = ok ? ReadTickers(text, currency) : std::nullopt;
        // The pointer refers to a local of this handler, so a receiver must copy what it wants to
        // keep after the callback returns.
        if (onComplete) onComplete(tickers.has_value(), tickers ? &*tickers : nullptr);
    });
}

void CoinMarketCapAPI::GetTicker(TickerCallback onComplete, CMC_Currency currency, int limit, int start) {
    GetTicker(std::move(onComplete), CurrencyText(currency), limit, start);
}

void CoinMarketCapAPI::GetTicker(TickerCallback onComplete, const std::string& currency, int limit, int start) {
    std::string url = Host() + "/v1/ticker/?limit=" + std::to_string(limit) + "&start=" + std::to_string(start);
    if (!currency.empty()) url += "&convert=" + Escape(currency);
    RequestTickers(url, currency, std::move(onComplete));
}

void CoinMarketCapAPI::GetTicker(TickerCallback onComplete, CMC_CoinId coin, CMC_Currency currency) {
    GetTicker(std::move(onComplete), CoinText(coin), CurrencyText(currency));
}

// Even for a single coin the reply is read as an array, so the callback gets a list here too.
void CoinMarketCapAPI::GetTicker(TickerCallback onComplete, const std::string& coin, const std::string& currency) {
    std::string url = Host() + "/v1/ticker/" + Escape(coin) + "/";
    if (!currency.empty()) url += "?convert=" + Escape(currency);
    RequestTickers(url, currency, std::move(onComplete));
}

void CoinMarketCapAPI::GetGlobal(GlobalCallback onComplete, CMC_Currency currency) {
    GetGlobal(std::move(onComplete), CurrencyText(currency));
}

void CoinMarketCapAPI::GetGlobal(GlobalCallback onComplete, const std::string& currency) {
    std::string url = Host() + "/v1/global/";
    if (!currency.empty()) url += "?convert=" + Escape(currency);
    RequestHandler::Process(url, [currency, onComplete = std::move(onComplete)](bool ok, const std::string& text) {
        const auto global = ok ? ReadGlobal(text, currency) : std::nullopt;
        // As with the tickers, the record lives only until the callback returns.
        if (onComplete) onComplete(global.has_value(), global ? &*global : nullptr);
    });
}

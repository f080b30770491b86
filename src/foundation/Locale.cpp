/*
 * Turns a label key into text by finding its row, choosing the column for the user's language and
 * then filling in placeholders. The list overloads only convert their arguments, and d adds a
 * fallback on top of t.
 */
#include "foundation/Locale.h"

#include "foundation/DebugManager.h"
#include "foundation/TextCut.h"

std::string Locale::t(const std::string& key, const std::vector<std::string>& args) {
    if (labelDict.empty()) return key;
    auto entry = labelDict.find(key);
    if (entry == labelDict.end()) return key;

    // Language values count from 1 and columns from 0, so value 2 reads texts[1]. A row too short
    // for the column gives an empty text.
    int column = static_cast<int>(DPlayerPref::UserLanguage()) - 1;
    const std::vector<std::string>& texts = entry->second;
    std::string text = column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                                             : std::string();
    // An odd count is logged and the text returned with no placeholder replaced, not even the
    // complete pairs.
    if (args.size() % 2 != 0) {
        DebugManager::LogError("[CSVManager] args[] pair not matched!");
        return text;
    }
    // Pairs apply one after another, so a later pair also replaces inside an earlier pair's value.
    for (std::size_t i = 0; i < args.size(); i += 2) TextCut::ReplaceAll(text, args[i], args[i + 1]);
    return text;
}

std::string Locale::t(const std::string& key, std::initializer_list<std::string> args) {
    return t(key, std::vector<std::string>(args));
}

std::string Locale::d(const std::string& key, const std::string& defaultText, const std::vector<std::string>& args) {
    std::string text = t(key, args);
    // A missing key doesn't bring in defaultText, since t then returns the key itself, which is
    // normally not empty.
    return text.empty() ? defaultText : text;
}

std::string Locale::d(const std::string& key, const std::string& defaultText, std::initializer_list<std::string> args) {
    return d(key, defaultText, std::vector<std::string>(args));
}

#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/DPlayerPref.h"

// Label lookup: every visible text comes from a label key resolved in the user's language.
class Locale {
public:
    Locale() = delete;

    // Label key -> its three texts, ENG, ZH, CN. Filled by the configuration manager.
    static inline std::unordered_map<std::string, std::vector<std::string>> labelDict;

    static DPlayerPref::Language Language() { return DPlayerPref::UserLanguage(); }
    static void Language(DPlayerPref::Language value) { DPlayerPref::UserLanguage(value); }

    // The label in the current language, with each (placeholder, value) pair of args replaced in
    // order. The key itself when no table is loaded or the key is missing; an empty text for a
    // language outside ENG..CN.
    static std::string t(const std::string& key, const std::vector<std::string>& args);
    static std::string t(const std::string& key, std::initializer_list<std::string> args = {});
    // As t, but defaultText when the label's text is empty.
    static std::string d(const std::string& key, const std::string& defaultText,
                         const std::vector<std::string>& args);
    static std::string d(const std::string& key, const std::string& defaultText,
                         std::initializer_list<std::string> args = {});
};

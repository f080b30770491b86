/*
 * Turns a JSON word list into a map keyed by lower-cased word and answers whole-word lookups
 * against it. Building and searching fold letter case the same way, so a lookup does not depend on
 * how either side was written. On start the object fills the table with three words and logs the
 * answers to a fixed set of probes.
 */
#include "foundation/network/HashTableHelper.h"

#include <utility>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "foundation/network/MyWordClass.h"

bool HashTableHelper::CreateHashTable(const std::string& jsonString) {
    MyWordClass list;
    if (!platform::Json::FromText(jsonString, list)) {
        engine::Debug::LogError("[HashTableHelper] not a word list");
        return false;
    }
    for (const std::string& word : list.words) {
        if (word.empty()) continue;
        // emplace leaves an existing key alone and returns false in second, so "Apple" followed by
        // "APPLE" stops the build here with the first spelling kept.
        if (!hashTable.emplace(engine::AsciiCase::ToLower(word), word).second) {
            engine::Debug::LogError("[HashTableHelper] the word is already in the table: " + word);
            return false;
        }
    }
    return true;
}

bool HashTableHelper::SearchKeywordInHashTable(const std::string& searchKeyword) const {
    return hashTable.contains(engine::AsciiCase::ToLower(searchKeyword));
}

void HashTableHelper::Start() {
    CreateHashTable(R"({"words":[ "Apple", "Orange", "Pear" ]})");
    engine::Debug::Log("hashTable.Count: " + std::to_string(hashTable.size()));
    const std::pair<const char*, const char*> checks[] = {
        {"Apple", "Has Apple? "},         {"Apple Pie", "Has Apple Pie? "}, {"App", "Has App? "},
        {"Application", "Has Application? "}, {"Oringe", "Has Oringe? "},   {"Orange", "Has orAngE? "},
        {"PEAR", "Has PEAR? "},           {"pear", "Has pear? "},
    };
    for (const auto& [keyword, label] : checks)
        engine::Debug::Log(std::string(label) + (SearchKeywordInHashTable(keyword) ? "True" : "False"));
}

#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"

// A case-insensitive keyword table built from a JSON word list. When its object starts it builds a
// small table and logs its answers, as a check of the JSON reader.
class HashTableHelper : public engine::Behaviour {
public:
    // Lower-cased word -> the word as written.
    std::unordered_map<std::string, std::string> hashTable;

    // Adds every non-empty word of the list; false (with an error logged) when the text is no word
    // list or a word is already in the table, in which case the words before it stay.
    bool CreateHashTable(const std::string& jsonString);
    // Whole-word match, ignoring letter case.
    bool SearchKeywordInHashTable(const std::string& searchKeyword) const;

protected:
    void Start() override;
};

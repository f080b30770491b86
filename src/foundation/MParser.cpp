/*
 * Reads single values and separated lists out of text, with a fallback supplied by the caller. The
 * array readers split the text and run each piece through the matching single-value reader. The
 * ArrayItem forms first fetch one element through Item and then use those same readers, so both
 * routes treat a text alike. Nothing is logged when a default is used, so a caller can't tell it
 * from a value that was really read.
 */
#include "foundation/MParser.h"

#include "foundation/Common.h"
#include "foundation/TextCut.h"

namespace {

// Shared loop of the typed array readers. The split gets an empty default, so an empty text yields
// no pieces and the caller's whole defaultValue is returned. Otherwise each piece gives one value,
// which keeps positions aligned: "3,,x" read as integers gives 3, 0, 0.
template <class T, class Read>
std::vector<T> ReadPieces(const std::string& str, char separator, const std::vector<T>& defaultValue, Read read) {
    std::vector<T> values;
    for (const std::string& piece : MParser::ParseToStringArray(str, separator, {})) values.push_back(read(piece));
    return values.empty() ? defaultValue : values;
}

}  // namespace

std::string MParser::ParseToString(const std::string& str, const std::string& defaultValue) {
    return str.empty() ? defaultValue : str;
}

int MParser::ParseToInt(const std::string& str, int defaultValue) { return Common::Parser::ToInt(str, defaultValue); }

std::int64_t MParser::ParseToInt64(const std::string& str, std::int64_t defaultValue) {
    return Common::Parser::ToLong(str, defaultValue);
}

float MParser::ParseToFloat(const std::string& str, float defaultValue) {
    return Common::Parser::ToFloat(str, defaultValue);
}

// The digits are settled first, and only other texts go to the word reader. An unknown word gives
// the default, not false.
bool MParser::ParseToBool(const std::string& str, bool defaultValue) {
    if (str.empty()) return defaultValue;
    if (str == "1") return true;
    if (str == "0") return false;
    return NumberText::ParseBooleanWord(str).value_or(defaultValue);
}

std::vector<std::string> MParser::ParseToStringArray(const std::string& str, char separator,
                                                     const std::vector<std::string>& defaultValue) {
    if (str.empty()) return defaultValue;
    // The view covers the local separator character, which lives until the call returns.
    return TextCut::Split(str, std::string_view(&separator, 1));
}

std::vector<int> MParser::ParseToIntArray(const std::string& str, char separator, const std::vector<int>& defaultValue) {
    // A bad piece becomes 0 and doesn't bring in defaultValue, which stands for the list as a
    // whole.
    return ReadPieces(str, separator, defaultValue, [](const std::string& piece) { return ParseToInt(piece, 0); });
}

std::vector<float> MParser::ParseToFloatArray(const std::string& str, char separator,
                                              const std::vector<float>& defaultValue) {
    return ReadPieces(str, separator, defaultValue, [](const std::string& piece) { return ParseToFloat(piece, 0.0f); });
}

std::vector<bool> MParser::ParseToBoolArray(const std::string& str, char separator,
                                            const std::vector<bool>& defaultValue) {
    // An unreadable piece counts as false, even where defaultValue holds true.
    return ReadPieces(str, separator, defaultValue, [](const std::string& piece) { return ParseToBool(piece, false); });
}

// Returns a pointer into the caller's list, valid only while that list is unchanged. Null means
// past the end, which the callers turn into their default.
const std::string* MParser::Item(const std::vector<std::string>& serializedList, int index) {
    // Tested before the cast below, where -1 would become a huge index and pass for one beyond the
    // end.
    if (index < 0) throw std::out_of_range("MParser: negative element index");
    if (static_cast<std::size_t>(index) >= serializedList.size()) return nullptr;
    return &serializedList[static_cast<std::size_t>(index)];
}

std::string MParser::ArrayItemParseToString(const std::vector<std::string>& serializedList, int index,
                                            const std::string& defaultValue) {
    const std::string* item = Item(serializedList, index);
    // An element that is present but empty also gives the default, as in ParseToString.
    return item && !item->empty() ? *item : defaultValue;
}

int MParser::ArrayItemParseToInt(const std::vector<std::string>& serializedList, int index, int defaultValue) {
    const std::string* item = Item(serializedList, index);
    // The same default covers a missing element and an unreadable one.
    return item ? ParseToInt(*item, defaultValue) : defaultValue;
}

float MParser::ArrayItemParseToFloat(const std::vector<std::string>& serializedList, int index, float defaultValue) {
    const std::string* item = Item(serializedList, index);
    return item ? ParseToFloat(*item, defaultValue) : defaultValue;
}

bool MParser::ArrayItemParseToBool(const std::vector<std::string>& serializedList, int index, bool defaultValue) {
    const std::string* item = Item(serializedList, index);
    return item ? ParseToBool(*item, defaultValue) : defaultValue;
}

std::vector<std::string> MParser::ArrayItemParseToStringArray(const std::vector<std::string>& serializedList,
                                                              int index, char separator,
                                                              const std::vector<std::string>& defaultValue) {
    const std::string* item = Item(serializedList, index);
    // Splits one element a second time, so the separator should differ from the one that produced
    // the list. An element "a;b" with ';' gives "a" and "b".
    return item ? ParseToStringArray(*item, separator, defaultValue) : defaultValue;
}

std::vector<int> MParser::ArrayItemParseToIntArray(const std::vector<std::string>& serializedList, int index,
                                                   char separator, const std::vector<int>& defaultValue) {
    const std::string* item = Item(serializedList, index);
    // A missing or empty element gives the whole default list; an element "4;x" with ';' gives 4,
    // 0.
    return item ? ParseToIntArray(*item, separator, defaultValue) : defaultValue;
}

std::vector<float> MParser::ArrayItemParseToFloatArray(const std::vector<std::string>& serializedList, int index,
                                                       char separator, const std::vector<float>& defaultValue) {
    const std::string* item = Item(serializedList, index);
    return item ? ParseToFloatArray(*item, separator, defaultValue) : defaultValue;
}

std::vector<bool> MParser::ArrayItemParseToBoolArray(const std::vector<std::string>& serializedList, int index,
                                                     char separator, const std::vector<bool>& defaultValue) {
    const std::string* item = Item(serializedList, index);
    // As with integers, the default list applies only when there is no text to split; an
    // unreadable piece inside the element becomes false.
    return item ? ParseToBoolArray(*item, separator, defaultValue) : defaultValue;
}

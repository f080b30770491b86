/*
 * Keeps string maps as JSON objects on disk, one file per record name. Load and Save both check
 * the name before FileOf builds a path from it. Load accepts a file only as a whole: one value
 * that is not a string rejects the record. Save replaces the entire record with the given map and
 * merges nothing from the old file.
 */
#include "platform/records/RecordStore.h"

#include <span>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "platform/json/Json.h"

namespace platform {

bool RecordStore::IsValidName(const std::string& name) {
    // A name of 64 characters passes, one of 65 does not.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Plain ranges keep the locale out of the check. Dots and slashes fail it, so "../x" is
        // refused at its first character.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-';
        if (!allowed) return false;
    }
    return true;
}

// The name is not checked here, so a caller with an outside name has to ask IsValidName first.
std::filesystem::path RecordStore::FileOf(const std::string& name) {
    return engine::Application::PersistentDataPath() / "Records" / (name + ".json");
}

bool RecordStore::Has(const std::string& name) {
    std::error_code error;
    // The name is tested first, so an invalid one never touches the disk. With the error code, a
    // failing lookup counts as absent instead of throwing.
    return IsValidName(name) && std::filesystem::is_regular_file(FileOf(name), error);
}

std::optional<RecordStore::Dictionary> RecordStore::Load(const std::string& name) {
    // A missing record is an ordinary case and is not logged, unlike an unreadable one.
    if (!Has(name)) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = engine::FileBytes::Read(FileOf(name), kMaxRecordBytes);
    if (!bytes) {
        engine::Debug::LogError("[RecordStore] Cannot read the record " + name);
        return std::nullopt;
    }
    std::optional<Json::Value> document =
        Json::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!document || !document->is_object()) {
        engine::Debug::LogError("[RecordStore] The record " + name + " is no dictionary.");
        return std::nullopt;
    }
    Dictionary dictionary;
    for (const auto& [key, value] : document->items()) {
        if (!value.is_string()) {
            engine::Debug::LogError("[RecordStore] The record " + name + " holds a value that is no text.");
            return std::nullopt;
        }
        dictionary.emplace(key, value.get<std::string>());
    }
    return dictionary;
}

bool RecordStore::Save(const std::string& name, const Dictionary& dictionary) {
    if (!IsValidName(name)) {
        engine::Debug::LogError("[RecordStore] Not a record name: " + name);
        return false;
    }
    const std::filesystem::path file = FileOf(name);
    std::error_code error;
    // The error is not looked at here; the result of the write below decides.
    std::filesystem::create_directories(file.parent_path(), error);
    // Starting from an object makes an empty dictionary save as {}, which Load accepts, rather
    // than as null.
    Json::Value document = Json::Value::object();
    for (const auto& [key, value] : dictionary) document[key] = value;
    // A text with bytes that are no UTF-8 is saved with replacement characters instead of failing.
    const std::string text = document.dump(-1, ' ', false, Json::Value::error_handler_t::replace);
    if (!engine::FileBytes::WriteAtomically(
            file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
        engine::Debug::LogError("[RecordStore] Cannot write the record " + name);
        return false;
    }
    return true;
}

}  // namespace platform

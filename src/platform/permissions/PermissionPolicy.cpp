/*
 * Plays the user's part in permission dialogs from a table that holds, for each kind, the prepared
 * answer, the current status and a count of questions. UserAnswer and ApplySetting change only the
 * answer; Request copies it into the status, which is what Status and IsAuthorized read. An answer
 * therefore has to be set before the request it is meant for. Nothing here locks the table, so
 * calls from several threads must not overlap.
 */
#include "platform/permissions/PermissionPolicy.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/core/MainThread.h"

namespace platform {
namespace {

// A new kind must be added to this list, or no setting can name it, and the entry array must grow
// with it.
std::optional<PermissionKind> KindFromText(std::string_view text) {
    for (PermissionKind kind : {PermissionKind::Camera, PermissionKind::Microphone, PermissionKind::Storage})
        if (text == ToString(kind)) return kind;
    return std::nullopt;
}

// "not-determined" is left out, so a setting that uses it is logged and skipped like an unknown
// word.
std::optional<PermissionStatus> AnswerFromText(std::string_view text) {
    for (PermissionStatus status : {PermissionStatus::Granted, PermissionStatus::Limited, PermissionStatus::Denied,
                                    PermissionStatus::DeniedForever})
        if (text == ToString(status)) return status;
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

PermissionPolicy& PermissionPolicy::Instance() {
    static PermissionPolicy instance;
    return instance;
}

PermissionPolicy::PermissionPolicy() {
    // Runs once, at the first Instance() call. Reset does not read the variable again, so it also
    // drops the answers set here.
    if (const char* setting = std::getenv("LUMORA_PERMISSIONS")) ApplySetting(setting);
}

void PermissionPolicy::UserAnswer(PermissionKind kind, PermissionStatus answer) {
    if (answer == PermissionStatus::NotDetermined) {
        engine::Debug::LogWarning("[PermissionPolicy] The user cannot answer 'not determined'; answer unchanged");
        return;
    }
    At(kind).answer = answer;
}

PermissionStatus PermissionPolicy::UserAnswer(PermissionKind kind) const { return At(kind).answer; }

// For "camera = denied,,x" the first pair is applied, the empty one is passed over silently and
// "x" is logged, as it has no "=".
void PermissionPolicy::ApplySetting(std::string_view setting) {
    while (!setting.empty()) {
        std::size_t comma = setting.find(',');
        std::string_view pair = Trim(setting.substr(0, comma));
        // Moves past the pair before any continue below, otherwise a skipped pair would repeat for
        // ever.
        setting = comma == std::string_view::npos ? std::string_view() : setting.substr(comma + 1);
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        auto kind = equals == std::string_view::npos ? std::nullopt : KindFromText(Trim(pair.substr(0, equals)));
        auto answer = equals == std::string_view::npos ? std::nullopt : AnswerFromText(Trim(pair.substr(equals + 1)));
        if (!kind || !answer) {
            engine::Debug::LogWarning("[PermissionPolicy] Ignored permission setting '" + std::string(pair) + "'");
            continue;
        }
        UserAnswer(*kind, *answer);
    }
}

PermissionStatus PermissionPolicy::Status(PermissionKind kind) const { return At(kind).status; }

bool PermissionPolicy::IsAuthorized(PermissionKind kind) const {
    PermissionStatus status = Status(kind);
    return status == PermissionStatus::Granted || status == PermissionStatus::Limited;
}

void PermissionPolicy::Request(PermissionKind kind, Callback onAnswer) {
    Entry& entry = At(kind);
    // Denied is not in this list, so a plain refusal is asked again and may turn into Granted,
    // while DeniedForever stays until Reset.
    bool known = entry.status == PermissionStatus::Granted || entry.status == PermissionStatus::Limited ||
                 entry.status == PermissionStatus::DeniedForever;
    if (!known) {
        ++entry.asked;
        entry.status = entry.answer;
        engine::Debug::Log(std::string("[PermissionPolicy] Asked for ") + ToString(kind) + ": " + ToString(entry.status));
    }
    // The status is captured by value, so a Reset or another request before the queue runs does
    // not change what this callback receives.
    if (onAnswer) engine::MainThread::Post([onAnswer = std::move(onAnswer), status = entry.status] { onAnswer(status); });
}

int PermissionPolicy::TimesAsked(PermissionKind kind) const { return At(kind).asked; }

void PermissionPolicy::Reset() {
    m_Entries = {};
}

}  // namespace platform

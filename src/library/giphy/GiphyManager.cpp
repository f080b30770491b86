/*
 * Talks to the GIF service for searches, trending lists, translations, random picks, lookups and
 * uploads. Each read method builds an address from a base, the key and optional parameters, and
 * Send checks it and starts a routine that waits for the reply. A receiver made for the reply's
 * type then decodes the text and runs one of the caller's callbacks, unless the caller's owner has
 * gone. Uploads follow the same pattern in a routine of their own, which also reports progress.
 * One shared client is created on demand and registered until it is destroyed.
 */
#include "library/giphy/GiphyManager.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "library/ServiceSetting.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Url.h"

namespace {

constexpr const char* kTag = "[GiphyManager] ";
constexpr long kReadTimeoutMs = 30000;
// Five minutes against thirty seconds for reads, since an upload has a whole GIF to send.
constexpr long kUploadTimeoutMs = 300000;

// Returned by reference so that callers can assign or reset the registration itself; the static is
// built on first use.
engine::Ref<GiphyManager>& Shared() {
    static engine::Ref<GiphyManager> instance;
    return instance;
}

std::string Escape(std::string_view value) { return platform::Url::EscapeQueryValue(value); }

// An unfinished request is ended when its routine goes (its client was destroyed).
struct AbortUnfinished {
    std::shared_ptr<platform::HttpRequest> request;
    // Once a routine has moved the request out, the pointer here is null and nothing is aborted.
    ~AbortUnfinished() {
        if (request && !request->IsDone()) request->Abort();
    }
};

// Whether a callback may still run: no owner was given, or it still lives.
struct OwnerWatch {
    engine::Ref<engine::Object> owner;
    // Remembers that an owner was given. Without it, an owner reference that has become empty
    // would look like "no owner", and the callback would run for a destroyed object.
    bool watched = false;
    explicit OwnerWatch(engine::Object* object) : owner(object), watched(object != nullptr) {}
    bool Alive() const { return !watched || (owner && !owner->IsDestroying()); }
};

std::string ServiceBase(const char* setting, const char* path) {
    const std::string host = ServiceSetting::ReadAddress(setting);
    return host.empty() ? std::string() : host + path;
}

// Whether the file can be sent: a readable regular file, not too large. The transport reads it as
// it sends, so a 20 MB GIF is never copied into memory; one that vanishes by then fails there.
bool CanUpload(const std::string& path) {
    // The error_code overloads report a missing or unreachable file through this variable instead
    // of throwing.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    const auto size = std::filesystem::file_size(path, error);
    // The error is tested before the size, because a failed file_size returns the largest possible
    // value. Opening the file is what shows that it is readable.
    return !error && size <= GiphyManager::kMaxUploadBytes && std::ifstream(path, std::ios::binary).is_open();
}

}  // namespace

// Settings are read once, at construction. A later change to them does not reach this client; the
// user name and keys can still be replaced through SetChannelAuthentication, the base addresses
// cannot.
GiphyManager::GiphyManager()
    : m_GiphyUserName(ServiceSetting::Read(UserSetting)),
      m_GiphyApiKey(ServiceSetting::Read(ApiKeySetting)),
      m_GiphyUploadApiKey(ServiceSetting::Read(UploadKeySetting)),
      m_NormalGifApi(ServiceBase(ApiUrlSetting, "/v1/gifs")),
      m_StickerApi(ServiceBase(ApiUrlSetting, "/v1/stickers")),
      m_UploadApi(ServiceBase(UploadUrlSetting, "/v1/gifs")) {}

// Stores the reply unchanged and logs a copy without backslashes, so an escaped "a\/b" is shown as
// "a/b". The logged form is for reading only and may no longer be valid JSON.
void GiphyManager::FullJsonResponseText(std::string text) {
    m_FullJsonResponseText = std::move(text);
    std::string shown;
    shown.reserve(m_FullJsonResponseText.size());
    for (char c : m_FullJsonResponseText)
        if (c != '\\') shown += c;
    engine::Debug::Log(shown);
}

// Reuses the registered client unless it is being destroyed; otherwise it creates a host object
// with a new client and registers that. The caller gets a plain pointer and should ask again
// rather than keep it.
GiphyManager* GiphyManager::Instance() {
    if (GiphyManager* client = Shared().Get(); client && !client->IsDestroying()) return client;
    engine::Ref<engine::GameObject> host = engine::New<engine::GameObject>("[GiphyManager]");
    GiphyManager* client = host->AddComponent<GiphyManager>();
    Shared() = client;
    return client;
}

// Registers a client that was not made through Instance, but only when no live one is registered.
// One made by Instance finds itself already there.
void GiphyManager::Start() {
    GiphyManager* shared = Shared().Get();
    if (!shared || shared->IsDestroying()) Shared() = this;
}

void GiphyManager::OnDestroy() {
    // Only the registered client clears the registration, so destroying a second one leaves the
    // shared one in place.
    if (Shared().Get() == this) Shared().Reset();
}

// Replaces all three values, empty ones included. Requests already started keep the key that is
// written in their address.
void GiphyManager::SetChannelAuthentication(const std::string& userName, const std::string& apiKey,
                                            const std::string& uploadApiKey) {
    m_GiphyUserName = userName;
    m_GiphyApiKey = apiKey;
    m_GiphyUploadApiKey = uploadApiKey;
}

// Both bases must be acceptable, since callers choose between GIFs and stickers only afterwards.
// The upload key and address play no part here.
bool GiphyManager::IsSetUp() const {
    return !m_GiphyApiKey.empty() && ServiceSetting::IsServiceAddress(m_NormalGifApi) &&
           ServiceSetting::IsServiceAddress(m_StickerApi);
}

bool GiphyManager::IsUploadSetUp() const {
    return !m_GiphyUploadApiKey.empty() && ServiceSetting::IsServiceAddress(m_UploadApi);
}

// Checks the key only; the address is checked later in Send.
bool GiphyManager::CanRead(bool keyRequired) const {
    if (keyRequired && m_GiphyApiKey.empty()) {
        engine::Debug::LogWarning("Giphy API Key is required!");
        return false;
    }
    return true;
}

std::string GiphyManager::_GetLanguageString() const {
    static constexpr std::array<const char*, 33> kCodes = {
        "",   "en", "es", "pt", "id", "fr", "ar", "tr", "th", "vi", "de", "it", "ja", "ru", "ko", "pl", "nl",
        "ro", "hu", "sv", "cs", "hi", "bn", "da", "fa", "tl", "fi", "iw", "ms", "no", "uk", "zh-CN", "zh-TW"};
    // The enum's value is the index, so the table must keep the enum's order. A negative value
    // turns into a huge index and gives an empty code like any other value outside the table.
    const auto index = static_cast<std::size_t>(m_Language);
    return index < kCodes.size() ? kCodes[index] : "";
}

// The flags say which parameters the endpoint takes; a value that is unset is left out even then.
// A limit of 10, an offset of 0 and a rating at index 3 give "&limit=10&rating=PG". Each piece
// starts with "&", so the result must follow an existing parameter.
std::string GiphyManager::OptionalKeys(bool limit, bool offset, bool rating, bool language) const {
    static constexpr std::array<const char*, 6> kRatings = {"", "Y", "G", "PG", "PG_13", "R"};
    std::string keys;
    if (limit && m_ResultLimit >= 1) keys += "&limit=" + std::to_string(m_ResultLimit);
    if (offset && m_ResultOffset >= 1) keys += "&offset=" + std::to_string(m_ResultOffset);
    const auto ratingIndex = static_cast<std::size_t>(m_Rating);
    if (rating && m_Rating != Rating::None && ratingIndex < kRatings.size())
        keys += std::string("&rating=") + kRatings[ratingIndex];
    if (language && m_Language != Language::None) keys += "&lang=" + _GetLanguageString();
    return keys;
}

// Hides the reply's type behind a function that takes text, so one routine serves every kind of
// read. Empty text stands for a failed request and leads to onFail, as does text that cannot be
// decoded, which is also logged.
template <class Response>
GiphyManager::Receiver GiphyManager::MakeReceiver(OnComplete<Response> onComplete, OnFail onFail,
                                                  engine::Object* owner) {
    return [onComplete = std::move(onComplete), onFail = std::move(onFail), watch = OwnerWatch(owner)](
               const std::string& text) {
        // Checked when the reply arrives, not when the request is made, because the owner may be
        // destroyed in between.
        if (!watch.Alive()) return;
        std::optional<Response> reply;
        if (!text.empty()) {
            reply = GiphyReply::Decode<Response>(text);
            if (!reply) engine::Debug::LogWarning(std::string(kTag) + "The reply could not be read.");
        }
        if (!reply) {
            if (onFail) onFail();
            return;
        }
        if (onComplete) onComplete(*reply);
    };
}

template <class Response>
void GiphyManager::Send(const std::string& url, OnComplete<Response> onComplete, OnFail onFail,
                        engine::Object* owner) {
    // An empty base leaves an address without a scheme, which is refused here. A refused request
    // only logs a warning; neither callback runs.
    if (!ServiceSetting::IsServiceAddress(url)) {
        engine::Debug::LogWarning(std::string(kTag) + "The GIF service is not set up (no https address).");
        return;
    }
    StartRoutine(_LoadRoutine(url, MakeReceiver<Response>(std::move(onComplete), std::move(onFail), owner)));
}

// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine GiphyManager::_LoadRoutine(std::string url, Receiver receiver) {
    engine::Debug::Log(std::string(kTag) + "GET " + ServiceSetting::MaskKeys(url));
    platform::HttpOptions options;
    options.timeoutMs = kReadTimeoutMs;
    options.maxBodyBytes = kMaxReplyBytes;
    // The guard lives in the routine's frame, so destroying the routine during the wait below
    // aborts the request.
    AbortUnfinished guard{platform::HttpClient::Instance().Get(url, options)};
    co_await guard.request;
    const std::shared_ptr<platform::HttpRequest> request = std::move(guard.request);
    if (!request->Succeeded()) {
        // Empty text makes the receiver report failure, so onFail runs before the warning is
        // logged.
        receiver(std::string());
        engine::Debug::LogWarning("Error during VantageWebRequest loading: " + request->Error());
        co_return;
    }
    // Kept before the callbacks run, so a callback that reads it sees its own reply.
    if (!request->Text().empty()) FullJsonResponseText(request->Text());
    receiver(request->Text());
}

namespace {

// Words are escaped one by one and the "+" is added afterwards, so it stays a separator: {"funny",
// "cat"} gives "funny+cat".
std::string JoinKeywords(const std::vector<std::string>& keyWords) {
    // Every word is kept, an empty one too (giving "++"), as the service reads the list.
    std::string joined;
    for (std::size_t i = 0; i < keyWords.size(); ++i) {
        if (i > 0) joined += '+';
        joined += Escape(keyWords[i]);
    }
    return joined;
}

// Empty values are skipped without leaving a stray comma: {"a", "", "b"} gives "a,b", and a list
// of only empty values gives "". Escaping is for values placed in an address; form fields carry
// the text as it is.
std::string JoinNonEmpty(const std::vector<std::string>& values, bool escape) {
    std::string joined;
    for (const std::string& value : values) {
        if (value.empty()) continue;
        if (!joined.empty()) joined += ',';
        joined += escape ? Escape(value) : value;
    }
    return joined;
}

}  // namespace

void GiphyManager::Search(const std::vector<std::string>& keyWords, OnComplete<GiphySearch::Response> onComplete,
                          OnFail onFail, engine::Object* owner) {
    if (!CanRead(true)) return;
    // Only an empty list is refused; a list holding one empty word is still sent.
    if (keyWords.empty()) {
        engine::Debug::LogWarning("Search keywords are empty!");
        return;
    }
    Send(m_NormalGifApi + "/search?q=" + JoinKeywords(keyWords) + "&api_key=" + Escape(m_GiphyApiKey) +
             OptionalKeys(true, true, true, true),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Search_Sticker(const std::vector<std::string>& keyWords,
                                  OnComplete<GiphyStickerSearch::Response> onComplete, OnFail onFail,
                                  engine::Object* owner) {
    if (!CanRead(true)) return;
    if (keyWords.empty()) {
        engine::Debug::LogWarning("Search keywords are empty!");
        return;
    }
    Send(m_StickerApi + "/search?q=" + JoinKeywords(keyWords) + "&api_key=" + Escape(m_GiphyApiKey) +
             OptionalKeys(true, true, true, true),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Trending(OnComplete<GiphyTrending::Response> onComplete, OnFail onFail, engine::Object* owner) {
    // No language is sent for trending lists, whatever m_Language holds.
    Send(m_NormalGifApi + "/trending?api_key=" + Escape(m_GiphyApiKey) + OptionalKeys(true, true, true, false),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Trending_Sticker(OnComplete<GiphyStickerTrending::Response> onComplete, OnFail onFail,
                                    engine::Object* owner) {
    if (!CanRead(true)) return;
    Send(m_StickerApi + "/trending?api_key=" + Escape(m_GiphyApiKey) + OptionalKeys(true, true, true, false),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Translate(const std::string& term, OnComplete<GiphyTranslate::Response> onComplete,
                             OnFail onFail, engine::Object* owner) {
    if (term.empty()) {
        engine::Debug::LogWarning("Search term is empty!");
        return;
    }
    Send(m_NormalGifApi + "/translate?api_key=" + Escape(m_GiphyApiKey) + "&s=" + Escape(term) +
             OptionalKeys(false, false, true, false),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Translate_Sticker(const std::string& term, OnComplete<GiphyStickerTranslate::Response> onComplete,
                                     OnFail onFail, engine::Object* owner) {
    if (!CanRead(true)) return;
    if (term.empty()) {
        engine::Debug::LogWarning("Search term is empty!");
        return;
    }
    Send(m_StickerApi + "/translate?api_key=" + Escape(m_GiphyApiKey) + "&s=" + Escape(term),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Random(OnComplete<GiphyRandom::Response> onComplete, OnFail onFail, engine::Object* owner) {
    // An empty tag means any GIF; _Random then leaves the tag parameter out.
    _Random("", std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Random(const std::string& hTag, OnComplete<GiphyRandom::Response> onComplete, OnFail onFail,
                          engine::Object* owner) {
    _Random(hTag, std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Random_Sticker(OnComplete<GiphyStickerRandom::Response> onComplete, OnFail onFail,
                                  engine::Object* owner) {
    _Random_Sticker("", std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::Random_Sticker(const std::string& hTag, OnComplete<GiphyStickerRandom::Response> onComplete,
                                  OnFail onFail, engine::Object* owner) {
    _Random_Sticker(hTag, std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::_Random(const std::string& hTag, OnComplete<GiphyRandom::Response> onComplete, OnFail onFail,
                           engine::Object* owner) {
    if (!CanRead(true)) return;
    // The parentheses around the choice are needed, because + binds tighter than ?: and the
    // condition would otherwise swallow the address before it.
    Send(m_NormalGifApi + "/random?api_key=" + Escape(m_GiphyApiKey) + (hTag.empty() ? "" : "&tag=" + Escape(hTag)) +
             OptionalKeys(false, false, true, false),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::_Random_Sticker(const std::string& hTag, OnComplete<GiphyStickerRandom::Response> onComplete,
                                   OnFail onFail, engine::Object* owner) {
    if (!CanRead(true)) return;
    Send(m_StickerApi + "/random?api_key=" + Escape(m_GiphyApiKey) + (hTag.empty() ? "" : "&tag=" + Escape(hTag)) +
             OptionalKeys(false, false, true, false),
         std::move(onComplete), std::move(onFail), owner);
}

void GiphyManager::GetById(const std::string& giphyGifId, OnComplete<GiphyGetById::Response> onComplete,
                           OnFail onFail, engine::Object* owner) {
    if (!CanRead(true)) return;
    if (giphyGifId.empty()) {
        engine::Debug::LogWarning("GIF id is empty!");
        return;
    }
    // The id is part of the path here, so the key is the first parameter and follows "?".
    Send(m_NormalGifApi + "/" + Escape(giphyGifId) + "?api_key=" + Escape(m_GiphyApiKey), std::move(onComplete),
         std::move(onFail), owner);
}

void GiphyManager::GetByIds(const std::vector<std::string>& giphyGifIds, OnComplete<GiphyGetByIds::Response> onComplete,
                            OnFail onFail, engine::Object* owner) {
    if (!CanRead(true)) return;
    // Each id is escaped separately so that the commas between them stay separators. A list of
    // only empty ids joins to nothing and is refused below.
    const std::string ids = JoinNonEmpty(giphyGifIds, true);
    if (ids.empty()) {
        engine::Debug::LogWarning("GIF ids is empty!");
        return;
    }
    Send(m_NormalGifApi + "?ids=" + ids + "&api_key=" + Escape(m_GiphyApiKey), std::move(onComplete),
         std::move(onFail), owner);
}

void GiphyManager::Upload(const std::string& filePath, OnComplete<GiphyUpload::Response> onComplete,
                          OnProgress onProgress, OnFail onFail, engine::Object* owner) {
    Upload(filePath, {}, std::move(onComplete), std::move(onProgress), std::move(onFail), owner);
}

void GiphyManager::Upload(const std::string& filePath, const std::vector<std::string>& tags,
                          OnComplete<GiphyUpload::Response> onComplete, OnProgress onProgress, OnFail onFail,
                          engine::Object* owner) {
    // Uploads have their own key, so this check does not go through CanRead. As with reads, a
    // refusal here runs no callback.
    if (m_GiphyUploadApiKey.empty()) {
        engine::Debug::LogWarning("Giphy Upload API Key is required!");
        return;
    }
    const std::string url = m_UploadApi + "?api_key=" + Escape(m_GiphyUploadApiKey);
    if (!ServiceSetting::IsServiceAddress(url)) {
        engine::Debug::LogWarning(std::string(kTag) + "The GIF upload service is not set up (no https address).");
        return;
    }
    std::vector<platform::HttpFormPart> fields;
    fields.push_back({"api_key", m_GiphyUploadApiKey, "", ""});
    // The user name is sent even when empty, while tags and the source address are added only when
    // they hold something.
    fields.push_back({"username", m_GiphyUserName, "", ""});
    if (std::string joined = JoinNonEmpty(tags, false); !joined.empty()) fields.push_back({"tags", joined, "", ""});
    if (!m_Source_Post_Url.empty()) fields.push_back({"source_post_url", m_Source_Post_Url, "", ""});
    // The owner is recorded now, while the pointer is valid. Its flag travels separately so that
    // the routine can tell a destroyed owner from none.
    const OwnerWatch watch(owner);
    StartRoutine(_Upload(url, filePath, std::move(fields), std::move(onComplete), std::move(onProgress),
                         std::move(onFail), watch.owner, watch.watched));
}

engine::Routine GiphyManager::_Upload(std::string url, std::string filePath, std::vector<platform::HttpFormPart> fields,
                                      OnComplete<GiphyUpload::Response> onComplete, OnProgress onProgress,
                                      OnFail onFail, engine::Ref<engine::Object> owner, bool watched) {
    // Capturing by reference works because the parameters live in the routine's frame for as long
    // as it runs.
    const auto alive = [&] { return !watched || (owner && !owner->IsDestroying()); };
    if (!CanUpload(filePath)) {
        // Still answered later, like every request that was taken on.
        co_await engine::NextFrame{};
        if (alive() && onFail) onFail();
        engine::Debug::LogWarning("Error during upload: the file cannot be read: " + filePath);
        co_return;
    }
    std::vector<platform::HttpFormPart> form;
    // Only the file's name is sent as the part's file name, not its folder: "/tmp/a.gif" is sent
    // as "a.gif".
    form.push_back(platform::HttpFormPart::FromFile("file", filePath, std::filesystem::path(filePath).filename().string(), "image/gif"));
    for (auto& field : fields) form.push_back(std::move(field));

    engine::Debug::Log(std::string(kTag) + "POST " + ServiceSetting::MaskKeys(url));
    platform::HttpOptions options;
    options.timeoutMs = kUploadTimeoutMs;
    options.maxBodyBytes = kMaxReplyBytes;
    AbortUnfinished guard{platform::HttpClient::Instance().Post(url, std::move(form), options)};
    // Polled once a frame instead of awaited, so that progress can be reported. The loop ends as
    // soon as the request is done, so onProgress may never see the final value.
    while (!guard.request->IsDone()) {
        if (onProgress && alive()) onProgress(guard.request->UploadProgress());
        co_await engine::NextFrame{};
    }
    const std::shared_ptr<platform::HttpRequest> request = std::move(guard.request);
    if (!request->Succeeded()) {
        if (alive() && onFail) onFail();
        engine::Debug::LogWarning("Error during upload: " + request->Error() + "\nResult: " + request->Text());
        co_return;
    }
    // Stored before the owner check, so the last reply is kept even when nobody is left to receive
    // it.
    FullJsonResponseText(request->Text());
    std::optional<GiphyUpload::Response> reply = GiphyReply::Decode<GiphyUpload::Response>(request->Text());
    // From here on no callback may run for a destroyed owner; nothing below waits, so one check
    // covers both outcomes.
    if (!alive()) co_return;
    if (!reply) {
        engine::Debug::LogWarning(std::string(kTag) + "The upload's reply could not be read.");
        if (onFail) onFail();
        co_return;
    }
    if (onComplete) onComplete(*reply);
}

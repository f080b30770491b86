#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/core/Behaviour.h"
#include "library/giphy/GiphyReply.h"
#include "platform/http/HttpOptions.h"

// The app's gateway to the GIF web service: keyword search, trending, translate, random GIFs,
// lookups by id (GIFs and stickers) and uploads. Every request runs as a routine on the client's
// object and answers on the main thread through exactly one of its two callbacks; a request refused
// before it is sent (no key, nothing to ask for, no service address) logs a warning and calls
// neither. A request given an owner drops its callbacks once that owner is gone, and all requests
// end without a callback when the client's object goes.
//
// Addresses and keys come from the service settings (ServiceSetting), so a client without them says
// so through IsSetUp() and sends nothing.
class GiphyManager : public engine::Behaviour {
public:
    enum class Rating { None = 0, Y = 1, G = 2, PG = 3, PG_13 = 4, R = 5 };
    enum class Language {
        None, en, es, pt, id, fr, ar, tr, th, vi, de, it, ja, ru, ko, pl, nl, ro, hu, sv, cs, hi, bn, da, fa, tl,
        fi, iw, ms, no, uk, CN, TW
    };

    template <class Response>
    using OnComplete = std::function<void(const Response&)>;
    using OnFail = std::function<void()>;
    using OnProgress = std::function<void(float)>;

    // Names of the settings (or environment variables) the client reads.
    static constexpr const char* ApiUrlSetting = "LUMORA_GIF_API_URL";
    static constexpr const char* UploadUrlSetting = "LUMORA_GIF_UPLOAD_URL";
    static constexpr const char* MediaUrlSetting = "LUMORA_GIF_MEDIA_URL";
    static constexpr const char* ApiKeySetting = "LUMORA_GIF_API_KEY";
    static constexpr const char* UploadKeySetting = "LUMORA_GIF_UPLOAD_KEY";
    static constexpr const char* UserSetting = "LUMORA_GIF_USER";

    GiphyManager();

    std::string m_GiphyUserName;
    std::string m_GiphyApiKey;
    std::string m_GiphyUploadApiKey;
    std::string m_NormalGifApi;
    std::string m_StickerApi;
    std::string m_UploadApi;
    int m_ResultLimit = 10;
    int m_ResultOffset = 0;
    Rating m_Rating = Rating::None;
    Language m_Language = Language::None;
    std::string m_Source_Post_Url;

    // The text of the last successful reply; setting it also writes it to the log, backslashes removed.
    const std::string& FullJsonResponseText() const { return m_FullJsonResponseText; }
    void FullJsonResponseText(std::string text);

    // The shared client: the scene's client once it has started, else one made now on an object
    // named "[GiphyManager]" (configured from the settings like any other).
    static GiphyManager* Instance();

    void SetChannelAuthentication(const std::string& userName, const std::string& apiKey,
                                  const std::string& uploadApiKey);

    // Whether reading requests can go out: a service address and a key are known. The library screen
    // shows its "not set up" message when they are not.
    bool IsSetUp() const;
    bool IsUploadSetUp() const;

    void Search(const std::vector<std::string>& keyWords, OnComplete<GiphySearch::Response> onComplete,
                OnFail onFail, engine::Object* owner = nullptr);
    void Search_Sticker(const std::vector<std::string>& keyWords,
                        OnComplete<GiphyStickerSearch::Response> onComplete, OnFail onFail,
                        engine::Object* owner = nullptr);
    void Trending(OnComplete<GiphyTrending::Response> onComplete, OnFail onFail, engine::Object* owner = nullptr);
    void Trending_Sticker(OnComplete<GiphyStickerTrending::Response> onComplete, OnFail onFail,
                          engine::Object* owner = nullptr);
    void Translate(const std::string& term, OnComplete<GiphyTranslate::Response> onComplete, OnFail onFail,
                   engine::Object* owner = nullptr);
    void Translate_Sticker(const std::string& term, OnComplete<GiphyStickerTranslate::Response> onComplete,
                           OnFail onFail, engine::Object* owner = nullptr);
    void Random(OnComplete<GiphyRandom::Response> onComplete, OnFail onFail, engine::Object* owner = nullptr);
    void Random(const std::string& hTag, OnComplete<GiphyRandom::Response> onComplete, OnFail onFail,
                engine::Object* owner = nullptr);
    void Random_Sticker(OnComplete<GiphyStickerRandom::Response> onComplete, OnFail onFail,
                        engine::Object* owner = nullptr);
    void Random_Sticker(const std::string& hTag, OnComplete<GiphyStickerRandom::Response> onComplete,
                        OnFail onFail, engine::Object* owner = nullptr);
    void GetById(const std::string& giphyGifId, OnComplete<GiphyGetById::Response> onComplete, OnFail onFail,
                 engine::Object* owner = nullptr);
    void GetByIds(const std::vector<std::string>& giphyGifIds, OnComplete<GiphyGetByIds::Response> onComplete,
                  OnFail onFail, engine::Object* owner = nullptr);
    // Each upload is a request of its own with its own progress; any number may run at once.
    void Upload(const std::string& filePath, OnComplete<GiphyUpload::Response> onComplete, OnProgress onProgress,
                OnFail onFail, engine::Object* owner = nullptr);
    void Upload(const std::string& filePath, const std::vector<std::string>& tags,
                OnComplete<GiphyUpload::Response> onComplete, OnProgress onProgress, OnFail onFail,
                engine::Object* owner = nullptr);

    // Replies longer than this fail instead of filling the memory.
    static constexpr std::size_t kMaxReplyBytes = 8u * 1024u * 1024u;
    // An upload file larger than this fails (one callback), as an unreadable one does.
    static constexpr std::size_t kMaxUploadBytes = 200u * 1024u * 1024u;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Receives the reply text of a reading request, empty when it failed.
    using Receiver = std::function<void(const std::string&)>;

    // Hands the reply to the callbacks while the owner (if one was given) still lives.
    template <class Response>
    Receiver MakeReceiver(OnComplete<Response> onComplete, OnFail onFail, engine::Object* owner);
    template <class Response>
    void Send(const std::string& url, OnComplete<Response> onComplete, OnFail onFail, engine::Object* owner);

    void _Random(const std::string& hTag, OnComplete<GiphyRandom::Response> onComplete, OnFail onFail,
                 engine::Object* owner);
    void _Random_Sticker(const std::string& hTag, OnComplete<GiphyStickerRandom::Response> onComplete,
                         OnFail onFail, engine::Object* owner);
    std::string _GetLanguageString() const;
    engine::Routine _LoadRoutine(std::string url, Receiver receiver);
    engine::Routine _Upload(std::string url, std::string filePath, std::vector<platform::HttpFormPart> fields,
                            OnComplete<GiphyUpload::Response> onComplete, OnProgress onProgress, OnFail onFail,
                            engine::Ref<engine::Object> owner, bool watched);

    // Refusals common to the reading requests; true when the request may go out.
    bool CanRead(bool keyRequired) const;
    std::string OptionalKeys(bool limit, bool offset, bool rating, bool language) const;

    std::string m_FullJsonResponseText = "Full Json Response Text";
};

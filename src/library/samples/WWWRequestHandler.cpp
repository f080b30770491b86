/*
 * Runs a GET as a routine on its own game object: Create makes the host, Request starts Get, and
 * Get waits for the reply, schedules the host's destruction and calls back. Each handler therefore
 * serves a single request.
 */
#include "library/samples/WWWRequestHandler.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "library/ServiceSetting.h"
#include "platform/http/HttpClient.h"

WWWRequestHandler* WWWRequestHandler::Create(const std::string& name) {
    engine::Ref<engine::GameObject> host = engine::New<engine::GameObject>("[ WWWRequestHandler " + name + " ]");
    return host->AddComponent<WWWRequestHandler>();
}

void WWWRequestHandler::Request(const std::string& apiUrl, OnComplete onComplete) {
    StartRoutine(Get(apiUrl, std::move(onComplete)));
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the wait.
engine::Routine WWWRequestHandler::Get(std::string apiUrl, OnComplete onComplete) {
    // Stays null when the address is refused, which the lines below treat as a failure.
    std::shared_ptr<platform::HttpRequest> request;
    if (ServiceSetting::IsServiceAddress(apiUrl)) {
        platform::HttpOptions options;
        options.timeoutMs = kTimeoutMs;
        options.maxBodyBytes = kMaxReplyBytes;
        request = platform::HttpClient::Instance().Get(apiUrl, options);
        co_await request;
    }
    const bool succeeded = request && request->Succeeded();
    if (!succeeded)
        engine::Debug::LogWarning("[WWWRequestHandler] " + ServiceSetting::MaskKeys(apiUrl) + ": " +
                                  (request ? request->Error() : std::string("not an https address")));
    // The host goes at the end of the frame, so the callback may still use it.
    engine::Object::Destroy(gameObject());
    // The text is a temporary, so a callback that needs it later must copy it.
    if (onComplete) onComplete(succeeded, succeeded ? request->Text() : std::string());
}

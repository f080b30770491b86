/*
 * Runs one GET by either of two routes: the callback form leaves address check, limits and logging
 * to a new WWWRequestHandler, while the blocking form does them itself under the same limits.
 */
#include "library/samples/RequestHandler.h"

#include "engine/Debug.h"
#include "library/ServiceSetting.h"
#include "platform/http/HttpClient.h"

void RequestHandler::Process(const std::string& url, WWWRequestHandler::OnComplete onComplete) {
    WWWRequestHandler::Create()->Request(url, std::move(onComplete));
}

std::string RequestHandler::Process(const std::string& url) {
    if (!ServiceSetting::IsServiceAddress(url)) {
        // The address carries the service key in its query, so it is masked before it is logged.
        engine::Debug::LogWarning("[RequestHandler] Not an https address: " + ServiceSetting::MaskKeys(url));
        return {};
    }
    platform::HttpOptions options;
    options.timeoutMs = WWWRequestHandler::kTimeoutMs;
    options.maxBodyBytes = WWWRequestHandler::kMaxReplyBytes;
    auto request = platform::HttpClient::Instance().GetBlocking(url, options);
    if (!request->Succeeded()) {
        engine::Debug::LogWarning("[RequestHandler] " + ServiceSetting::MaskKeys(url) + ": " + request->Error());
        return {};
    }
    // A successful but empty reply looks the same to the caller as a failure.
    return request->Text();
}

#pragma once

#include <string>

#include "library/samples/WWWRequestHandler.h"

// Plain GETs for the web-API samples.
class RequestHandler {
public:
    RequestHandler() = delete;

    // On a handler object of its own; the result comes through unchanged.
    static void Process(const std::string& url, WWWRequestHandler::OnComplete onComplete);
    // Blocks the calling thread until the reply is read; the empty text on any failure.
    static std::string Process(const std::string& url);
};

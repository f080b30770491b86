#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How one request is made. Time-outs of 0 mean "no limit" (the connect time-out then falls back to
// the transport's own default).
struct HttpOptions {
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutMs = 10000;
    long timeoutMs = 0;
    // A request that receives no byte for this long has stalled and fails, so a server that accepts
    // and never answers cannot keep it pending; counted in whole seconds, at least one.
    long stallTimeoutMs = 20000;
    // Answers whose header block is longer than this fail as such.
    std::size_t maxHeaderBytes = 256u * 1024u;
    // Answers longer than this fail with an error instead of growing without bound.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    // "file:///" addresses are read only when the caller asks for it, so an address that came from
    // outside cannot read local files by accident.
    bool allowLocalFiles = false;
    // Asks every cache on the way for a fresh answer.
    bool noCache = false;
};

// One part of a multipart form. A part with a file name is sent as a file with its bytes in `value`,
// or, made by FromFile(), with the bytes of the file at `filePath`, read as the request is sent: a
// large upload is never held in memory. A file that is gone or unreadable by then fails the request.
struct HttpFormPart {
    HttpFormPart(std::string name, std::string value, std::string fileName = {}, std::string contentType = {})
        : name(std::move(name)), value(std::move(value)), fileName(std::move(fileName)), contentType(std::move(contentType)) {}
    static HttpFormPart FromFile(std::string name, std::string filePath, std::string fileName, std::string contentType) {
        HttpFormPart part(std::move(name), {}, std::move(fileName), std::move(contentType));
        part.filePath = std::move(filePath);
        return part;
    }

    std::string name;
    std::string value;
    std::string fileName;
    std::string contentType;
    std::string filePath;
};

}  // namespace platform

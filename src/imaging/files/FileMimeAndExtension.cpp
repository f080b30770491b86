/*
 * Works out a MIME type and an extension from a file's leading bytes. Detect compares them with a
 * table of signatures and yields a Kind, which GetFileMimeAndExtension maps to the two strings,
 * looking at the file name only where a Kind covers several formats. The path overload reads the
 * head of the file and passes it on to the byte overload, as do GetFileMime and GetFileExtension,
 * which each keep one of the two results.
 */
#include "imaging/files/FileMimeAndExtension.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"

namespace {

// OGG, WAV_AVI, WMV_WMA and ZIP_DOCX are split further by the file name. EXE_DLL is not: a DLL is
// reported as "exe" too.
enum class Kind { BMP, RTF, DOC, EXE_DLL, GIF, ICO, JPG, MP3, OGG, PDF, PNG, RAR, SWF, TIFF, TORRENT, TTF, WAV_AVI,
                  WMV_WMA, ZIP_DOCX, None };

struct Signature {
    Kind kind;
    std::vector<std::uint8_t> bytes;
};

// The tail takes the bytes that are not text. A zero byte has to go there, because a string_view
// made from a literal ends at the first NUL.
std::vector<std::uint8_t> Ascii(std::string_view text, std::initializer_list<std::uint8_t> tail = {}) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.insert(bytes.end(), tail);
    return bytes;
}

// In the order they are tested; the first match decides.
const std::vector<Signature>& Signatures() {
    // Built once, on the first call. The present entries differ within their first two bytes, so
    // their order starts to matter only when one is added that begins like another. A signature
    // longer than kHeadBytes could not match through the path overload, which reads no more than
    // that.
    static const std::vector<Signature> signatures = {
        {Kind::BMP, Ascii("BM")},
        {Kind::RTF, Ascii("{\\rtf1")},
        {Kind::DOC, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}},
        {Kind::EXE_DLL, Ascii("MZ")},
        {Kind::GIF, Ascii("GIF8")},
        {Kind::ICO, {0x00, 0x00, 0x01, 0x00}},
        {Kind::JPG, {0xFF, 0xD8, 0xFF}},
        {Kind::MP3, {0xFF, 0xFB, 0x30}},
        {Kind::OGG, Ascii("OggS", {0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0})},
        {Kind::PDF, Ascii("%PDF-1.")},
        {Kind::PNG, {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52}},
        {Kind::RAR, Ascii("Rar!", {0x1A, 0x07, 0x00})},
        {Kind::SWF, Ascii("FWS")},
        {Kind::TIFF, {0x49, 0x49, 0x2A, 0x00}},
        {Kind::TORRENT, Ascii("d8:announce")},
        {Kind::TTF, {0x00, 0x01, 0x00, 0x00, 0x00}},
        {Kind::WAV_AVI, Ascii("RIFF")},
        {Kind::WMV_WMA, {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}},
        {Kind::ZIP_DOCX, Ascii("PK", {0x03, 0x04})},
    };
    return signatures;
}

// The length test must come before std::equal, which would otherwise read past the end of a short
// input. Empty input matches nothing.
Kind Detect(std::span<const std::uint8_t> bytes) {
    for (const Signature& signature : Signatures())
        if (bytes.size() >= signature.bytes.size() &&
            std::equal(signature.bytes.begin(), signature.bytes.end(), bytes.begin()))
            return signature.kind;
    return Kind::None;
}

// The result keeps its dot and covers just the last extension: "clip.avi" gives ".AVI", and a name
// without an extension gives an empty string.
std::string UpperExtension(const std::string& fileName) {
    return engine::AsciiCase::ToUpper(std::filesystem::path(fileName).extension().string());
}

}  // namespace

void FileMimeAndExtension::GetFileMimeAndExtension(std::span<const std::uint8_t> fileBytes, std::string& mime,
                                                   std::string& extensionName, const std::string& fileName) const {
    auto set = [&](const char* m, const char* e) {
        mime = m;
        extensionName = e;
    };
    const std::string extension = UpperExtension(fileName);
    switch (Detect(fileBytes)) {
        case Kind::BMP: return set("image/bmp", "bmp");
        case Kind::RTF: return set("application/rtf", "rtf");
        case Kind::DOC: return set("application/msword", "doc");
        case Kind::EXE_DLL: return set("application/x-msdownload", "exe");
        case Kind::GIF: return set("image/gif", "gif");
        case Kind::ICO: return set("image/x-icon", "ico");
        case Kind::JPG: return set("image/jpeg", "jpg");
        case Kind::MP3: return set("audio/mpeg", "mpg");
        case Kind::OGG:
            // Without a file name neither test matches, so the bytes alone give "video/ogg". The
            // other shared signatures fall back in the same way, to wav, wmv and zip.
            if (extension == ".OGX") return set("application/ogg", "ogx");
            if (extension == ".OGA") return set("audio/ogg", "oga");
            return set("video/ogg", "ogg");
        case Kind::PDF: return set("application/pdf", "pdf");
        case Kind::PNG: return set("image/png", "png");
        case Kind::RAR: return set("application/x-rar-compressed", "rar");
        case Kind::SWF: return set("application/x-shockwave-flash", "swf");
        case Kind::TIFF: return set("image/tiff", "tiff");
        case Kind::TORRENT: return set("application/x-bittorrent", "torrent");
        case Kind::TTF: return set("application/x-font-ttf", "ttf");
        case Kind::WAV_AVI:
            if (extension == ".AVI") return set("video/x-msvideo", "avi");
            return set("audio/x-wav", "wav");
        case Kind::WMV_WMA:
            if (extension == ".WMA") return set("audio/x-ms-wma", "wma");
            return set("video/x-ms-wmv", "wmv");
        case Kind::ZIP_DOCX:
            if (extension == ".DOCX")
                return set("application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx");
            return set("application/x-zip-compressed", "zip");
        // Leaves the switch for the fallback below, whose extension starts with a dot, unlike
        // those set above.
        case Kind::None: break;
    }
    set("application/octet-stream", ".unknown");
}

void FileMimeAndExtension::GetFileMimeAndExtension(const std::filesystem::path& filePath, std::string& mime,
                                                   std::string& extensionName) const {
    std::vector<std::uint8_t> head(kHeadBytes);
    std::ifstream file(filePath, std::ios::binary);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer puts the stream in a failed state though its bytes were read.
    // A 5-byte file thus keeps gcount's 5 bytes, and one that did not open keeps 0. Without the
    // cut, the buffer's trailing zeros would be compared as file content.
    head.resize(file ? head.size() : static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    GetFileMimeAndExtension(head, mime, extensionName, filePath.filename().string());
}

std::string FileMimeAndExtension::GetFileMime(std::span<const std::uint8_t> fileBytes,
                                              const std::string& fileName) const {
    std::string mime, extension;
    GetFileMimeAndExtension(fileBytes, mime, extension, fileName);
    return mime;
}

std::string FileMimeAndExtension::GetFileExtension(std::span<const std::uint8_t> fileBytes,
                                                   const std::string& fileName) const {
    std::string mime, extension;
    GetFileMimeAndExtension(fileBytes, mime, extension, fileName);
    return extension;
}

void FileMimeAndExtension::_LogByteSequence(std::span<const std::uint8_t> fileBytes, const std::string& fileName) const {
    std::string line = fileName + " - Log File ByteArray Sequence: ";
    // Limits the log line to the bytes that the path overload would read.
    const std::size_t count = std::min(fileBytes.size(), kHeadBytes);
    for (std::size_t i = 0; i < count; ++i) line += (i ? ", " : "") + std::to_string(fileBytes[i]);
    engine::Debug::Log(line);
}

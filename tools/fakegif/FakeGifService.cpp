/*
 * Answers GIF, upload, media, weather and market requests from made-up data, so a client can be
 * tried against known replies. Each route first records the request and then runs its handler; the
 * API, upload, weather and market handlers let a failure set by Misbehave take over before they
 * check a key or build a reply. Items come from a computed catalogue: an index gives both the id
 * and the two words a search matches, and the GIF bytes are drawn on first request and cached. One
 * mutex guards the request log, the pending failure, the uploads and the media cache.
 */
#include "fakegif/FakeGifService.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "gif/LoopkitEncoder.h"

namespace testservers {
namespace {

using nlohmann::json;

// The position of a word is its slot. An item's last decimal digit picks its first word and the
// tens digit its second, so index 23 carries "happy" (3) and "funny" (2). GifJson takes the digits
// modulo a literal 10, so a change in the number of words must reach there too.
constexpr std::array<const char*, 10> kWords = {"cat", "dog", "funny", "happy", "sad",
                                                 "dance", "love", "party", "wow", "hello"};
// 9 MiB, or 9437184 bytes, of padding for the Oversized failure.
constexpr std::size_t kOversizedBytes = 9u * 1024u * 1024u;

// Pads the index to four digits, so index 23 becomes "Gf0023", or "St0023" for a sticker.
// CatalogueIndex accepts exactly six characters, which holds for indexes up to 9999.
std::string CatalogueId(bool sticker, int index) {
    char id[16];
    std::snprintf(id, sizeof id, "%s%04d", sticker ? "St" : "Gf", index);
    return id;
}

// The catalogue index of an id of the catalogue, else -1.
int CatalogueIndex(const std::string& id) {
    // The length and digit checks come before std::stoi, which would throw on text without a
    // leading number. An upload id such as "Up0001" fails the prefix test and gives -1, which is
    // how callers tell the two kinds apart.
    if (id.size() != 6 || (id.rfind("Gf", 0) != 0 && id.rfind("St", 0) != 0)) return -1;
    if (!std::all_of(id.begin() + 2, id.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    const int index = std::stoi(id.substr(2));
    return index < FakeGifService::kCatalogueSize ? index : -1;
}

// A word outside the list is hashed to one of the ten slots, so an unfamiliar search term still
// selects items instead of finding nothing. The comparison is case-sensitive; Words lowers a
// search query beforehand.
std::size_t WordSlot(const std::string& word) {
    for (std::size_t i = 0; i < kWords.size(); ++i)
        if (word == kWords[i]) return i;
    return std::hash<std::string>{}(word) % kWords.size();
}

// An item carries two words; it matches a query whose every word is one of them.
bool Matches(int index, const std::vector<std::string>& words) {
    // Index 20 has slots 0 and 2, so it matches "cat", "funny" or both together. Words that fall
    // into three different slots match no item. With no words at all std::all_of is true and every
    // index matches, which the trending list relies on.
    const std::size_t first = static_cast<std::size_t>(index) % kWords.size();
    const std::size_t second = static_cast<std::size_t>(index / 10) % kWords.size();
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        const std::size_t slot = WordSlot(word);
        return slot == first || slot == second;
    });
}

// Splits at spaces and plus signs and lowers the letters, so "Funny++Cat" gives "funny" and "cat".
// A query of separators only gives an empty list.
std::vector<std::string> Words(const std::string& query) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed.
    for (char c : query + ' ') {
        if (c == ' ' || c == '+') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return words;
}

// One size of an item: key is its name under "images" in the JSON, file the last part of its media
// URL. A still rendition has a single frame and gets no mp4 or webp entries.
struct Rendition {
    const char* key;
    const char* file;
    int width;
    int height;
    bool still;
};

// Both GifJson and FindRendition read this table, so a GIF URL announced from it can also be
// served, in the announced size. Changing a row changes the JSON and the drawn picture together.
// The array's length is written out and has to grow with a new row.
constexpr std::array<Rendition, 17> kRenditions = {{
    {"fixed_height", "200.gif", 200, 150, false},
    {"fixed_height_still", "200_s.gif", 200, 150, true},
    {"fixed_height_downsampled", "200_d.gif", 200, 150, false},
    {"fixed_width", "200w.gif", 200, 150, false},
    {"fixed_width_still", "200w_s.gif", 200, 150, true},
    {"fixed_width_downsampled", "200w_d.gif", 200, 150, false},
    {"fixed_height_small", "100.gif", 100, 75, false},
    {"fixed_height_small_still", "100_s.gif", 100, 75, true},
    {"fixed_width_small", "100w.gif", 100, 75, false},
    {"fixed_width_small_still", "100w_s.gif", 100, 75, true},
    {"downsized", "giphy-downsized.gif", 240, 180, false},
    {"downsized_still", "giphy-downsized_s.gif", 240, 180, true},
    {"downsized_large", "giphy-downsized-large.gif", 320, 240, false},
    {"downsized_medium", "giphy-downsized-medium.gif", 240, 180, false},
    {"original", "giphy.gif", 320, 240, false},
    {"original_still", "giphy_s.gif", 320, 240, true},
    {"preview_gif", "giphy-preview.gif", 80, 60, false},
}};

// Compares the whole file name, so "200.gif" and "200_s.gif" stay distinct. Any other name gives
// null, which Media turns into an empty result.
const Rendition* FindRendition(const std::string& file) {
    for (const Rendition& rendition : kRenditions)
        if (file == rendition.file) return &rendition;
    return nullptr;
}

// A small animated GIF of Lumora's writer: a bar sweeping over a colour that follows the id.
std::string MakeGif(const std::string& id, const Rendition& rendition) {
    // The three low bytes of the hash become red, green and blue, so the renditions of one id
    // share a colour within a run. std::hash promises equal results only inside one run of the
    // program, so the colours are not fit for stored expectations.
    const std::size_t hash = std::hash<std::string>{}(id);
    const engine::Color32 base(static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
                               static_cast<std::uint8_t>(hash >> 16), 255);
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.SetDelay(100);
    encoder.Start();
    const int frames = rendition.still ? 1 : 3;
    for (int f = 0; f < frames; ++f) {
        Frame frame;
        frame.Width = rendition.width;
        frame.Height = rendition.height;
        frame.Data.assign(static_cast<std::size_t>(frame.Width * frame.Height), base);
        // Multiplying before dividing makes neighbouring bars meet without a gap and the last one
        // end at the right edge. At width 200 with three frames the bars cover columns 0 to 65, 66
        // to 132 and 133 to 199.
        const int barStart = frame.Width * f / frames, barEnd = frame.Width * (f + 1) / frames;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = barStart; x < barEnd; ++x)
                frame.Data[static_cast<std::size_t>(y * frame.Width + x)] = engine::Color32(255, 255, 255, 255);
        encoder.AddFrame(&frame);
    }
    // The stream is read only after Finish, once the encoder has been told that no more frames
    // follow.
    encoder.Finish();
    const auto& stream = *encoder.GetMemoryStream();
    return std::string(stream.begin(), stream.end());
}

// Replies go out as they are. The HTTP server compresses a plain "application/json" for a client
// that accepts it, with brotli at its slowest setting: most of a second for a search reply, which
// no real service spends and which would swamp every timing of the app's own work.
constexpr const char* kJson = "application/json; charset=utf-8";

// The "meta" part of a GIF service reply. The status here is only JSON text; the HTTP status is
// set separately by SendJson, so an error reply has to pass the number to both.
json Meta(int status, const std::string& message) {
    return {{"status", status}, {"msg", message}, {"response_id", "fake" + std::to_string(status)}};
}

void SendJson(httplib::Response& response, const json& body, int status = 200) {
    response.status = status;
    response.set_content(body.dump(), kJson);
}

// A missing parameter and an empty one look the same to the callers: a search without "q" is
// refused just like one with an empty "q".
std::string Param(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

// Accepts one to six digits and otherwise returns the fallback, so std::stoi cannot throw or
// overflow. "-5" falls back because of its sign and "1000000" because it has seven digits.
int IntParam(const httplib::Request& request, const char* name, int fallback) {
    const std::string text = Param(request, name);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
        text.size() > 6)
        return fallback;
    return std::stoi(text);
}

}  // namespace

// The comma expression records a request before its handler runs, so requests that end in an error
// or an injected failure appear in the log as well. The free and premium weather paths share one
// handler.
FakeGifService::FakeGifService(TestHttpServer::Scheme scheme) : m_Server(scheme) {
    m_Server.Handle("/v1/ticker", [this](const httplib::Request& q, httplib::Response& r) { Record(q), Market(q, r); });
    m_Server.Handle("/v1/global", [this](const httplib::Request& q, httplib::Response& r) { Record(q), Market(q, r); });
    m_Server.Handle("/v1/", [this](const httplib::Request& q, httplib::Response& r) { Record(q), Api(q, r); });
    m_Server.Handle("/upload/", [this](const httplib::Request& q, httplib::Response& r) { Record(q), Upload(q, r); });
    m_Server.Handle("/media/", [this](const httplib::Request& q, httplib::Response& r) { Record(q), ServeMedia(q, r); });
    m_Server.Handle("/free/v1/", [this](const httplib::Request& q, httplib::Response& r) { Record(q), Weather(q, r); });
    m_Server.Handle("/premium/v1/", [this](const httplib::Request& q, httplib::Response& r) { Record(q), Weather(q, r); });
}

// Each entry is a complete NAME=value pair. The GIF API, media, weather and market settings share
// the base URL, since the one server tells them apart by path; uploads have a URL of their own.
// There is no market key, as Market checks none.
std::vector<std::string> FakeGifService::Settings() const {
    return {"LUMORA_GIF_API_URL=" + BaseUrl(),
            "LUMORA_GIF_UPLOAD_URL=" + UploadUrl(),
            "LUMORA_GIF_MEDIA_URL=" + BaseUrl(),
            "LUMORA_GIF_API_KEY=" + apiKey,
            "LUMORA_GIF_UPLOAD_KEY=" + uploadKey,
            "LUMORA_GIF_USER=lumora-tester",
            "LUMORA_WEATHER_API_URL=" + BaseUrl(),
            "LUMORA_WEATHER_API_KEY=" + weatherKey,
            "LUMORA_MARKET_API_URL=" + BaseUrl()};
}

void FakeGifService::Record(const httplib::Request& request) {
    Request recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // The query is kept as it stood in the request target, before parsing, so a test can look at
    // the client's escaping; the parsed values go into params.
    if (const std::size_t mark = request.target.find('?'); mark != std::string::npos)
        recorded.query = request.target.substr(mark + 1);
    for (const auto& [name, value] : request.params) recorded.params.emplace(name, value);
    for (const auto& [name, file] : request.files)
        if (file.filename.empty()) recorded.params.emplace(name, file.content);
        else recorded.params.emplace(name, "<file " + file.filename + ", " + std::to_string(file.content.size()) + " bytes>");
    // Locked only now, so that the copying above does not hold up other requests.
    std::lock_guard lock(m_Mutex);
    m_Requests.push_back(std::move(recorded));
}

// Returns a copy made under the lock, so the caller can walk through it while new requests arrive.
std::vector<FakeGifService::Request> FakeGifService::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

std::vector<FakeGifService::Request> FakeGifService::RequestsTo(const std::string& pathPrefix) const {
    std::vector<Request> found;
    // Requests() hands back a fresh copy, so moving entries out of it leaves the log untouched.
    for (Request& request : Requests())
        if (request.path.rfind(pathPrefix, 0) == 0) found.push_back(std::move(request));
    return found;
}

void FakeGifService::ClearRequests() {
    std::lock_guard lock(m_Mutex);
    m_Requests.clear();
}

// Applies to the next count requests that reach TakeFailure; media requests do not use it up. A
// second call replaces what was left of the first, and a count of zero ends the failures.
void FakeGifService::Misbehave(Failure failure, int count) {
    std::lock_guard lock(m_Mutex);
    m_Failure = failure;
    m_FailureCount = count;
}

// Uses up one pending failure. True means the reply is already written and the handler must return
// at once; false means it should answer as usual.
bool FakeGifService::TakeFailure(httplib::Response& response) {
    Failure failure;
    {
        // The lock ends with this block, so the Slow case below sleeps without blocking the other
        // requests that need the mutex.
        std::lock_guard lock(m_Mutex);
        if (m_FailureCount <= 0) return false;
        --m_FailureCount;
        failure = m_Failure;
    }
    switch (failure) {
        case Failure::None:
            return false;
        case Failure::Status500:
            SendJson(response, {{"meta", Meta(500, "Internal Server Error")}}, 500);
            return true;
        case Failure::Html200:
            // The status stays a success while the body is not JSON, which tests that a client
            // looks beyond the status code.
            response.set_content("<!DOCTYPE html><html><body>Maintenance</body></html>", "text/html");
            return true;
        case Failure::Empty200:
            response.set_content("", kJson);
            return true;
        case Failure::Truncated:
            // Announces 1000 bytes but sends a fragment of 34. The provider is then called again
            // with a non-zero offset and returns false, which makes the server give up the
            // transfer, so the client sees a body that ends too early.
            response.set_content_provider(1000, kJson, [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                const std::string part = R"({"data":[{"id":"Gf0001","images":{)";
                sink.write(part.data(), part.size());
                return true;
            });
            return true;
        case Failure::Oversized: {
            // The padding sits inside a JSON string, so the reply is well formed and only its size
            // is unusual.
            std::string body = R"({"data":[],"padding":")";
            body.append(kOversizedBytes, 'x');
            body += "\"}";
            response.set_content(body, kJson);
            return true;
        }
        // Delays the genuine reply by 1.5 seconds: returning false lets the handler carry on.
        case Failure::Slow:
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return false;
    }
    return false;
}

// Builds one item as JSON text, for catalogue items and uploads alike. Sizes and dimensions are
// strings, not numbers. The caller has to check that the id exists, as this method builds an entry
// for whatever id it gets.
std::string FakeGifService::GifJson(const std::string& id, bool sticker) const {
    const std::string base = BaseUrl();
    json images = json::object();
    for (const Rendition& r : kRenditions) {
        json one = {{"url", base + "/media/" + id + "/" + r.file},
                    {"width", std::to_string(r.width)},
                    {"height", std::to_string(r.height)},
                    {"size", "4096"}};
        if (!r.still) {
            one["mp4"] = base + "/media/" + id + "/" + std::string(r.file) + ".mp4";
            one["mp4_size"] = "2048";
            one["webp"] = base + "/media/" + id + "/" + std::string(r.file) + ".webp";
            one["webp_size"] = "1024";
        }
        images[r.key] = one;
    }
    // Has to follow the loop, which assigns images["original"] as a whole and would wipe these
    // fields.
    images["original"]["frames"] = "3";
    images["original"]["hash"] = "0123456789abcdef";
    images["looping"] = {{"mp4", base + "/media/" + id + "/giphy-loop.mp4"}, {"mp4_size", "8192"}};
    images["original_mp4"] = {{"width", "320"}, {"height", "240"}, {"mp4", base + "/media/" + id + "/giphy.mp4"}, {"mp4_size", "8192"}};
    const int index = CatalogueIndex(id);
    // Index 23 gives "happy-funny-Gf0023", with the same two words that Matches uses, so the slug
    // shows why a search found the item. An uploaded id has no index and becomes "upload-Up0001".
    const std::string slug = index < 0 ? "upload-" + id
                                       : std::string(kWords[static_cast<std::size_t>(index) % 10]) + "-" +
                                             kWords[static_cast<std::size_t>(index / 10) % 10] + "-" + id;
    json gif = {{"type", sticker ? "sticker" : "gif"},
                {"id", id},
                {"slug", slug},
                {"url", base + "/gifs/" + slug},
                {"bitly_gif_url", base + "/s/" + id},
                {"bitly_url", base + "/s/" + id},
                {"embed_url", base + "/embed/" + id},
                {"username", "lumora-tester"},
                {"source", ""},
                {"rating", "g"},
                {"content_url", ""},
                {"source_tld", ""},
                {"source_post_url", ""},
                {"is_indexable", 1},
                {"import_datetime", "2020-05-01 10:20:30"},
                {"trending_datetime", "2020-05-02 10:20:30"},
                {"images", images},
                {"user", {{"avatar_url", base + "/avatar.gif"},
                          {"banner_url", ""},
                          {"profile_url", base + "/lumora-tester"},
                          {"username", "lumora-tester"},
                          {"display_name", "Lumora Tester"},
                          {"twitter", "@lumora"}}}};
    return gif.dump();
}

// The random endpoint has a flat layout, with the rendition URLs beside the id instead of nested
// under "images". The sizes are written out here and have to agree with kRenditions.
std::string FakeGifService::RandomJson(const std::string& id) const {
    const std::string media = BaseUrl() + "/media/" + id + "/";
    json data = {{"type", "gif"}, {"id", id}, {"url", BaseUrl() + "/gifs/" + id},
                 {"image_original_url", media + "giphy.gif"}, {"image_url", media + "giphy.gif"},
                 {"image_mp4_url", media + "giphy.mp4"}, {"image_frames", "3"}, {"image_width", "320"},
                 {"image_height", "240"}, {"fixed_height_downsampled_url", media + "200_d.gif"},
                 {"fixed_height_downsampled_width", "200"}, {"fixed_height_downsampled_height", "150"},
                 {"fixed_width_downsampled_url", media + "200w_d.gif"}, {"fixed_width_downsampled_width", "200"},
                 {"fixed_width_downsampled_height", "150"}, {"fixed_height_small_url", media + "100.gif"},
                 {"fixed_height_small_still_url", media + "100_s.gif"}, {"fixed_height_small_width", "100"},
                 {"fixed_height_small_height", "75"}, {"fixed_width_small_url", media + "100w.gif"},
                 {"fixed_width_small_still_url", media + "100w_s.gif"}, {"fixed_width_small_width", "100"},
                 {"fixed_width_small_height", "75"}, {"username", ""}, {"caption", ""}};
    return data.dump();
}

void FakeGifService::Api(const httplib::Request& request, httplib::Response& response) {
    // Comes before the key check, so an injected failure shows even when the request has a wrong
    // key.
    if (TakeFailure(response)) return;
    if (Param(request, "api_key") != apiKey) {
        SendJson(response, {{"data", json::array()}, {"meta", Meta(401, "Unauthorized")}}, 401);
        return;
    }
    std::string path = request.path;
    bool sticker = false;
    if (path.rfind("/v1/gifs", 0) == 0) {
        // Cuts the prefix of 8 characters, or 12 for stickers, so both trees share the branches
        // below: "/v1/gifs/search" becomes "/search", and a bare "/v1/gifs" becomes empty.
        path = path.substr(8);
    } else if (path.rfind("/v1/stickers", 0) == 0) {
        path = path.substr(12);
        sticker = true;
    } else {
        SendJson(response, {{"meta", Meta(404, "Not Found")}}, 404);
        return;
    }
    // Joins items that are already JSON text, which saves parsing them again. The data is inserted
    // at position 1, right after the opening brace of the rest; the comma added after it is valid
    // because the rest is never empty.
    const auto list = [&](const std::vector<std::string>& ids, int total, int offset) {
        std::string data = "[";
        for (const std::string& id : ids) data += (data.size() > 1 ? "," : "") + GifJson(id, sticker);
        data += "]";
        json rest = {{"pagination", {{"total_count", total}, {"count", static_cast<int>(ids.size())}, {"offset", offset}}},
                     {"meta", Meta(200, "OK")}};
        std::string body = rest.dump();
        body.insert(1, "\"data\":" + data + ",");
        response.set_content(body, kJson);
    };
    // A missing limit gives 25, "0" is raised to 1 and "500" lowered to 100.
    const int limit = std::clamp(IntParam(request, "limit", 25), 1, 100);
    const int offset = std::max(0, IntParam(request, "offset", 0));
    if (path == "/search" || path == "/trending") {
        const std::vector<std::string> words = path == "/search" ? Words(Param(request, "q")) : std::vector<std::string>{};
        // Without this check an empty search would match every item, as trending does on purpose.
        if (path == "/search" && words.empty()) {
            SendJson(response, {{"meta", Meta(400, "Bad Request")}}, 400);
            return;
        }
        std::vector<std::string> page;
        int total = 0;
        for (int i = 0; i < kCatalogueSize; ++i) {
            if (!Matches(i, words)) continue;
            // The offset counts matches, not catalogue indexes, and total keeps counting after the
            // page is full so that it can be reported as total_count. For "funny" the matches
            // begin 2, 12, 20, so in a catalogue reaching that far offset 1 and limit 2 give 12
            // and 20.
            if (total >= offset && static_cast<int>(page.size()) < limit) page.push_back(CatalogueId(sticker, i));
            ++total;
        }
        list(page, total, offset);
    } else if (path == "/translate") {
        const std::string term = Param(request, "s");
        // The hash ties a term to one item for the length of a run, and any term, even an empty
        // one, gets a result.
        const std::string id = CatalogueId(sticker, static_cast<int>(std::hash<std::string>{}(term) % kCatalogueSize));
        response.set_content("{\"data\":" + GifJson(id, sticker) + ",\"meta\":" + Meta(200, "OK").dump() + "}",
                             kJson);
    } else if (path == "/random") {
        const std::string tag = Param(request, "tag");
        // Steps through the catalogue in order instead of drawing at random, so successive calls
        // without a tag differ predictably.
        int index = m_RandomCounter++ % kCatalogueSize;
        // Moves on to the next item that carries the tag. The tag is one word here, neither split
        // nor lowered. Any ten consecutive indexes cover all ten first-word slots, so the search
        // is short.
        if (!tag.empty())
            while (!Matches(index, {tag})) index = (index + 1) % kCatalogueSize;
        response.set_content("{\"data\":" + RandomJson(CatalogueId(sticker, index)) + ",\"meta\":" +
                                 Meta(200, "OK").dump() + "}",
                             kJson);
    } else if (path.empty() && !sticker) {
        std::vector<std::string> found;
        // The added comma ends the last id, so the loop needs no special case after it. Unknown
        // and empty entries are left out without an error, and total_count is the number found.
        std::string ids = Param(request, "ids") + ",";
        for (std::size_t start = 0, comma; (comma = ids.find(',', start)) != std::string::npos; start = comma + 1) {
            const std::string id = ids.substr(start, comma - start);
            std::lock_guard lock(m_Mutex);
            if (CatalogueIndex(id) >= 0 || m_Uploaded.count(id)) found.push_back(id);
        }
        // Takes a single path segment as an id, such as "/Gf0023"; a further slash sends the
        // request to the 404 below.
        list(found, static_cast<int>(found.size()), 0);
    } else if (path.size() > 1 && path[0] == '/' && path.find('/', 1) == std::string::npos && !sticker) {
        const std::string id = path.substr(1);
        bool known;
        {
            // Guards m_Uploaded, which an upload may be changing, and is released before the reply
            // is built.
            std::lock_guard lock(m_Mutex);
            known = CatalogueIndex(id) >= 0 || m_Uploaded.count(id) > 0;
        }
        if (!known) {
            SendJson(response, {{"data", json::array()}, {"meta", Meta(404, "Not Found")}}, 404);
            return;
        }
        response.set_content("{\"data\":" + GifJson(id, false) + ",\"meta\":" + Meta(200, "OK").dump() + "}",
                             kJson);
    } else {
        SendJson(response, {{"meta", Meta(404, "Not Found")}}, 404);
    }
}

void FakeGifService::Upload(const httplib::Request& request, httplib::Response& response) {
    if (TakeFailure(response)) return;
    std::string key = Param(request, "api_key");
    // The key may come as a query parameter or as a field of the multipart form; the query wins if
    // both are there.
    if (key.empty() && request.has_file("api_key")) key = request.get_file_value("api_key").content;
    if (key != uploadKey) {
        SendJson(response, {{"meta", Meta(401, "Unauthorized")}}, 401);
        return;
    }
    if (request.method != "POST" || request.path != "/upload/v1/gifs" || !request.has_file("file")) {
        SendJson(response, {{"meta", Meta(400, "Bad Request")}}, 400);
        return;
    }
    const std::string bytes = request.get_file_value("file").content;
    // Both GIF signatures, GIF87a and GIF89a, begin with these four characters. Nothing after them
    // is checked.
    if (bytes.rfind("GIF8", 0) != 0) {
        SendJson(response, {{"meta", Meta(400, "Not a GIF")}}, 400);
        return;
    }
    char id[16];
    // The first upload becomes "Up0001". The "Up" prefix keeps it apart from the catalogue ids,
    // and the id in the reply then works for lookups and media requests.
    std::snprintf(id, sizeof id, "Up%04d", ++m_Uploads);
    {
        std::lock_guard lock(m_Mutex);
        m_Uploaded[id] = bytes;
    }
    SendJson(response, {{"data", {{"id", id}}}, {"meta", Meta(200, "OK")}});
}

// Returns the GIF bytes, or an empty string if the id or rendition is unknown. An upload comes
// first and is returned as it was sent, whatever rendition is asked for. The lock is held while a
// GIF is drawn, so two requests for the same one do not both draw it.
std::string FakeGifService::Media(const std::string& id, const std::string& rendition) {
    std::lock_guard lock(m_Mutex);
    if (auto uploaded = m_Uploaded.find(id); uploaded != m_Uploaded.end()) return uploaded->second;
    const Rendition* found = FindRendition(rendition);
    if (!found || CatalogueIndex(id) < 0) return {};
    // operator[] creates the entry, so it comes after the checks; otherwise each unknown name
    // would leave an empty one behind.
    std::string& cached = m_MediaCache[id + "/" + rendition];
    if (cached.empty()) cached = MakeGif(id, *found);
    return cached;
}

void FakeGifService::ServeMedia(const httplib::Request& request, httplib::Response& response) {
    const std::string rest = request.path.substr(7);  // after "/media/"
    const std::size_t slash = rest.find('/');
    // "Gf0023/200.gif" splits into the id and the file name. A path without a second part gives
    // empty bytes and so the same 404 as an unknown item.
    const std::string bytes = slash == std::string::npos ? std::string() : Media(rest.substr(0, slash), rest.substr(slash + 1));
    if (bytes.empty()) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    response.set_content(bytes, "image/gif");
}

// The readings are fixed and only the query is echoed, so a test can compare exact values. As in
// the GIF replies most numbers are sent as strings.
void FakeGifService::Weather(const httplib::Request& request, httplib::Response& response) {
    if (TakeFailure(response)) return;
    if (Param(request, "key") != weatherKey) {
        SendJson(response, {{"data", {{"error", {{{"msg", "API key is invalid"}}}}}}}, 403);
        return;
    }
    const std::string query = Param(request, "q");
    const json requestPart = json::array({{{"query", query}, {"type", "City"}}});
    const json desc = json::array({{{"value", "Sunny"}}});
    const json icon = json::array({{{"value", BaseUrl() + "/media/icon.png"}}});
    // Only the last path segment decides, so "/free/v1/weather.ashx" and the same name under
    // "/premium/v1/" give the same answer.
    const std::string endpoint = request.path.substr(request.path.rfind('/') + 1);
    json body;
    // Current and past weather share one body, which holds the current conditions and a single day
    // with a single hour.
    if (endpoint == "weather.ashx" || endpoint == "past-weather.ashx") {
        json current = {{"observation_time", "10:20 AM"}, {"localObsDateTime", "2020-05-01 12:20 PM"},
                        {"temp_C", "21"}, {"windspeedMiles", "6"}, {"windspeedKmph", "10"},
                        {"winddirDegree", "270"}, {"winddir16Point", "W"}, {"weatherCode", "113"},
                        {"weatherDesc", desc}, {"weatherIconUrl", icon}, {"precipMM", "0.1"},
                        {"humidity", "55"}, {"visibility", "10"}, {"pressure", "1015"}, {"cloudcover", "0"}};
        json hourly = {{"time", "1200"}, {"tempC", "22"}, {"tempF", "72"}, {"windspeedKmph", "11"},
                       {"weatherCode", "113"}, {"weatherDesc", desc}, {"weatherIconUrl", icon}, {"precipMM", "0.0"},
                       {"humidity", "50"}, {"chanceofrain", "10"}};
        // The day's temperatures appear under two pairs of names, maxtempC with mintempC and
        // tempMaxC with tempMinC, so a change to one pair belongs in the other too.
        json day = {{"date", "2020-05-01"}, {"maxtempC", "24"}, {"mintempC", "12"}, {"tempMaxC", "24"},
                    {"tempMinC", "12"}, {"weatherCode", "113"}, {"weatherDesc", desc},
                    {"astronomy", json::array({{{"sunrise", "06:01 AM"}, {"sunset", "08:30 PM"},
                                                {"moonrise", "11:02 AM"}, {"moonset", "01:15 AM"}}})},
                    {"hourly", json::array({hourly})}};
        body = {{"data", {{"current_condition", json::array({current})}, {"request", requestPart},
                          {"weather", json::array({day})}}}};
    } else if (endpoint == "marine.ashx") {
        json hourly = {{"time", "1200"}, {"tempC", "18"}, {"sigHeight_m", "1.2"}, {"swellDir", "200"},
                       {"swellHeight_m", "0.8"}, {"swellPeriod_secs", "9.5"}, {"waterTemp_C", "16"},
                       {"weatherIconUrl", icon}, {"weatherCode", "116"}};
        body = {{"data", {{"nearest_area", json::array({{{"distance_miles", "1.5"}, {"latitude", "50.1"}, {"longitude", "-1.2"}}})},
                          {"request", requestPart},
                          {"weather", json::array({{{"date", "2020-05-01"}, {"maxtempC", "19"}, {"mintempC", "11"},
                                                    {"hourly", json::array({hourly})}}})}}}};
    } else if (endpoint == "search.ashx") {
        json result = {{"areaName", json::array({{{"value", query}}})}, {"country", json::array({{{"value", "Nowhere"}}})},
                       {"region", json::array({{{"value", "Middle"}}})}, {"latitude", "50.100"},
                       {"longitude", "-1.200"}, {"population", "123456"},
                       {"weatherUrl", json::array({{{"value", BaseUrl() + "/weather/" + query}}})},
                       {"timezone", {{"offset", "1.0"}}}};
        // The search result sits under "search_api", unlike the other endpoints, which use "data".
        body = {{"search_api", {{"result", json::array({result})}}}};
    } else if (endpoint == "tz.ashx") {
        body = {{"data", {{"request", requestPart},
                          {"time_zone", json::array({{{"localtime", "2020-05-01 12:20"}, {"utcOffset", "1.0"}}})}}}};
    } else {
        SendJson(response, {{"data", {{"error", {{{"msg", "Unknown endpoint"}}}}}}}, 404);
        return;
    }
    SendJson(response, body);
}

void FakeGifService::Market(const httplib::Request& request, httplib::Response& response) {
    if (TakeFailure(response)) return;
    std::string convert = Param(request, "convert");
    // The currency becomes part of field names in lower case: "EUR" adds "price_eur".
    for (char& c : convert) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto ticker = [&](const std::string& id, const std::string& name, const std::string& symbol, int rank,
                            double price) {
        json one = {{"id", id}, {"name", name}, {"symbol", symbol}, {"rank", std::to_string(rank)},
                    {"price_usd", std::to_string(price)}, {"price_btc", "1.0"},
                    {"24h_volume_usd", "1000000.0"}, {"market_cap_usd", "5000000.0"},
                    {"available_supply", "100.0"}, {"total_supply", "200.0"}, {"max_supply", "300.0"},
                    {"percent_change_1h", "0.1"}, {"percent_change_24h", "-1.5"}, {"percent_change_7d", "3.2"},
                    {"last_updated", "1588328430"}};
        if (!convert.empty()) {
            // The converted price is 0.9 of the dollar price, so a test can tell the two apart.
            // The second coin costs 1000 / 2 = 500 and gives "500.000000" and "450.000000", as
            // std::to_string writes six decimals.
            one["price_" + convert] = std::to_string(price * 0.9);
            one["24h_volume_" + convert] = "900000.0";
            one["market_cap_" + convert] = "4500000.0";
        }
        return one;
    };
    const std::array<std::pair<const char*, const char*>, 4> coins = {
        {{"bitcoin", "Bitcoin"}, {"ethereum", "Ethereum"}, {"bitcoin-cash", "Bitcoin Cash"}, {"litecoin", "Litecoin"}}};
    if (request.path == "/v1/global/" || request.path == "/v1/global") {
        // The global figures are JSON numbers, while the ticker's are strings.
        json global = {{"total_market_cap_usd", 250000000000.0}, {"total_24h_volume_usd", 9000000000.0},
                       {"bitcoin_percentage_of_market_cap", 55.5}, {"active_currencies", 900},
                       {"active_assets", 600}, {"active_markets", 9000}, {"last_updated", 1588328430}};
        if (!convert.empty()) {
            global["total_market_cap_" + convert] = 225000000000.0;
            global["total_24h_volume_" + convert] = 8100000000.0;
        }
        SendJson(response, global);
        return;
    }
    // What remains after the prefix names one coin: "/v1/ticker/Bitcoin/" becomes "bitcoin", and a
    // bare "/v1/ticker/" becomes empty and asks for the list.
    std::string coin = request.path.substr(std::string("/v1/ticker").size());
    coin.erase(std::remove(coin.begin(), coin.end(), '/'), coin.end());
    for (char& c : coin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    json list = json::array();
    const int start = std::max(0, IntParam(request, "start", 0));
    const int limit = IntParam(request, "limit", 0);
    for (int i = 0; i < static_cast<int>(coins.size()); ++i) {
        if (!coin.empty() && coin != coins[static_cast<std::size_t>(i)].first) continue;
        // Paging applies only to the list, not to a named coin, and a limit of 0 means no limit.
        // Start 1 with limit 2 gives ethereum and bitcoin-cash, which keep their ranks 2 and 3.
        if (coin.empty() && (i < start || (limit > 0 && i >= start + limit))) continue;
        list.push_back(ticker(coins[static_cast<std::size_t>(i)].first, coins[static_cast<std::size_t>(i)].second,
                              std::string(coins[static_cast<std::size_t>(i)].first).substr(0, 3), i + 1, 1000.0 / (i + 1)));
    }
    // Reached by an unknown coin and also by a start of 4 or more, past the end of the list.
    if (list.empty()) {
        SendJson(response, {{"error", "id not found"}}, 404);
        return;
    }
    SendJson(response, list);
}

}  // namespace testservers

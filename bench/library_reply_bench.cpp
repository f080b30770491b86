// Binding a GIF-service search reply of 60 GIFs (every rendition described, as the service sends
// them) into Lumora's records, beside nlohmann-json parsing the same text alone. Binding includes
// the parse, so the ratio of the two is the cost of the records; the target is within 1.5x.
#include <benchmark/benchmark.h>

#include <string>

#include "library/giphy/GiphyReply.h"

namespace {

// Builds the reply as a JSON tree and returns its text, so both benchmarks start from the same
// bytes. Apart from the ids and the links made from them, the items are identical.
std::string SearchReply(int items) {
    // 22 renditions with ten string fields each make 220 fields per GIF, or 13200 in a reply of
    // 60.
    static const char* kRenditions[] = {
        "fixed_height_still", "original_still", "fixed_width", "fixed_height_small_still", "fixed_height_downsampled",
        "preview", "fixed_height_small", "downsized_still", "downsized", "downsized_large", "fixed_width_small_still",
        "preview_webp", "fixed_width_still", "fixed_width_small", "downsized_small", "fixed_width_downsampled",
        "downsized_medium", "original", "fixed_height", "looping", "original_mp4", "preview_gif"};
    // Made an array explicitly, so that zero items would still give [] and not null.
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < items; ++i) {
        // Ids run from Gf1000 to Gf1059 for 60 items: distinct and equally long.
        const std::string id = "Gf" + std::to_string(1000 + i);
        const std::string media = "https://media.example/media/" + id + "/";
        nlohmann::json images = nlohmann::json::object();
        for (const char* key : kRenditions)
            images[key] = {{"url", media + key + ".gif"}, {"width", "200"}, {"height", "150"}, {"size", "40960"},
                           {"mp4", media + key + ".mp4"}, {"mp4_size", "20480"}, {"webp", media + key + ".webp"},
                           {"webp_size", "10240"}, {"frames", "24"}, {"hash", "0123456789abcdef"}};
        // nlohmann-json turns a braced list into an object only if every element is a pair
        // starting with a string; one entry breaking that would turn the whole item into an array.
        // Sizes inside a rendition are quoted strings, while is_indexable is a JSON integer.
        data.push_back({{"type", "gif"}, {"id", id}, {"slug", "cat-funny-" + id},
                        {"url", "https://gifs.example/gifs/cat-funny-" + id}, {"bitly_gif_url", "https://s.example/" + id},
                        {"bitly_url", "https://s.example/" + id}, {"embed_url", "https://gifs.example/embed/" + id},
                        {"username", "someone"}, {"source", "https://source.example/post"}, {"rating", "g"},
                        {"content_url", ""}, {"source_tld", "source.example"},
                        {"source_post_url", "https://source.example/post"}, {"is_indexable", 1},
                        {"import_datetime", "2020-05-01 10:20:30"}, {"trending_datetime", "0000-00-00 00:00:00"},
                        {"images", images},
                        {"user", {{"avatar_url", "https://media.example/avatar.gif"}, {"banner_url", ""},
                                  {"profile_url", "https://gifs.example/someone"}, {"username", "someone"},
                                  {"display_name", "Some One"}, {"twitter", "@someone"}}}});
    }
    // The count follows items, while the total stays 950, so the reply reads as the first page of
    // a longer result.
    nlohmann::json reply = {{"data", data},
                            {"pagination", {{"total_count", 950}, {"count", items}, {"offset", 0}}},
                            {"meta", {{"status", 200}, {"msg", "OK"}, {"response_id", "abc"}}}};
    // Writes compact text with each object's keys in alphabetical order, since nlohmann::json
    // sorts them, not in the order written above.
    return reply.dump();
}

// The text is made on the first call and kept until the program ends, so the returned reference
// stays valid.
const std::string& Reply() {
    static const std::string reply = SearchReply(60);
    return reply;
}

void BM_ParseSearchReplyOnly(benchmark::State& state) {
    for (auto _ : state) {
        // The tree is also destroyed within the iteration, so freeing it counts towards the
        // baseline.
        nlohmann::json document = nlohmann::json::parse(Reply());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_ParseSearchReplyOnly)->Unit(benchmark::kMicrosecond);

void BM_BindSearchReply(benchmark::State& state) {
    for (auto _ : state) {
        auto reply = GiphyReply::Decode<GiphySearch::Response>(Reply());
        // The empty check comes first, so data is read only from a reply that decoded. The 60 must
        // match the count given to SearchReply.
        if (!reply || reply->data.size() != 60) state.SkipWithError("the reply did not bind");
        benchmark::DoNotOptimize(reply);
    }
    // Uses the same byte count as the parse benchmark, so the two throughputs compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_BindSearchReply)->Unit(benchmark::kMicrosecond);

}  // namespace

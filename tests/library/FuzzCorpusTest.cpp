/*
 * Each test pairs one corpus folder of the library with the fuzz reader for that kind of input, so
 * the stored inputs are replayed as ordinary tests.
 */
#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/LibraryInputs.h"

namespace {

TEST(LibraryFuzzCorpusTest, GiphyReplies) {
    corpus::Replay(corpus::Folder("library", "giphy_reply"), [](const corpus::Bytes& b) { fuzzinput::ReadGiphyReplies(b); });
}

TEST(LibraryFuzzCorpusTest, ShareInfo) {
    corpus::Replay(corpus::Folder("library", "share_info"), [](const corpus::Bytes& b) { fuzzinput::ReadShareInfo(b); });
}

TEST(LibraryFuzzCorpusTest, SampleReplies) {
    corpus::Replay(corpus::Folder("library", "sample_reply"), [](const corpus::Bytes& b) { fuzzinput::ReadSampleReplies(b); });
}

}  // namespace

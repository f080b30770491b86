/*
 * Covers loading a file's bytes from a web address or a local path, telling a file's type from its
 * head, and showing a frame record on two kinds of UI element. Each load is a routine: a test
 * starts it on a RoutineHost component and then runs frames through RunUntil until the callback
 * has filled an optional. Those optionals are captured by reference, so a load has to finish
 * before their scope ends. Local files go into the fixture's data folder, which a test creates
 * before it writes there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LoaderFixture.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "imaging/files/FileMimeAndExtension.h"
#include "imaging/files/FilePathName.h"
#include "imaging/player/TextureRastel.h"

namespace {

namespace fs = std::filesystem;

// Starts routines for a test.
class RoutineHost : public engine::Behaviour {};

using LoadFileTest = LoaderFixture;

TEST_F(LoadFileTest, LoadsAddressesAndLocalPathsAsBytes) {
    auto object = engine::New<engine::GameObject>("Host");
    auto* routines = object->AddComponent<RoutineHost>();
    // An optional tells a callback that has not run from one that ran with null, which is stored
    // as the text "none". A failed load therefore shows up as a wrong text and not as a wait that
    // ran out.
    std::optional<std::string> web;
    bool requestSeen = false;
    routines->StartRoutine(FilePathName::Instance().LoadFileUWR(
        server.Url("/text"),
        [&](const std::vector<std::uint8_t>* bytes) { web = bytes ? std::string(bytes->begin(), bytes->end()) : "none"; },
        [&](const platform::HttpRequest* request) { requestSeen = request != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return web.has_value(); }));
    EXPECT_EQ(*web, "no picture here");
    EXPECT_TRUE(requestSeen);

    fs::create_directories(m_Data);
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the load starts.
    std::ofstream(m_Data / "local.txt") << "local bytes";
    std::optional<std::string> local;
    routines->StartRoutine(FilePathName::Instance().LoadFileUWR(
        (m_Data / "local.txt").string(),
        [&](const std::vector<std::uint8_t>* bytes) { local = bytes ? std::string(bytes->begin(), bytes->end()) : "none"; },
        {}));
    ASSERT_TRUE(RunUntil([&] { return local.has_value(); }));
    EXPECT_EQ(*local, "local bytes");

    engine::LogCapture log;
    std::optional<bool> failed;
    routines->StartRoutine(FilePathName::Instance().LoadFileUWR(
        server.Url("/status/500"), [&](const std::vector<std::uint8_t>* bytes) { failed = bytes == nullptr; },
        [&](const platform::HttpRequest* request) { EXPECT_EQ(request, nullptr); }));
    ASSERT_TRUE(RunUntil([&] { return failed.has_value(); }));
    EXPECT_TRUE(*failed);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "File load error.\n"));
}

TEST_F(LoadFileTest, LocalNamesWithBlanksAndSignsLoadTheFileNamed) {
    auto object = engine::New<engine::GameObject>("Host");
    auto* routines = object->AddComponent<RoutineHost>();
    fs::create_directories(m_Data);
    // A second save in the same second carries " 2"; the others are signs an address gives a meaning.
    for (const std::string name : {"GIF_2024-03-05-14-07-09 2.gif", "a#b.gif", "q?x.gif", "p%41.gif"}) {
        // Each file holds its own name, so the bytes read back prove which file was opened. Taken
        // as an address, p%41.gif would become pA.gif, and a#b.gif and q?x.gif would end at their
        // sign.
        std::ofstream(m_Data / name) << name;
        std::optional<std::string> loaded;
        routines->StartRoutine(FilePathName::Instance().LoadFileUWR(
            (m_Data / name).string(),
            [&](const std::vector<std::uint8_t>* bytes) {
                loaded = bytes ? std::string(bytes->begin(), bytes->end()) : "none";
            },
            {}));
        ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); })) << name;
        EXPECT_EQ(*loaded, name);
    }
}

TEST_F(LoadFileTest, SniffsTheHeadOfAFileAndLogsItsBytes) {
    fs::create_directories(m_Data);
    // RIFF is shared by several formats; only the form type in bytes 8 to 11 tells an AVI from the
    // others, so the head needs all twelve bytes.
    std::ofstream(m_Data / "clip.avi", std::ios::binary) << "RIFFxxxxAVI ";
    // Two bytes are shorter than the GIF signature they begin, so the sniffer must not take them
    // for a GIF.
    std::ofstream(m_Data / "tiny", std::ios::binary) << "GI";
    FileMimeAndExtension sniffer;
    std::string mime, extension;
    sniffer.GetFileMimeAndExtension(m_Data / "clip.avi", mime, extension);
    EXPECT_EQ(mime, "video/x-msvideo");
    sniffer.GetFileMimeAndExtension(m_Data / "tiny", mime, extension);
    EXPECT_EQ(extension, ".unknown");
    sniffer.GetFileMimeAndExtension(m_Data / "missing", mime, extension);
    EXPECT_EQ(mime, "application/octet-stream");

    engine::LogCapture log;
    const std::vector<std::uint8_t> head = {71, 73, 70};
    sniffer._LogByteSequence(head, "a.gif");
    EXPECT_TRUE(log.Contains("a.gif - Log File ByteArray Sequence: 71, 73, 70"));
}

TEST_F(LoadFileTest, FrameRecordShowsOnEachKindOfElement) {
    auto object = engine::New<engine::GameObject>("Shows", std::make_unique<engine::RectTransform>());
    auto* image = object->AddComponent<engine::Image>();
    auto other = engine::New<engine::GameObject>("Raw", std::make_unique<engine::RectTransform>());
    auto* raw = other->AddComponent<engine::RawImage>();
    engine::Ref<engine::Texture2D> shared;

    engine::Ref<engine::Texture2D> picture = engine::New<engine::Texture2D>(3, 2);
    TextureRastel optimised(picture.Get(), 0.1f, true);
    // shared starts empty, so this first call has to fill it. Later calls show through the same
    // reference.
    optimised.SetDisplay(raw, shared);
    ASSERT_TRUE(shared);
    EXPECT_EQ(raw->texture(), shared.Get());
    optimised.SetDisplay(image, shared);
    EXPECT_EQ(image->sprite()->texture(), shared.Get());

    engine::Ref<engine::Texture2D> own = engine::New<engine::Texture2D>(2, 2);
    TextureRastel normal(own.Get(), 0.1f, false);
    // With false as the third argument the record's own texture takes the place of the one in
    // shared, which the previous record had put there.
    normal.SetDisplay(raw, shared);
    EXPECT_EQ(shared.Get(), own.Get());
    EXPECT_EQ(raw->texture(), own.Get());
    normal.SetDisplay(image, shared);
    EXPECT_EQ(image->sprite(), normal.GetSprite());
}

}  // namespace

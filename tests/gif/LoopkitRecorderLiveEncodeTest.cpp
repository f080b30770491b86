#include "gif/LoopkitRecorderLiveEncode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ConverterFixture.h"
#include "GifWriterTestUtil.h"
#include "RecorderScene.h"
#include "engine/Debug.h"
#include "gif/EncodePlayMode.h"
#include "gif/LoopkitRecorder.h"
#include "imaging/texture/ImageRotate.h"

namespace {

using engine::Ref;
using engine::RenderTexture;
using Rotation = ImageRotator::Rotation;

// Recordings on the test scene whose captures are encoded while recording; every file is compared
// byte for byte with the one the frames read back afterwards make.
class LoopkitRecorderLiveEncodeTest : public ConverterFixture {
protected:
    // The file reading the textures back at save makes: each one's middle width x height, turned,
    // encoded in play order with settings. opaque: read as the recorder reads, without alpha.
    giftest::Bytes Reference(const std::vector<Ref<RenderTexture>>& textures, int width, int height, Rotation rotation,
                             EncodePlayMode mode, const GifEncodeSettings& settings, bool opaque = true) {
        std::vector<Frame> pictures;
        for (const auto& texture : textures) {
            std::vector<engine::Color32> rect(static_cast<std::size_t>(width) * height);
            const int x = (texture->width() - width) / 2, y = (texture->height() - height) / 2;
            for (int row = 0; row < height; ++row)
                std::memcpy(&rect[static_cast<std::size_t>(row) * width], &texture->Row(y + row)[x],
                            sizeof(engine::Color32) * width);
            if (opaque)
                for (auto& pixel : rect) pixel.a = 255;
            const bool quarter = rotation == Rotation::Left || rotation == Rotation::Right;
            pictures.push_back({quarter ? height : width, quarter ? width : height,
                                Rastel::ImageRotate::Turn(rect, width, height, rotation)});
        }
        std::vector<Frame> ordered;
        for (const int i : PlayOrder(static_cast<int>(pictures.size()), mode))
            ordered.push_back(pictures[static_cast<std::size_t>(i)]);
        const std::filesystem::path path = m_Folder / "reference.gif";
        GifEncodeJob job("Reference");
        job.StartEncode(std::move(ordered), path.string(), settings);
        job.Wait();
        job.Poll({}, {});
        return Read(path);
    }

    static GifEncodeSettings Settings(int quality, float delay, bool autoTransparent = false) {
        GifEncodeSettings settings;
        settings.quality = quality;
        settings.frameDelay_Override = delay;
        settings.m_AutoTransparent = autoTransparent;
        return settings;
    }

    // Records 30 captures into a buffer of 6 (30 fps on the 60 Hz clock), so the buffer rolls over.
    // The test clock runs far faster than real time: each capture's encoded picture, made with quality and
    // turn, is awaited, so the encoding never falls so far behind that captures are left out.
    void RecordOverflowing(LoopkitRecorder& recorder, int quality, Rotation rotation) {
        const auto [width, height] = recorder.recorderCom->CropSize();
        const auto look = [&](const RenderTexture& texture) {
            return LoopkitRecorderLiveEncode::Look::Of((texture.width() - width) / 2, (texture.height() - height) / 2,
                                                       width, height, rotation, Settings(quality, 1.0f / 30));
        };
        recorder.Record();
        for (int frame = 0; frame < 60; ++frame) {
            host.RunFrames(1);
            if (RenderTexture* newest = recorder.GetTexture())
                if (auto encoded = LoopkitRecorderLiveEncode::Find(newest, look(*newest))) encoded->Wait();
        }
        recorder.Stop();
        ASSERT_EQ(recorder.Frames().size(), 6u);
        for (const auto& frame : recorder.Frames())
            EXPECT_TRUE(LoopkitRecorderLiveEncode::Find(frame.Get(), look(*frame))) << "each capture has its encoded";
    }

    std::string SaveAndWait(LoopkitRecorder& recorder, const std::string& name) {
        std::string saved;
        const int id = recorder.OnFileSaved.Add([&](int, const std::string& path) { saved = path; });
        recorder.Save(name);
        EXPECT_TRUE(RunUntil([&] { return !saved.empty(); }));
        recorder.OnFileSaved.Remove(id);
        return saved;
    }
};

// The recorder's own save: with the settings of the recording the encoded pictures are joined (all but the
// file's first frame); any setting changed after recording takes the read-back; the bytes are the
// same either way, in every play order, turned or not, cropped to a ratio or not.
TEST_F(LoopkitRecorderLiveEncodeTest, TheRecordersSaveIsTheFileOfItsFramesReadBack) {
    enum class Change { None, Rotation, Quality, Delay, Transparency };
    struct Case {
        EncodePlayMode mode;
        Rotation rotation;
        bool square;
        Change change;
    };
    const Case cases[] = {
        {EncodePlayMode::Normal, Rotation::None, false, Change::None},
        {EncodePlayMode::Reverse, Rotation::Right, true, Change::None},
        {EncodePlayMode::PingPong, Rotation::HalfCircle, false, Change::None},
        {EncodePlayMode::Normal, Rotation::Left, true, Change::None},
        {EncodePlayMode::Normal, Rotation::None, false, Change::Rotation},
        {EncodePlayMode::PingPong, Rotation::Right, true, Change::Quality},
        {EncodePlayMode::Reverse, Rotation::None, false, Change::Delay},
        {EncodePlayMode::Normal, Rotation::None, true, Change::Transparency},
    };
    giftest::RecorderScene scene(90, 160);
    host.RunFrames(1);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        LoopkitRecorder recorder(scene.camera.Get());
        if (c.square) recorder.Setup({1, 1}, 24, 0, 30, 0.2f, 0, 10);
        else recorder.Setup(false, 24, 40, 30, 0.2f, 0, 10);
        recorder.SetGifRotation(c.rotation);
        recorder.recorderCom->m_EncodePlayMode = c.mode;
        RecordOverflowing(recorder, 10, c.rotation);
        Rotation rotation = c.rotation;
        GifEncodeSettings settings = Settings(10, 1.0f / 30);
        switch (c.change) {
            case Change::None: break;
            case Change::Rotation: recorder.SetGifRotation(rotation = Rotation::Right); break;
            case Change::Quality: recorder.recorderCom->SetOverrideQuality(settings.quality = 30); break;
            case Change::Delay: recorder.SetOverrideFrameDelay(settings.frameDelay_Override = 0.1f); break;
            case Change::Transparency:
                recorder.SetTransparent(true);
                settings.m_AutoTransparent = true;
                break;
        }
        engine::LogCapture log;
        const std::string path = SaveAndWait(recorder, "live" + std::to_string(n++));
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(log.Contains("] 5 of 6 pictures were encoded while recording"), c.change == Change::None);
        EXPECT_EQ(Read(path), Reference(recorder.Frames(), recorder.Width(), recorder.Height(), rotation, c.mode, settings));
        recorder.Clear();
        host.RunFrames(1);  // the component goes at the end of the frame
    }
}

// The hub's path: a converter handed the recorder's textures joins their encoded pictures when it crops,
// turns and encodes as the recorder did, and the recorder cleared at the first frame (as the panel
// does) leaves the file whole; a converter that crops otherwise reads the textures back.
TEST_F(LoopkitRecorderLiveEncodeTest, AConverterOfTheRecordersTexturesWritesTheSameFile) {
    struct Case {
        EncodePlayMode mode;
        Rotation rotation;
        int height;
        bool reused;
    };
    const Case cases[] = {{EncodePlayMode::Normal, Rotation::Right, 24, true},
                          {EncodePlayMode::Reverse, Rotation::None, 24, true},
                          {EncodePlayMode::PingPong, Rotation::Left, 24, true},
                          {EncodePlayMode::Normal, Rotation::None, 20, false}};
    giftest::RecorderScene scene(90, 160);
    host.RunFrames(1);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        const std::string name = "hub" + std::to_string(n++);
        LoopkitRecorder recorder(scene.camera.Get());
        recorder.Setup({1, 1}, 24, 0, 30, 0.2f, 0, 15);
        recorder.SetGifRotation(c.rotation);
        RecordOverflowing(recorder, 15, c.rotation);
        const std::vector<Ref<RenderTexture>> textures = recorder.Frames();

        engine::Ref<LoopkitTexturesToGIF> converter = LoopkitTexturesToGIF::Create(name);
        converter->m_EncodePlayMode = c.mode;
        converter->m_Rotation = c.rotation;
        converter->SetFileName(name);
        const giftest::Bytes expected =
            Reference(textures, 24, c.height, c.rotation, c.mode, Settings(15, 1.0f / 30), false);
        converter->SetOnSaveFirstFrame([&](const std::vector<engine::Color32>&, int, int) { recorder.Clear(); });
        std::string saved;
        engine::LogCapture log;
        converter->Save(
            textures, 24, c.height, 1.0f / 30, 0, 15, [&](int, const std::string& path) { saved = path; }, {},
            LoopkitTexturesToGIF::ResolutionHandle::ResizeKeepRatio, true, true, true);
        ASSERT_TRUE(RunUntil([&] { return !saved.empty(); }));
        EXPECT_EQ(log.Contains("] 5 of 6 pictures were encoded while recording"), c.reused);
        EXPECT_EQ(Read(saved), expected);
        EXPECT_FALSE(recorder.recorderCom);
    }
}

// Captures still encoding when the recorder is flushed, cleared or destroyed with its camera leave
// everything sound; two recorders saving over each other each get the file of their own frames.
TEST_F(LoopkitRecorderLiveEncodeTest, FlushesWhileEncodingAndOverlappingRecordingsStaySound) {
    giftest::RecorderScene scene(90, 160);
    host.RunFrames(1);
    {
        LoopkitRecorder recorder(scene.camera.Get());
        recorder.Setup(false, 90, 160, 30, 1, 0, 10);
        recorder.Record();
        host.RunFrames(6);
        recorder.FlushMemory();
        EXPECT_TRUE(recorder.Frames().empty());
        recorder.Record();
        host.RunFrames(6);
        recorder.Clear();
        host.RunFrames(2);
    }
    {
        engine::Ref<engine::GameObject> object = engine::New<engine::GameObject>("Doomed Camera");
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        LoopkitRecorder recorder(camera);
        recorder.Setup(false, 90, 160, 30, 1, 0, 10);
        recorder.Record();
        host.RunFrames(6);
        engine::Object::DestroyImmediate(object.Get());
        host.RunFrames(2);
        EXPECT_EQ(recorder.State(), LoopkitRecorder::RecorderState::Stopped);
    }

    engine::Ref<engine::GameObject> secondObject = engine::New<engine::GameObject>("Second Camera");
    engine::Camera* second = secondObject->AddComponent<engine::Camera>();
    second->backgroundColor(engine::Color::blue());
    LoopkitRecorder first(scene.camera.Get()), other(second);
    first.Setup(false, 24, 40, 30, 0.2f, 0, 10);
    other.Setup(false, 24, 40, 30, 0.2f, 0, 10);
    first.Record();
    other.Record();
    host.RunFrames(20);
    first.Stop();
    std::string firstSaved, otherSaved;
    first.OnFileSaved.Add([&](int, const std::string& path) { firstSaved = path; });
    other.OnFileSaved.Add([&](int, const std::string& path) { otherSaved = path; });
    first.Save("first");
    host.RunFrames(3);
    other.Stop();
    other.Save("other");
    ASSERT_TRUE(RunUntil([&] { return !firstSaved.empty() && !otherSaved.empty(); }));
    EXPECT_NE(firstSaved, otherSaved);
    const GifEncodeSettings settings = Settings(10, 1.0f / 30);
    EXPECT_EQ(Read(firstSaved), Reference(first.Frames(), 24, 40, Rotation::None, EncodePlayMode::Normal, settings));
    EXPECT_EQ(Read(otherSaved), Reference(other.Frames(), 24, 40, Rotation::None, EncodePlayMode::Normal, settings));
    EXPECT_NE(Read(firstSaved), Read(otherSaved));
    first.Clear();
    other.Clear();
    engine::Object::DestroyImmediate(secondObject.Get());
}

// A texture captured again is encoded into the encoded picture and the stream of an earlier capture
// only once nothing else holds them: what a save took (the picture, or only its bytes) stays what it
// was while the recording goes on.
TEST_F(LoopkitRecorderLiveEncodeTest, EncodedPicturesAreReusedOnlyOnceNoSaveHoldsThem) {
    constexpr int w = 24, h = 40;
    const Ref<RenderTexture> texture = engine::New<RenderTexture>(w, h, 24);
    texture->Create();
    const auto look = LoopkitRecorderLiveEncode::Look::Of(0, 0, w, h, Rotation::None, Settings(10, 1.0f / 30));
    const auto expected = [&](std::uint32_t seed) {
        return *giftest::EncodedBlocks(giftest::NoiseFrame(w, h, seed), look.settings);
    };
    LoopkitRecorderLiveEncode live;
    // Captures the texture drawn with noise of seed; returns its encoded picture once encoded and let
    // go by the encode thread (held by the recorder and the caller alone).
    const auto capture = [&](std::uint32_t seed) {
        const Frame noise = giftest::NoiseFrame(w, h, seed);
        std::copy(noise.Data.begin(), noise.Data.end(), texture->Pixels().begin());
        texture->MarkChanged();
        live.Capture(texture.Get(), look);
        std::shared_ptr<GifEncodedPicture> encoded = LoopkitRecorderLiveEncode::Find(texture.Get(), look);
        EXPECT_TRUE(encoded);
        if (!encoded) return encoded;
        EXPECT_TRUE(encoded->Wait());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (encoded.use_count() > 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return encoded;
    };

    std::shared_ptr<GifEncodedPicture> first = capture(1);
    ASSERT_TRUE(first);
    const GifEncodedPicture* firstPiece = first.get();
    std::shared_ptr<const GifEncodedPicture::Stream> firstBlocks = first->Wait();
    ASSERT_EQ(*firstBlocks, expected(1));

    // Held as a save holds it: the next capture gets one of its own.
    std::shared_ptr<GifEncodedPicture> second = capture(2);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), firstPiece);
    EXPECT_EQ(*second->Wait(), expected(2));
    EXPECT_EQ(*first->Wait(), expected(1));

    // Only its bytes held, as a save writing them holds them: the picture is reused, its bytes are not.
    first.reset();
    std::shared_ptr<GifEncodedPicture> third = capture(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third.get(), firstPiece);
    EXPECT_NE(third->Wait(), firstBlocks);
    EXPECT_EQ(*third->Wait(), expected(3));
    EXPECT_EQ(*firstBlocks, expected(1));

    // Held by nothing: a picture and its bytes are both encoded into again.
    const std::vector<const GifEncodedPicture*> pieces = {second.get(), third.get()};
    const std::vector<const GifEncodedPicture::Stream*> streams = {second->Wait().get(), third->Wait().get()};
    second.reset();
    third.reset();
    firstBlocks.reset();
    const std::shared_ptr<GifEncodedPicture> fourth = capture(4);
    ASSERT_TRUE(fourth);
    EXPECT_NE(std::find(pieces.begin(), pieces.end(), fourth.get()), pieces.end());
    EXPECT_NE(std::find(streams.begin(), streams.end(), fourth->Wait().get()), streams.end());
    EXPECT_EQ(*fourth->Wait(), expected(4));
    live.DropAll();
}

}  // namespace

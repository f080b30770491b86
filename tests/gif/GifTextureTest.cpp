/*
 * Checks when a GifTexture creates its texture and sprite, when it lets go of its colour array,
 * and what disappears when it is released. A frame starts from colours or from an existing
 * texture. Frames made from colours build their texture on request, and m_LockColorData together
 * with the memory-optimised flag decides whether the colours stay afterwards. The fixture binds
 * the test's thread as the main thread and empties the destroy queue after each test.
 */
#include "gif/GifTexture.h"

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/render/TextureBinding.h"

using engine::Color32;

namespace {

class GifTextureTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThread::Bind(); }
    // Destroy only queues an object, so whatever a test leaves in the queue is cleared before the
    // next one starts.
    void TearDown() override { engine::Object::ProcessDestroyQueue(); }

    static std::shared_ptr<GifTexture> Frame2x1(bool optimized) {
        // The second pixel has alpha 0, which makes this frame see-through, and the single row
        // keeps row order out of the tests.
        auto colors = std::make_shared<const GifTexture::Colors>(GifTexture::Colors{{1, 2, 3, 255}, {4, 5, 6, 0}});
        return std::make_shared<GifTexture>(colors, 2, 1, 0.1f, engine::FilterMode::Point,
                                            engine::TextureWrapMode::Clamp, optimized);
    }
};

}  // namespace

TEST_F(GifTextureTest, TextureIsMadeOnceAndThenTheColoursGoOnceUnlocked) {
    auto frame = Frame2x1(false);
    const auto texture = frame->GetTexture2D();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->Pixels()[1], Color32(4, 5, 6, 0));
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(frame->GetTexture2D(), texture);
    // Made while the decode still held the lock: the colours stay until a sprite is asked for.
    EXPECT_NE(frame->GetColors(), nullptr);
    // Unlocking alone drops nothing; the next request does. GetSprite reuses the texture made
    // earlier, so the colours are no longer needed.
    frame->m_LockColorData = false;
    const auto sprite = frame->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture.Get());
    EXPECT_EQ(frame->GetColors(), nullptr);
    EXPECT_EQ(frame->GetTexture2D(), texture);

    // With the lock off from the start, the first texture request is enough to drop the colours.
    auto unlocked = Frame2x1(false);
    unlocked->m_LockColorData = false;
    unlocked->GetTexture2D();
    EXPECT_EQ(unlocked->GetColors(), nullptr);
}

TEST_F(GifTextureTest, MemoryOptimisedFramesShareOneTextureAndKeepTheirColours) {
    auto a = Frame2x1(true);
    auto b = std::make_shared<GifTexture>(
        std::make_shared<const GifTexture::Colors>(GifTexture::Colors{{9, 9, 9, 255}, {8, 8, 8, 255}}), 2, 1, 0.1f,
        engine::FilterMode::Bilinear, engine::TextureWrapMode::Repeat, true);
    a->m_LockColorData = b->m_LockColorData = false;
    // Empty on purpose: the first call creates the texture in it and the second one overwrites its
    // pixels.
    engine::Ref<engine::Texture2D> shared;
    const auto spriteA = a->GetSprite_OptimizeMemoryUsage(shared);
    ASSERT_TRUE(shared);
    const auto first = shared;
    const auto spriteB = b->GetSprite_OptimizeMemoryUsage(shared);
    EXPECT_EQ(shared, first);
    // Both sprites point at the one texture, so the sprite of a now displays b's colours.
    EXPECT_EQ(spriteA->texture(), spriteB->texture());
    EXPECT_EQ(shared->Pixels()[0], Color32(9, 9, 9, 255));
    // The shared texture also takes over the settings of the frame written last: a was made with
    // Clamp, b with Repeat.
    EXPECT_EQ(shared->wrapMode(), engine::TextureWrapMode::Repeat);
    // The colours must outlive the write, because another frame may overwrite the shared texture
    // before this one is due again.
    EXPECT_NE(a->GetColors(), nullptr);
    // Its own texture on request, still keeping the colours.
    const auto own = a->GetTexture2D();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetTexture2D(), own);
    EXPECT_NE(a->GetColors(), nullptr);
    engine::Object::Destroy(shared.Get());
}

TEST_F(GifTextureTest, ReleaseOnTheMainThreadDestroysWhatTheFrameMade) {
    auto frame = Frame2x1(false);
    const auto texture = frame->GetTexture2D();
    const auto sprite = frame->GetSprite();
    frame->Release();
    // Release leaves the objects in the destroy queue; the two references turn empty once it has
    // been processed.
    engine::Object::ProcessDestroyQueue();
    EXPECT_FALSE(texture);
    EXPECT_FALSE(sprite);
    EXPECT_EQ(frame->GetColors(), nullptr);
    // With the colours gone there is nothing to build a new texture from, so the request gives an
    // empty reference.
    EXPECT_FALSE(frame->GetTexture2D());
}

TEST_F(GifTextureTest, RecordedTexturesAreTakenOrCopied) {
    auto texture = engine::New<engine::Texture2D>(2, 2);
    texture->SetPixels32(std::vector<Color32>(4, Color32{7, 7, 7, 255}));
    // With false the frame adopts the given texture itself and hands out that same object.
    GifTexture kept(texture.Get(), 0.2f, false);
    EXPECT_EQ(kept.GetTexture2D(), texture);
    EXPECT_EQ(kept.m_Width, 2);

    auto other = engine::New<engine::Texture2D>(2, 2);
    other->SetPixels32(std::vector<Color32>(4, Color32{5, 5, 5, 255}));
    GifTexture copied(other.Get(), 0.2f, true);
    // With true the frame has copied the pixels and given up the source, which goes when the queue
    // is processed.
    engine::Object::ProcessDestroyQueue();
    EXPECT_FALSE(other);
    ASSERT_NE(copied.GetColors(), nullptr);
    EXPECT_EQ((*copied.GetColors())[3], Color32(5, 5, 5, 255));
    engine::Object::Destroy(texture.Get());
}

TEST_F(GifTextureTest, OnlyOpaqueFramesDeclareTheSharedDisplayTextureOpaque) {
    auto seeThrough = Frame2x1(true);
    auto solid = std::make_shared<GifTexture>(
        std::make_shared<const GifTexture::Colors>(GifTexture::Colors{{9, 9, 9, 255}, {8, 8, 8, 255}}), 2, 1, 0.1f,
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp, true);
    EXPECT_FALSE(seeThrough->opaque());
    EXPECT_TRUE(solid->opaque());
    engine::Ref<engine::Texture2D> shown;
    solid->SetColorsToTexture2D(shown);
    EXPECT_TRUE(shown->KnownOpaque());
    // An opaque texture needs no premultiplying, so the binding points straight at its own pixels;
    // comparing addresses proves that no copy was made.
    EXPECT_EQ(engine::BindTexture(shown.Get()).pixels, shown->Pixels().data());
    // The see-through frame in the same texture is read premultiplied: its clear pixel shows nothing.
    seeThrough->SetColorsToTexture2D(shown);
    EXPECT_FALSE(shown->KnownOpaque());
    // Premultiplying (4, 5, 6) by alpha 0 gives all zeros.
    EXPECT_EQ(engine::BindTexture(shown.Get()).pixels[1], Color32(0, 0, 0, 0));
    solid->SetColorsToTexture2D(shown);
    EXPECT_TRUE(shown->KnownOpaque());
    // Going back to an opaque frame must also discard the premultiplied pixels, or this one would
    // still read as zeros.
    EXPECT_EQ(engine::BindTexture(shown.Get()).pixels[1], Color32(8, 8, 8, 255));
}

/*
 * Checks how a picture's size is fitted to a box and what happens to the textures shown before.
 * _CalculateSize turns a picture size into a display size by the bounding rule, and SetImage and
 * SetRawImage apply such a size to the element and put the texture on it. With auto clear on, the
 * handler treats a shown texture as its own and destroys it when another replaces it, so the tests
 * hold references that turn false when their object goes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "ui/DImageDisplayHandler.h"

namespace {

using namespace engine;
using Rule = DImageDisplayHandler::BoundingType;

class DImageDisplayHandlerTest : public ::testing::Test {
protected:
    DImageDisplayHandler* Handler() { return New<GameObject>("Handler")->AddComponent<DImageDisplayHandler>(); }
    template <class T>
    T* Element() {
        // The RectTransform is handed over at creation because the handler writes its result to
        // the element's sizeDelta.
        return New<GameObject>("Element", std::make_unique<RectTransform>())->AddComponent<T>();
    }
    // Runs the frame that the tests let pass before they look whether a texture is gone.
    TestHost host;
};

TEST_F(DImageDisplayHandlerTest, SizesFitCoverAndTurnAsTheRuleSays) {
    struct Case {
        Rule rule;
        bool turned;
        Vector2 box, picture, expected;
    };
    // Fitting 1024 x 512 into 512 x 512 scales the width to 512 and the height to 256. For 512 x
    // 1024 that would give a height of 1024, so the height decides instead: 256 x 512. When
    // turned, the picture's height lies along the box's width: under the Width rule 1000 x 500
    // becomes 800 x 400, its height filling the 400. FillAll covers the box, so a square picture
    // takes the longer side, 800.
    const Case cases[] = {
        {Rule::WidthAndHeight, false, {512, 512}, {1024, 512}, {512, 256}},
        {Rule::WidthAndHeight, false, {512, 512}, {512, 1024}, {256, 512}},
        {Rule::WidthAndHeight, true, {512, 512}, {1024, 512}, {512, 256}},
        {Rule::WidthAndHeight, false, {512, 256}, {1024, 512}, {512, 256}},  // exactly BH stays
        {Rule::Width, false, {400, 800}, {1000, 500}, {400, 200}},
        {Rule::Width, true, {400, 800}, {1000, 500}, {800, 400}},
        {Rule::Height, false, {400, 800}, {1000, 500}, {1600, 800}},
        {Rule::Height, true, {400, 800}, {1000, 500}, {800, 400}},
        {Rule::FillAll, false, {400, 800}, {1000, 1000}, {800, 800}},
        {Rule::FillAll, true, {400, 800}, {1000, 1000}, {800, 800}},
        {Rule::SetNativeSize, false, {400, 800}, {123, 45}, {123, 45}},
    };
    DImageDisplayHandler* handler = Handler();
    for (const Case& c : cases) {
        handler->m_BoundingType = c.rule;
        handler->m_Rotated_90 = c.turned;
        handler->m_Size = c.box;
        EXPECT_EQ(handler->_CalculateSize(c.picture.x, c.picture.y), c.expected)
            << static_cast<int>(c.rule) << (c.turned ? " turned" : "");
    }
    // The box now comes from another element's rect. The last case left m_Size at 400 x 800, which
    // would give a width of 400, so the 300 x 100 below proves that the rect is used.
    handler->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::RectTransform;
    handler->m_BoundingType = Rule::WidthAndHeight;
    handler->m_Rotated_90 = false;
    RectTransform* box = static_cast<RectTransform*>(New<GameObject>("Box", std::make_unique<RectTransform>())->transform());
    box->sizeDelta({300, 300});
    handler->m_RectTransform = box;
    EXPECT_EQ(handler->_CalculateSize(600, 200), (Vector2{300, 100}));
}

TEST_F(DImageDisplayHandlerTest, ShowingAgainDestroysThePreviousTextureOnlyWithAutoClear) {
    DImageDisplayHandler* handler = Handler();
    handler->m_BoundingType = Rule::WidthAndHeight;
    // The factor goes into the element's local scale and leaves sizeDelta alone. No box size is
    // set, and the sizes below follow from a default box of 512 x 512.
    handler->m_ScaleFactor = 0.5f;
    Image* image = Element<Image>();
    Ref<Texture2D> first = New<Texture2D>(1024, 512);
    Ref<Texture2D> second = New<Texture2D>(512, 1024);
    handler->SetImage(image, first.Get());
    // Held apart from its texture to show that replacing the picture destroys the texture only.
    Ref<Sprite> firstSprite = image->sprite();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{512, 256}));
    EXPECT_EQ(image->transform()->localScale(), (Vector3{0.5f, 0.5f, 1}));
    handler->SetImage(image, second.Get());
    host.RunFrames(1);
    EXPECT_FALSE(first) << "the first picture's texture went";
    EXPECT_TRUE(firstSprite) << "its sprite is left";
    EXPECT_EQ(image->sprite()->texture(), second.Get());
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{256, 512}));

    handler->m_AutoClearTexture = false;
    RawImage* raw = Element<RawImage>();
    Ref<Texture2D> kept = New<Texture2D>(100, 50);
    handler->SetRawImage(raw, kept.Get());
    handler->SetRawImage(raw, second.Get());
    host.RunFrames(1);
    EXPECT_TRUE(kept);
    handler->m_AutoClearTexture = true;
    // Destroys the texture on show without regard to other users: the Image above still has a
    // sprite made from this same one.
    handler->Clear(raw);
    host.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(raw->texture(), nullptr);
    handler->Clear(raw);  // nothing shown: nothing happens
    // The cast picks the overload, since a bare null pointer would fit both element types.
    handler->Clear(static_cast<Image*>(nullptr));
}

TEST_F(DImageDisplayHandlerTest, SizingOnlyCallsKeepTheContentAndNativeSizeUsesThePicture) {
    DImageDisplayHandler* handler = Handler();
    RawImage* raw = Element<RawImage>();
    // No rule is set on this handler, so the checks up to the change of rule show the default,
    // native size.
    Ref<Texture2D> texture = New<Texture2D>(64, 32);
    handler->SetRawImage(raw, texture.Get());
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), (Vector2{64, 32})) << "native size";
    handler->SetRawImage(raw, 300.0f, 100.0f);
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), (Vector2{300, 100})) << "given as they are for native size";
    handler->m_BoundingType = Rule::Width;
    handler->SetRawImage(raw, 300.0f, 100.0f);
    // The width is scaled to 512 and the height follows: 100 * 512 / 300 = 170.67.
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), (Vector2{512, 512.0f / 3}));
    EXPECT_EQ(raw->texture(), texture.Get());
}

}  // namespace

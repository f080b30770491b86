/*
 * Places colliders where the answers can be worked out by hand, then queries them by point in 2D
 * and by camera ray in 3D. Each test declares its TestHost first, so the host is destroyed after
 * the test's other locals.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics.h"
#include "engine/render/Physics2D.h"

namespace {

using namespace engine;

TEST(PhysicsTest, PointQueriesFollowShapeTurnScaleAndLayer) {
    TestHost host;
    auto boxObject = New<GameObject>("Box");
    // The depth of 5 must not matter, since the point queries below give only x and y.
    boxObject->transform()->position({10, 0, 5});
    boxObject->transform()->localEulerAngles({0, 0, 45});
    BoxCollider2D* box = boxObject->AddComponent<BoxCollider2D>();
    box->size({2, 2});
    auto circleObject = New<GameObject>("Circle");
    circleObject->transform()->localScale({2, 2, 1});
    circleObject->AddComponent<CircleCollider2D>()->radius(1);
    auto polygonObject = New<GameObject>("Triangle");
    polygonObject->layer(3);
    polygonObject->AddComponent<PolygonCollider2D>()->points({{20, 0}, {30, 0}, {20, 10}});

    // Half the side is 1, but turned by 45 degrees the corners lie about 1.41 from the centre, so
    // 1.3 above it is inside.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1.3f}), box) << "a turned box reaches further along its diagonals";
    // Offsets of 0.9 and 0.9 would be inside an unturned box; here they sum to 1.8, beyond the
    // 1.41 limit.
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), circleObject->GetComponent<Collider2D>()) << "scaled by 2";
    EXPECT_EQ(Physics2D::OverlapPoint({22, 2}), polygonObject->GetComponent<Collider2D>());
    // The mask has every bit set except bit 3, the triangle's layer.
    EXPECT_EQ(Physics2D::OverlapPoint({22, 2}, ~(1 << 3)), nullptr) << "its layer is masked out";
    // Inside the triangle's bounding rectangle but past its slanted edge, where x + y is 30; this
    // point gives 36.
    EXPECT_EQ(Physics2D::OverlapPoint({28, 8}), nullptr);
    box->enabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
}

TEST(PhysicsTest, RaysFromACameraHitTheNearestBox) {
    TestHost host;
    auto cameraObject = New<GameObject>("Camera");
    cameraObject->transform()->position({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->targetTexture(New<RenderTexture>(100, 100, 0).Get());
    auto near = New<GameObject>("Near");
    near->transform()->position({0, 0, 0});
    near->AddComponent<BoxCollider>();
    auto far = New<GameObject>("Far");
    far->transform()->position({0, 0, 5});
    far->transform()->localScale({4, 4, 1});
    far->AddComponent<BoxCollider>();

    RaycastHit hit;
    // ASSERT ends the test on a miss, so the checks below never read a hit that was not found.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({50, 50, 0}), hit));
    EXPECT_EQ(hit.transform(), near->transform());
    // The near box's front face is at z -0.5, and the camera at z -10, which leaves 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    // 10 units across 100 pixels: pixel 65 is 1.5 units right, past the small box, on the big one.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({65, 50, 0}), hit));
    EXPECT_EQ(hit.transform(), far->transform());
    EXPECT_EQ(Physics::RaycastAll(camera->ScreenPointToRay({50, 50, 0})).size(), 2u);
    // A limit of 5 ends the ray before the first face at 9.5.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({50, 50, 0}), hit, 5));
    // Pixel 99 is 4.9 units right and up, while the big box reaches only 2.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({99, 99, 0}), hit));
}

}  // namespace

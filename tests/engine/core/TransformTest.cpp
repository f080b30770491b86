/*
 * Checks the transform tree: how local and world poses follow from each other, how children are
 * ordered and found, and what changing a parent does. The tests build small named trees with Make
 * and compare poses within a tolerance, or the child order as a joined string of names. The last
 * test swaps a plain transform for a derived one and checks that the links around it, from the
 * parent, the child and the game object, lead to the new one.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compares each axis on its own with a tolerance of 1e-4, since rotations and scales leave
// rounding errors that an exact comparison would trip over.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public testing::Test {
protected:
    Transform* Make(const std::string& name, Transform* parent = nullptr) {
        Transform* t = engine::New<engine::GameObject>(name)->transform();
        // Passing false keeps the local pose, so a new child sits at its parent's origin, wherever
        // that is.
        if (parent) t->SetParent(parent, false);
        return t;
    }
    // Joins the names without a separator, so tests that use it give the children one-letter
    // names: "abcd" is four children in order.
    std::string ChildNames(Transform* parent) {
        std::string names;
        for (int i = 0; i < parent->childCount(); ++i) names += parent->GetChild(i)->Name();
        return names;
    }
    engine::TestHost host;
};

struct ReparentCase {
    const char* name;
    Vector3 parentPosition;
    Vector3 parentEuler;
    Vector3 parentScale;
};

class WorldKeepingReparent : public TransformTest, public testing::WithParamInterface<ReparentCase> {};

// SetParent keeps the world pose by default and works out a new local one. In the "Scaled" case
// the world point (3, -2, 1) less the parent's (1, 1, 0), divided by (2, 4, 1), gives the local
// (1, -0.75, 1). In "Rotated" it becomes (-2, -3, 1).
TEST_P(WorldKeepingReparent, KeepsTheWorldPoseAndChangesTheLocalOne) {
    const ReparentCase& c = GetParam();
    Transform* parent = Make("parent");
    parent->localPosition(c.parentPosition);
    parent->localEulerAngles(c.parentEuler);
    parent->localScale(c.parentScale);
    Transform* child = Make("child");
    child->position({3, -2, 1});
    child->rotation(Quaternion::Euler(0, 0, 30));

    child->SetParent(parent);
    ExpectNear(child->position(), {3, -2, 1}, "world position");
    ExpectNear(child->eulerAngles(), {0, 0, 30}, "world rotation");
    ExpectNear(child->lossyScale(), {1, 1, 1}, "world scale");
    // Takes the new local position back through the parent, which catches a world position that is
    // merely remembered and does not match the local one.
    ExpectNear(parent->TransformPoint(child->localPosition()), {3, -2, 1}, "local position maps back");

    child->SetParent(nullptr);
    // A root has no parent to convert through, so its local position equals the kept world
    // position.
    ExpectNear(child->localPosition(), {3, -2, 1}, "back at the root");
}

INSTANTIATE_TEST_SUITE_P(Parents, WorldKeepingReparent,
                         testing::Values(ReparentCase{"Translated", {10, 5, 0}, {0, 0, 0}, {1, 1, 1}},
                                         ReparentCase{"Rotated", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}},
                                         ReparentCase{"Scaled", {1, 1, 0}, {0, 0, 0}, {2, 4, 1}},
                                         ReparentCase{"AllThree", {-7, 2, 3}, {0, 0, 45}, {2, 2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, LocalKeepingReparentMovesTheWorldPose) {
    Transform* parent = Make("parent");
    parent->position({10, 0, 0});
    Transform* child = Make("child");
    child->localPosition({1, 2, 0});
    // With false the local numbers stay and the world pose gives way: (10, 0, 0) + (1, 2, 0) =
    // (11, 2, 0).
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {1, 2, 0}, "local kept");
    ExpectNear(child->position(), {11, 2, 0}, "world moved");
}

// The version is a cheap way to ask whether a world pose has changed. It must grow for a
// descendant when only an ancestor moves, although the descendant's own local values stay the
// same.
TEST_F(TransformTest, MovingAParentMovesItsDescendantsAndTheirVersion) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    c->localPosition({1, 0, 0});
    auto version = c->worldVersion();
    EXPECT_EQ(c->worldVersion(), version) << "unchanged while nothing moves";
    a->localPosition({0, 5, 0});
    ExpectNear(c->position(), {1, 5, 0}, "grandchild follows");
    EXPECT_GT(c->worldVersion(), version);
    a->localScale({2, 2, 2});
    // The scale doubles the offset of 1 along x but not the 5 along y, because that is the
    // position of the scaled transform itself.
    ExpectNear(c->position(), {2, 5, 0}, "the parent's scale stretches the offset");
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({3, 4, 5})), {3, 4, 5}, "round trip");
}

TEST_F(TransformTest, SiblingOrderOperations) {
    Transform* parent = Make("parent");
    for (const char* name : {"a", "b", "c", "d"}) Make(name, parent);
    EXPECT_EQ(ChildNames(parent), "abcd");
    parent->Find("d")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), "dabc");
    parent->Find("d")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), "abcd");
    // The index counts after the child has been taken out: "abcd" without a is "bcd", and
    // inserting at 2 gives "bcad".
    parent->Find("a")->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(parent), "bcad");
    // Indices out of range are clamped: 99 means last and -3 means first. GetChild does not clamp
    // and returns null instead.
    parent->Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(parent), "cadb");
    parent->Find("b")->SetSiblingIndex(-3);
    EXPECT_EQ(ChildNames(parent), "bcad");
    EXPECT_EQ(parent->Find("a")->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(4), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);

    Transform* other = Make("other");
    // Leaving a parent closes the gap, so the remaining children keep their relative order.
    parent->Find("c")->SetParent(other);
    EXPECT_EQ(ChildNames(parent), "bad");
    EXPECT_EQ(ChildNames(other), "c");
}

// Roots have no parent to count in, so the index refers to the scene's list of roots. Moving the
// second to the front pushes the first to index 1.
TEST_F(TransformTest, RootsHaveSiblingOrderInTheirScene) {
    Transform* first = Make("first");
    Transform* second = Make("second");
    EXPECT_EQ(first->GetSiblingIndex(), 0);
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(first->GetSiblingIndex(), 1);
}

// Each part of the path names a direct child of the transform reached so far. A missing part
// anywhere gives null, and an inactive panel still leads to its button.
TEST_F(TransformTest, FindWalksPathsOfDirectChildrenIncludingInactiveOnes) {
    Transform* root = Make("root");
    Transform* panel = Make("Panel", root);
    Transform* button = Make("Button", panel);
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(root->Find("Panel"), panel);
    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Button"), nullptr) << "only direct children";
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->Find("Missing/Button"), nullptr);
}

// Either call would close a loop in the tree, and a walk up the parents would then never end. Both
// are refused with a warning and the existing links stay.
TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
    engine::LogCapture log;
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "own child"));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Transform* hidden = Make("hidden");
    hidden->gameObject()->SetActive(false);
    Transform* t = Make("t");
    t->SetParent(hidden);
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    // The object's own active flag was never changed, only overruled by the hidden parent, so
    // leaving that parent makes it active again.
    t->SetParent(nullptr);
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
}

// Stands for the UI's rect transform: a transform with more state.
class WideTransform : public Transform {
public:
    float width = 100;
    Transform* parentSeen = nullptr;

protected:
    // Reads parent() inside the hook, so parentSeen proves that the new link is already in place
    // when the hook is called.
    void OnParentChanged() override { parentSeen = parent(); }
};

// Adding a derived transform destroys the plain one and takes over its place: parent, sibling
// index 1 between "before" and "after", child and local pose. Pointers to the old transform dangle
// afterwards, so middle must not be used again and the checks go through wide.
TEST_F(TransformTest, DerivedTransformReplacesThePlainOneInPlace) {
    Transform* parent = Make("parent");
    Make("before", parent);
    Transform* middle = Make("middle", parent);
    Make("after", parent);
    Transform* grandchild = Make("grandchild", middle);
    middle->localPosition({4, 5, 6});
    engine::Ref<Transform> old = middle;

    auto* wide = middle->gameObject()->AddComponent<WideTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(wide->gameObject()->transform(), wide);
    EXPECT_EQ(wide->gameObject()->GetComponent<Transform>(), wide);
    EXPECT_EQ(wide->parent(), parent);
    EXPECT_EQ(wide->GetSiblingIndex(), 1);
    // The child's link back to its parent has to be redirected as well, or it would point at the
    // destroyed transform.
    EXPECT_EQ(grandchild->parent(), wide);
    EXPECT_EQ(wide->childCount(), 1);
    ExpectNear(wide->localPosition(), {4, 5, 6}, "pose kept");
    EXPECT_EQ(wide->gameObject()->AddComponent<WideTransform>(), wide) << "a second add returns it";
    Transform* other = Make("other");
    wide->SetParent(other, false);
    EXPECT_EQ(wide->parentSeen, other) << "told of its new parent";

    // An object can also be given its derived transform at creation, with ownership passed in, so
    // that no plain one has to be replaced later.
    engine::Ref<engine::GameObject> born = engine::New<engine::GameObject>("born", std::make_unique<WideTransform>());
    EXPECT_NE(dynamic_cast<WideTransform*>(born->transform()), nullptr);
}

}  // namespace

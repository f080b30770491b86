/*
 * Looks up objects and components by name, tag and type, over the whole scene and up or down from
 * one object. SetUp builds the same small tree for each test, with one branch switched off, so the
 * expected answers differ by whether inactive objects are included. Searches leave inactive
 * objects out unless true is passed.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Two empty component types, enough for a search by type to tell which objects match.
struct Marker : engine::Behaviour {};
struct OtherMarker : engine::Behaviour {};

// root (Marker)
//   visible (Marker, tag "Player")
//     deep (OtherMarker)
//   hidden [inactive] (Marker, tag "Player")
//     under hidden (OtherMarker)
class FindTest : public testing::Test {
protected:
    void SetUp() override {
        root = engine::New<GameObject>("root");
        visible = engine::New<GameObject>("visible");
        deep = engine::New<GameObject>("deep");
        hidden = engine::New<GameObject>("hidden");
        underHidden = engine::New<GameObject>("under hidden");
        visible->transform()->SetParent(root->transform());
        deep->transform()->SetParent(visible->transform());
        hidden->transform()->SetParent(root->transform());
        underHidden->transform()->SetParent(hidden->transform());
        root->AddComponent<Marker>();
        visible->AddComponent<Marker>();
        hidden->AddComponent<Marker>();
        deep->AddComponent<OtherMarker>();
        underHidden->AddComponent<OtherMarker>();
        visible->tag("Player");
        hidden->tag("Player");
        // Under hidden is not switched off itself; it counts as inactive because its parent is.
        hidden->SetActive(false);
    }
    engine::TestHost host;
    Ref<GameObject> root, visible, deep, hidden, underHidden;
};

TEST_F(FindTest, ByNameAndTagSeeOnlyActiveObjects) {
    EXPECT_EQ(GameObject::Find("deep"), deep.Get());
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("under hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), visible.Get());
    // Two objects carry the tag, but the hidden one is left out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty());
    EXPECT_TRUE(visible->CompareTag("Player"));
    EXPECT_EQ(root->tag(), "Untagged");
}

TEST_F(FindTest, ByTypeOptionallyIncludingInactiveObjects) {
    EXPECT_EQ(GameObject::FindObjectOfType<OtherMarker>(), deep->GetComponent<OtherMarker>());
    // Root and visible carry an active Marker; passing true adds the one on hidden.
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 3u);
    // A search for a base class also matches derived types: three Markers and two OtherMarkers
    // make five.
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::Behaviour>(true).size(), 5u);
    // Transforms are found like other components, here those of root, visible and deep.
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::Transform>().size(), 3u);
}

TEST_F(FindTest, InChildrenStartsWithItselfAndSkipsInactiveSubtrees) {
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), root->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), deep->GetComponent<OtherMarker>());
    EXPECT_EQ(root->GetComponentsInChildren<OtherMarker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<OtherMarker>(true).size(), 2u);
    // The starting object gets no exception: hidden is inactive itself, so without the flag its
    // subtree yields nothing.
    EXPECT_EQ(hidden->GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<OtherMarker>(true), underHidden->GetComponent<OtherMarker>());
}

TEST_F(FindTest, InParentStartsWithItselfAndWalksUp) {
    auto* deepMarker = deep->GetComponent<OtherMarker>();
    EXPECT_EQ(deepMarker->GetComponentInParent<Marker>(), visible->GetComponent<Marker>());
    EXPECT_EQ(deepMarker->GetComponentInParent<OtherMarker>(), deepMarker);
    // Skipping an inactive ancestor does not end the walk: hidden's Marker is passed over and the
    // search goes on to root. With true, hidden is the nearest match.
    EXPECT_EQ(underHidden->GetComponentInParent<Marker>(), root->GetComponent<Marker>()) << "inactive ones skipped";
    EXPECT_EQ(underHidden->GetComponentInParent<Marker>(true), hidden->GetComponent<Marker>());
}

TEST_F(FindTest, ComponentsFindByTypeToo) {
    struct Seeker : engine::Behaviour {
        // The search is called unqualified, as a member the component inherits, and still covers
        // the whole scene rather than the seeker's own object.
        OtherMarker* Seek() { return FindObjectOfType<OtherMarker>(); }
    };
    auto* seeker = root->AddComponent<Seeker>();
    EXPECT_EQ(seeker->Seek(), deep->GetComponent<OtherMarker>());
}

TEST_F(FindTest, ComponentsOfOneObjectInOrder) {
    // One object may hold several components of the same type; GetComponents returns them in the
    // order they were added.
    auto* second = root->AddComponent<Marker>();
    std::vector<Marker*> markers = root->GetComponents<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[1], second);
    EXPECT_EQ(root->GetComponent<engine::Transform>(), root->transform());
    EXPECT_EQ(second->transform(), root->transform());
    // A component has no name of its own and reports that of its object.
    EXPECT_EQ(second->Name(), "root");
}

}  // namespace

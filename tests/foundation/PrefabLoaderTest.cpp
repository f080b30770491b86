/*
 * Exercises two families of prefab loading: the identifier-based ResourcesManager::PrefabLoader,
 * and the Drov loader with its managers, which work on template pointers, names and indexes.
 * Templates are builder functions registered with Resources under a path; loading runs through
 * them to make a named copy, place it and fetch a component from it. The tests read the outcome
 * from the scene, by parent, pose and name, and from the captured log. The host owns the running
 * scene, so objects are made and scenes changed while it is alive.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Drov/HandyPrefabManager.h"
#include "foundation/Drov/PrefabLoader.h"
#include "foundation/Drov/PrefabManager.h"
#include "foundation/ResourcesManager/PrefabLoader.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using RM = ResourcesManager::PrefabLoader;
using ID = RM::ID;

// A component for the copies to carry.
class Marker : public engine::Behaviour {};

GameObject* FindRoot(const std::string& name) { return GameObject::Find(name); }

class PrefabLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Register("Prefabs/LanguagePanel_Prefab", [] {
            auto go = engine::New<GameObject>("LanguagePanel_Prefab", std::make_unique<engine::RectTransform>());
            go->AddComponent<Marker>();
            // A scale other than one lets the tests tell a copy whose scale was reset from one
            // that kept its template's.
            go->transform()->localScale({2, 2, 2});
            return go;
        });
        host.RunFrames(1);
    }
    engine::TestHost host;
};

TEST_F(PrefabLoaderTest, CopiesGoUnderOneHolderFarOutOfView) {
    Marker* first = RM::Load<Marker>(ID::LanguagePanel_Prefab);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "[RM]LanguagePanel_Prefab");
    GameObject* holder = FindRoot("[ResourcesManager.PrefabLoader]");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(first->transform()->parent(), holder->transform());
    // A copy loaded without a parent hangs under this holder, whose distance keeps it out of view
    // until it is moved.
    EXPECT_EQ(holder->transform()->position(), Vector3(100000, 100000, 100000));
    EXPECT_EQ(first->transform()->localScale(), Vector3::one()) << "template stored with scale 2";

    Marker* second = RM::Load<Marker>(ID::LanguagePanel_Prefab);
    EXPECT_EQ(second->transform()->parent(), holder->transform());
    // The second load reuses the holder of the first and does not make another.
    EXPECT_EQ(RM::instance()->gameObject(), holder);
}

TEST_F(PrefabLoaderTest, NoneAndUnknownIdentifiersMakeNothingNotEvenTheHolder) {
    engine::LogCapture log;
    EXPECT_EQ(RM::Load<Marker>(ID::None), nullptr);
    // The values 20 and 99 belong to no catalogue entry; the cast lets them through the type
    // system, and the loader must turn them away without a log line.
    EXPECT_EQ(RM::Load<Marker>(static_cast<ID>(20)), nullptr);
    EXPECT_EQ(RM::Load<Marker>(static_cast<ID>(99)), nullptr);
    EXPECT_EQ(FindRoot("[ResourcesManager.PrefabLoader]"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefabLoaderTest, WithAParentTheCopyTakesTheLocalPoseAsked) {
    auto parent = engine::New<GameObject>("Parent");
    // The parent's scale and turn would show in the copy's world pose; the checks below read local
    // values, which must match what was asked whatever the parent has.
    parent->transform()->localScale({3, 3, 3});
    parent->transform()->eulerAngles({0, 0, 90});
    // Four zeros are not a valid rotation, as the identity has a w of 1; the loader must take them
    // as no turn.
    Marker* copy = RM::Load<Marker>(ID::LanguagePanel_Prefab, parent->transform(), Vector3(5, 6, 7),
                                    engine::Quaternion(0, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(5, 6, 7));
    EXPECT_EQ(copy->transform()->localScale(), Vector3::one());
    EXPECT_NEAR(copy->transform()->eulerAngles().z, 0, 1e-3) << "the all-zero rotation is no rotation";
    // A copy that has its own parent needs no holder, so none is made.
    EXPECT_EQ(FindRoot("[ResourcesManager.PrefabLoader]"), nullptr);
}

TEST_F(PrefabLoaderTest, AMissingComponentLeavesTheCopyInTheScene) {
    EXPECT_EQ(RM::Load<engine::RectTransform>(ID::LanguagePanel_Prefab)->Name(), "[RM]LanguagePanel_Prefab");
    // The template carries no RM component, so the result is null, but the copy was already made.
    // It stays under the holder, which is why two children are counted below.
    EXPECT_EQ(RM::Load<RM>(ID::LanguagePanel_Prefab), nullptr);
    EXPECT_EQ(RM::instance()->transform()->childCount(), 2);
}

TEST_F(PrefabLoaderTest, AfterAScreenChangeANewHolderIsMade) {
    engine::SceneManager::RegisterScene("Next", [] {});
    RM::Load<Marker>(ID::LanguagePanel_Prefab);
    // The id is kept as a number because the holder itself is gone after the scene change.
    const int firstId = FindRoot("[ResourcesManager.PrefabLoader]")->GetInstanceID();
    host.LoadScene("Next");
    EXPECT_EQ(FindRoot("[ResourcesManager.PrefabLoader]"), nullptr);
    // The loader must notice that its old holder was destroyed and make a new one, not hang the
    // copy under the dead object.
    RM::Load<Marker>(ID::LanguagePanel_Prefab);
    ASSERT_NE(FindRoot("[ResourcesManager.PrefabLoader]"), nullptr);
    EXPECT_NE(FindRoot("[ResourcesManager.PrefabLoader]")->GetInstanceID(), firstId);
}

TEST_F(PrefabLoaderTest, SetRectTransformStretchesOnlyUIObjects) {
    auto parent = engine::New<GameObject>("P", std::make_unique<engine::RectTransform>());
    static_cast<engine::RectTransform*>(parent->transform())->sizeDelta({400, 300});
    auto child = engine::New<GameObject>("C", std::make_unique<engine::RectTransform>());
    child->transform()->SetParent(parent->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(child->transform());
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    // With anchors spread over the whole parent, a size delta of 10 makes the child 410 by 310.
    // SetRectTransform's defaults must bring it to exactly 400 by 300.
    rect->sizeDelta({10, 10});
    RM::SetRectTransform(child.Get());
    EXPECT_EQ(rect->rect().width, 400);
    EXPECT_EQ(rect->rect().height, 300);

    auto plain = engine::New<GameObject>("Plain");
    RM::SetRectTransform(plain.Get(), {5, 5}, {1, 1});  // no rectangle: nothing happens
    // A null object is accepted and ignored.
    RM::SetRectTransform(nullptr);
}

TEST_F(PrefabLoaderTest, EveryCatalogueEntryLoadsOnceTheMinimalTemplatesAreIn) {
    RM::RegisterMinimalTemplates();
    // This count must change together with the catalogue when an entry is added or removed.
    EXPECT_EQ(RM::All().size(), 35u);
    for (ID id : RM::All()) {
        auto* rect = RM::Load<engine::RectTransform>(id);
        ASSERT_NE(rect, nullptr) << RM::PathOf(id);
        EXPECT_EQ(rect->Name(), "[RM]" + std::string(RM::NameOf(id)));
    }
    // A real template registered first is not replaced.
    EXPECT_NE(RM::Load<Marker>(ID::LanguagePanel_Prefab), nullptr);
}

// Template managers.

const engine::Template* MakeTemplate(const std::string& path, Vector3 scale = Vector3::one()) {
    engine::Resources::Register(path, [path, scale] {
        auto go = engine::New<GameObject>(path);
        go->AddComponent<Marker>();
        go->transform()->localScale(scale);
        go->transform()->eulerAngles({0, 0, 30});
        return go;
    });
    return engine::Resources::Load(path);
}

TEST_F(PrefabLoaderTest, DrovCreateHonoursTheFileFlags) {
    const auto* prefab = MakeTemplate("Prefabs/Drov/Tree", {2, 2, 2});
    GameObject* plain = Drov::PrefabLoader::Create(prefab, {1, 2, 3}, nullptr);
    // Only the last part of the path goes into the name, although the builder names its object
    // with the full path.
    EXPECT_EQ(plain->Name(), "[Drov]Tree");
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(1, 2, 3));
    // Without flags the template's scale of 2 and turn of 30 degrees are both dropped.
    EXPECT_EQ(plain->transform()->localScale(), Vector3::one());
    EXPECT_NEAR(plain->transform()->eulerAngles().z, 0, 1e-3);

    GameObject* kept = Drov::PrefabLoader::Create(prefab, {}, nullptr, true, true);
    EXPECT_EQ(kept->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(kept->transform()->eulerAngles().z, 30, 1e-3);

    // An explicit rotation replaces the template's 30 degrees, while the flag after it still keeps
    // the scale of 2.
    GameObject* turned = Drov::PrefabLoader::Create(prefab, {}, nullptr, Vector3Rotation(0, 0, 45), true);
    EXPECT_NEAR(turned->transform()->eulerAngles().z, 45, 1e-3);
    EXPECT_EQ(turned->transform()->localScale(), Vector3(2, 2, 2));

    GameObject* both = Drov::PrefabLoader::Create(prefab, {}, nullptr, Vector3Rotation(0, 0, 10), Vector3Scale(3, 3, 3));
    EXPECT_EQ(both->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_NE(Drov::PrefabLoader::MCreate<Marker>(prefab, {}, nullptr), nullptr);
}

TEST_F(PrefabLoaderTest, DrovFailuresWarn) {
    engine::LogCapture log;
    EXPECT_EQ(Drov::PrefabLoader::Create(nullptr, {}, nullptr), nullptr);
    EXPECT_EQ(Drov::PrefabLoader::MCreate<Marker>(nullptr, {}, nullptr), nullptr);
    const auto lines = log.Lines();
    // Create with null logs one line; MCreate logs that same warning and then its own, which makes
    // lines[2] the generic form's message.
    ASSERT_EQ(lines.size(), 3u) << "a missing template warns twice in the generic form";
    EXPECT_EQ(lines[0].text, "[PrefabLoader] Prefab is null!");
    EXPECT_EQ(lines[2].text, "[PrefabLoader] Failed to instantiate the prefab!");
}

TEST_F(PrefabLoaderTest, PrefabManagerLooksUpByNameAndIndex) {
    const auto* a = MakeTemplate("Prefabs/Drov/A");
    const auto* b = MakeTemplate("Prefabs/Other/A");  // same name: the first one wins
    Drov::PrefabManager* manager;
    {
        // The prefab list is filled while the build scope is still open, before the manager is
        // first looked up.
        engine::BuildScope build;
        manager = engine::New<GameObject>("Manager")->AddComponent<Drov::PrefabManager>();
        // The null entry takes up index 0, so a is at 1 and b at 2; name lookup has to step over
        // it.
        manager->m_UIPrefabs = {nullptr, a, b};
    }
    EXPECT_EQ(Drov::PrefabManager::_Instance(), manager);
    EXPECT_EQ(Drov::PrefabManager::_GetPrefab(DrovPrefabType::UI, "A"), a);
    // Sharing its name with a, b can be reached by index only.
    EXPECT_EQ(Drov::PrefabManager::_GetPrefab(DrovPrefabType::UI, 2), b);
    EXPECT_EQ(Drov::PrefabManager::_GetPrefab(DrovPrefabType::Item, "A"), nullptr);
    // Zero cast to the enum stands for no prefab type and must give null, not index into a list.
    EXPECT_EQ(Drov::PrefabManager::_GetPrefab(static_cast<DrovPrefabType>(0), 1), nullptr);
    EXPECT_EQ(manager->AllPrefabs().size(), 3u);

    engine::LogCapture log;
    // Indexes -1 and 3 lie just outside the valid 0 to 2; each gives null and one warning.
    EXPECT_EQ(Drov::PrefabManager::CreateByIndex(DrovPrefabType::UI, -1), nullptr);
    EXPECT_EQ(Drov::PrefabManager::CreateByIndex(DrovPrefabType::UI, 3), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "[PrefabLoader] Prefab is null!");

    GameObject* made = Drov::PrefabManager::Create(DrovPrefabType::UI, "A", Vector3(4, 0, 0));
    EXPECT_EQ(made->transform()->localPosition(), Vector3(4, 0, 0));
    EXPECT_NE(Drov::PrefabManager::MCreateByIndex<Marker>(DrovPrefabType::UI, 1), nullptr);
}

TEST_F(PrefabLoaderTest, ASecondHandyManagerOfTheSameNameIsRefused) {
    auto* first = engine::New<GameObject>("One")->AddComponent<Drov::HandyPrefabManager>();
    engine::LogCapture log;
    // Both managers go by the name "Default". The later one logs an error and the earlier one
    // stays registered.
    engine::New<GameObject>("Two")->AddComponent<Drov::HandyPrefabManager>();
    EXPECT_EQ(Drov::HandyPrefabManager::Get("Default"), first);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "duplicated instances"));
    // Filled after registration, the list is still found, so lookups read its current content.
    first->m_Prefabs = {MakeTemplate("Prefabs/Handy/H")};
    EXPECT_EQ(first->Create("H", Vector3(1, 1, 1), nullptr)->Name(), "[Drov]H");
    // With a single entry, index 1 is already past the end.
    EXPECT_EQ(first->CreateByIndex(1), nullptr);
}

}  // namespace

/*
 * Owns the shared component that drives the presets. The instance comes either from _instance,
 * which loads the template on demand, or from a component already present whose Start finds no
 * instance yet. Both paths publish the instance and call Init once, after which Update gathers
 * frame time and passes it to every preset in one step. The static accessors go through _instance,
 * so any of them can be the call that creates it.
 */
#include "ui/PresetAnimation/PresetAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/PresetAnimation/CrossFades.h"
#include "ui/PresetAnimation/Group2SecondsTween.h"
#include "ui/PresetAnimation/GroupBeatTextTween.h"
#include "ui/PresetAnimation/ImagePulses.h"

using ResourcesManager::PrefabLoader;

// Constructor and destructor are defined here because the unique_ptr members need the complete
// preset classes, which the header only declares.
PresetAnimation::PresetAnimation() = default;
PresetAnimation::~PresetAnimation() = default;

PresetAnimation* PresetAnimation::_instance() {
    if (__instance) return __instance.Get();
    auto* made = PrefabLoader::Load<PresetAnimation>(PrefabLoader::ID::PresetAnimation_Prefab);
    if (!made) return nullptr;
    made->transform()->SetParent(nullptr, true);
    // Far from the origin, the template's own text meshes stay away from ordinary scene content.
    made->transform()->localPosition({10000, 20000, 30000});
    made->gameObject()->Name("[PresetAnimation]");
    // Published before Start can run, so that Start returns early. A second Init would replace the
    // presets and lose every image registered with them.
    __instance = made;
    made->Init();
    return made;
}

PresetAnimation::HeartBeat* PresetAnimation::GetHeartBeat() { return _instance()->heartBeat.get(); }
PresetAnimation::WorldMapIconAnim* PresetAnimation::WorldMapIcon() { return _instance()->worldMapIcon.get(); }
PresetAnimation::EnergyCrystalAnim* PresetAnimation::EnergyCrystal() { return _instance()->energyCrystal.get(); }
PresetAnimation::Swaps* PresetAnimation::MultiImageSwaps() { return _instance()->swaps.get(); }
PresetAnimation::ImageNText* PresetAnimation::MultiImageNTextSwaps() { return _instance()->imageNText.get(); }

// Takes a pointer to member so that one lookup serves all six meshes; the result is null when the
// mesh is not set.
engine::Material* PresetAnimation::MaterialOf(engine::Ref<TextMesh> PresetAnimation::*mesh) {
    const engine::Ref<TextMesh>& textMesh = _instance()->*mesh;
    return textMesh ? textMesh->material.Get() : nullptr;
}
engine::Material* PresetAnimation::heartBeatText_M() { return MaterialOf(&PresetAnimation::heartBeatText_TM); }
engine::Material* PresetAnimation::redBeatText_M() { return MaterialOf(&PresetAnimation::redBeatText_TM); }
engine::Material* PresetAnimation::greenBeatText_M() { return MaterialOf(&PresetAnimation::greenBeatText_TM); }
engine::Material* PresetAnimation::blueYellowBeatText_M() { return MaterialOf(&PresetAnimation::blueYellowBeatText_TM); }
engine::Material* PresetAnimation::pairSwapText01_M() { return MaterialOf(&PresetAnimation::pairSwapText01_TM); }
engine::Material* PresetAnimation::pairSwapText02_M() { return MaterialOf(&PresetAnimation::pairSwapText02_TM); }

// Creates the shared instance if there is none, even when the value is false.
void PresetAnimation::enable(bool value) { _instance()->gameObject()->SetActive(value); }

// The two group tweens copy the mesh references here, so the meshes must be assigned beforehand
// and a mesh replaced later is not picked up.
void PresetAnimation::Init() {
    heartBeat = std::make_unique<HeartBeat>();
    worldMapIcon = std::make_unique<WorldMapIconAnim>();
    energyCrystal = std::make_unique<EnergyCrystalAnim>();
    swaps = std::make_unique<Swaps>();
    imageNText = std::make_unique<ImageNText>();
    gpTween08 = std::make_unique<Group_BeatTextTween>(redBeatText_TM, greenBeatText_TM, blueYellowBeatText_TM);
    gpTween2 = std::make_unique<Group_2SecondsTween>(heartBeatText_TM, pairSwapText01_TM, pairSwapText02_TM);
}

void PresetAnimation::Start() {
    // A further copy stops here without Init, which leaves its presets null and makes its Update
    // do nothing.
    if (__instance) return;
    __instance = this;
    Init();
}

void PresetAnimation::Update() {
    if (!gpTween08) return;  // a copy that is not the shared instance
    // Time is added on every frame, including those that do not step, so none is lost. At 60
    // frames a second and 30 steps, a step comes about every second frame and carries about 1/30
    // s; at 20 frames a second each frame steps with 0.05 s.
    dt += engine::Time::deltaTime();
    if (engine::Time::time() < nextTime) return;
    // The next step is counted from now and not from the missed deadline, so a long frame causes
    // one large step and no burst of catch-up steps.
    nextTime = engine::Time::time() + 1.0f / updatePerSecond;
    gpTween08->Update(dt);
    gpTween2->Update(dt);
    heartBeat->Update(dt);
    worldMapIcon->Update(dt);
    energyCrystal->Update(dt);
    swaps->Update(dt);
    imageNText->Update(dt);
    // The presets have consumed this time; keeping it would run them faster and faster.
    dt = 0;
}

void PresetAnimation::OnDestroy() {
    if (__instance && __instance.Get() != this) Destroy(__instance->gameObject());
}

void PresetAnimation::RegisterTemplate() {
    // Registered under the path of the same id that _instance loads, with a function that builds a
    // new object tree when called.
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::PresetAnimation_Prefab), [] {
        auto root = engine::New<engine::GameObject>("PresetAnimation_Prefab");
        auto* preset = root->AddComponent<PresetAnimation>();
        auto mesh = [&](const char* name) {
            auto go = engine::New<engine::GameObject>(name);
            go->transform()->SetParent(root->transform(), false);
            auto* textMesh = go->AddComponent<TextMesh>();
            // The object's name doubles as the displayed text.
            textMesh->text = name;
            return engine::Ref<TextMesh>(textMesh);
        };
        preset->heartBeatText_TM = mesh("HeartBeatText");
        preset->redBeatText_TM = mesh("RedBeatText");
        preset->greenBeatText_TM = mesh("GreenBeatText");
        preset->blueYellowBeatText_TM = mesh("BlueYellowBeatText");
        preset->pairSwapText01_TM = mesh("PairSwapText01");
        preset->pairSwapText02_TM = mesh("PairSwapText02");
        return root;
    });
}

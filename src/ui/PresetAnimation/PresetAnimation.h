#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Material.h"
#include "ui/PresetAnimation/TextMesh.h"

// The shared preset-animation clock: one component steps every preset updatePerSecond times a
// second of game time, handing each the time elapsed since the previous step, so the speed of an
// animation depends on neither the step rate nor the frame rate.
class PresetAnimation : public engine::Behaviour {
public:
    class HeartBeat;
    class WorldMapIconAnim;
    class EnergyCrystalAnim;
    class Group_BeatTextTween;
    class Group_2SecondsTween;
    class TextColorChange;
    class ImageShareColor;
    class TextToggle;
    class Swaps;
    class ImageNText;
    class PairSwapText;
    class CallbacksUpdater;

    PresetAnimation();
    ~PresetAnimation() override;

    engine::Ref<TextMesh> heartBeatText_TM, redBeatText_TM, greenBeatText_TM, blueYellowBeatText_TM, pairSwapText01_TM,
        pairSwapText02_TM;
    float updatePerSecond = 30;
    std::unique_ptr<Group_BeatTextTween> gpTween08;
    std::unique_ptr<Group_2SecondsTween> gpTween2;
    std::unique_ptr<HeartBeat> heartBeat;
    std::unique_ptr<WorldMapIconAnim> worldMapIcon;
    std::unique_ptr<EnergyCrystalAnim> energyCrystal;
    float dt = 0;
    float nextTime = 0;
    std::unique_ptr<Swaps> swaps;
    std::unique_ptr<ImageNText> imageNText;

    // Belong to the 2-second swap.
    static inline int TextIndex = 0;
    static inline bool lastPositive = true;

    // The shared instance, made from its template on first use.
    static PresetAnimation* _instance();
    static HeartBeat* GetHeartBeat();
    static WorldMapIconAnim* WorldMapIcon();
    static EnergyCrystalAnim* EnergyCrystal();
    static Swaps* MultiImageSwaps();
    static ImageNText* MultiImageNTextSwaps();
    static engine::Material* heartBeatText_M();
    static engine::Material* redBeatText_M();
    static engine::Material* greenBeatText_M();
    static engine::Material* blueYellowBeatText_M();
    static engine::Material* pairSwapText01_M();
    static engine::Material* pairSwapText02_M();
    static void enable(bool value);

    void Init();

    // The template under "Prefabs/PresetAnimation_Prefab".
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<PresetAnimation> __instance;
    static engine::Material* MaterialOf(engine::Ref<TextMesh> PresetAnimation::*mesh);
};

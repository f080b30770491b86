/*
 * Exercises the static AudioManager calls against an audio engine with silent output. The fixture
 * builds a mixer with one exposed volume per group and puts a DrovAudioMixer and an AudioManager
 * on the object "Sound"; the static calls then work through that one manager. Playing a clip
 * returns a handle, and the tests use it to fade, seek, apply presets and inspect the source. A
 * separate test covers the cue hook of AudioPlayer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Debug.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/host/TestHost.h"
#include "ui/AudioPlayer.h"
#include "ui/Drov/AudioManager.h"

namespace {

using Drov::AudioManager;
using Drov::AudioType;
using Drov::Component::DrovAudioMixer;
using engine::GameObject;

// At 1000 samples a second, the default of 1.0 gives 1000 samples and so a clip of one second.
engine::Ref<engine::AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
    engine::ClipData data;
    data.frequency = 1000;
    data.samples.assign(static_cast<std::size_t>(seconds * 1000), 0.1f);
    return engine::New<engine::AudioClip>(name, data);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioEngine::Initialize(engine::AudioOutput::Silent);
        mixer = engine::New<engine::AudioMixer>("Mixer");
        for (const char* group : {"UI Sound", "BGM", "SFX", "Music", "Ambience", "Voice"}) {
            auto* g = mixer->AddGroup(group);
            // The group name with a space is the exception: "UI Sound" is exposed as
            // "UISound_Vol", while "BGM" simply becomes "BGM_Vol".
            const std::string name = std::string(group) == "UI Sound" ? "UISound_Vol" : std::string(group) + "_Vol";
            mixer->ExposeVolume(name, g);
        }
        mixer->ExposeVolume("Master_Vol", mixer->masterGroup());
        click = Clip("click");
        song = Clip("song");
        other = Clip("other");
        engine::BuildScope build;
        auto go = engine::New<GameObject>("Sound");
        audioMixer = go->AddComponent<DrovAudioMixer>();
        audioMixer->m_AudioMixer = mixer;
        manager = go->AddComponent<AudioManager>();
        manager->m_SFXClips = {click};
        manager->m_UIClips = {click};
        manager->m_BGMClips = {song, other};
    }
    void TearDown() override { engine::AudioEngine::Shutdown(); }

    // As a member, the host exists before SetUp and until after TearDown, so the audio engine
    // starts and stops within its lifetime. Declared first, it also outlives the references below.
    engine::TestHost host;
    engine::Ref<engine::AudioMixer> mixer;
    engine::Ref<engine::AudioClip> click, song, other;
    DrovAudioMixer* audioMixer = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, VolumesAreNaturalLogDecibels) {
    AudioManager::SetVolume(AudioType::SFX, 0.5f);
    EXPECT_NEAR(AudioManager::GetVolume(AudioType::SFX), 0.5f, 1e-5);
    float db = 0;
    mixer->GetFloat("SFX_Vol", db);
    // 20 * ln(0.5) = -13.86. The usual base-10 logarithm would give -6.02.
    EXPECT_NEAR(db, -13.86f, 0.01f);
    AudioManager::SetVolume(AudioType::SFX, 0);
    mixer->GetFloat("SFX_Vol", db);
    // Zero has no logarithm, so it is raised to 0.001 first: 20 * ln(0.001) = -138.16. Reading it
    // back therefore gives 0.001 and not 0.
    EXPECT_NEAR(db, -138.16f, 0.01f);
    EXPECT_NEAR(AudioManager::GetVolume(AudioType::SFX), 0.001f, 1e-6);
    EXPECT_EQ(AudioManager::GetVolume(static_cast<AudioType>(9)), 1.0f);

    AudioManager::SetVolumeAllAudioType(0.2f);
    for (const char* p : {"UISound_Vol", "BGM_Vol", "SFX_Vol", "Music_Vol", "Ambience_Vol", "Voice_Vol"}) {
        mixer->GetFloat(p, db);
        EXPECT_NEAR(db, 20 * std::log(0.2f), 1e-3) << p;
    }
    mixer->GetFloat("Master_Vol", db);
    EXPECT_EQ(db, 0) << "the master stays alone";
}

TEST_F(AudioManagerTest, UnexposedParameterReadsAsFullVolume) {
    // The new mixer exposes no parameters, so the lookups fail and both getters must fall back to
    // 1 rather than to silence.
    audioMixer->m_AudioMixer = engine::New<engine::AudioMixer>("Bare");
    EXPECT_EQ(AudioManager::GetVolume(AudioType::Voice), 1.0f);
    EXPECT_EQ(AudioManager::GetMasterVolume(), 1.0f);
}

TEST_F(AudioManagerTest, EffectsOverlapWhileBackgroundMusicReplacesItself) {
    auto* first = AudioManager::PlaySFX("click");
    auto* second = AudioManager::PlaySFX("click");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->gameObject(), second->gameObject());
    EXPECT_EQ(first->Name(), "[AM SFX] click");
    EXPECT_TRUE(first->m_AudioSource->isPlaying() && second->m_AudioSource->isPlaying());
    EXPECT_EQ(first->m_AudioSource->outputAudioMixerGroup()->Path(), "Master/SFX");

    auto* bgm1 = AudioManager::PlayBGM("song", 0.5f, true);
    auto* bgm2 = AudioManager::PlayBGM("other");
    // Background music reuses its handle, so after the second call bgm1 also stands for "other".
    // Code that keeps an older handle ends up controlling the newer music.
    EXPECT_EQ(bgm1, bgm2);
    EXPECT_EQ(bgm2->m_AudioSource->clip(), other.Get());
    EXPECT_EQ(bgm2->Name(), "[AM BGM] other");

    auto* at = AudioManager::PlaySFX3D("click", {1, 2, 3});
    EXPECT_EQ(at->Name(), "[AM SFX 3D] click");
    EXPECT_EQ(at->m_AudioSource->spatialBlend(), 1);
    EXPECT_EQ(at->transform()->position(), engine::Vector3(1, 2, 3));
}

TEST_F(AudioManagerTest, PlayOnAGivenSourceRenamesItsObject) {
    auto* source = engine::New<GameObject>("Mine")->AddComponent<engine::AudioSource>();
    auto* handle = AudioManager::Play(source, AudioType::Voice, click.Get(), 2.0f);
    EXPECT_EQ(handle->m_AudioSource.Get(), source);
    EXPECT_EQ(source->Name(), "[AM Voice] click");
    EXPECT_EQ(handle->_maxVolume, 1.0f) << "volume clamped to 0..1";
}

TEST_F(AudioManagerTest, UnknownClipWarnsAndPlaysNothing) {
    engine::LogCapture log;
    // An unknown id gives a null handle, so a caller who chains calls on the result has to be sure
    // that the clip exists.
    EXPECT_EQ(AudioManager::PlayUISound("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Can't play auidoClip, because it is NULL!"));
}

TEST_F(AudioManagerTest, FadeOutIgnoresItsRangeAndCanDestroyTheSound) {
    auto* handle = AudioManager::PlaySFX("click", 0.8f);
    // The handle may dangle once the fade has destroyed its object. A Ref tests false after that,
    // so it is what the checks can rely on.
    engine::Ref<GameObject> carrier(handle->gameObject());
    bool done = false;
    // The fade lasts 2 seconds and goes from the current volume to 0. If the range of 0.3 and 0.1
    // counted, the volume after one second would be about 0.2, well outside the tolerance.
    handle->FadeOutWithVolume(2, 0.3f, 0.1f, true, [&] { done = true; });
    host.RunFor(1.0f);
    ASSERT_TRUE(carrier);
    EXPECT_NEAR(handle->GetVolume(), 0.4f, 0.03f) << "half way from 0.8 to 0";
    // Brings the total to 2.1 seconds, just past the end of the fade, which leaves time for the
    // callback and the destruction.
    host.RunFor(1.1f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(carrier);
}

TEST_F(AudioManagerTest, PresetsScaleTheCeilingAndThePitch) {
    // The three lists belong together by index: clip, volume in percent, pitch in percent. Here 50
    // gives a ceiling of 0.5 and 120 a pitch of 1.2; the volume read back is lower than the
    // ceiling, at 0.25.
    audioMixer->_SFX_ = {{click}, {50}, {120}};
    auto* handle = AudioManager::PlaySFX("click")->ApplyPresetAudioConfig();
    EXPECT_FLOAT_EQ(handle->_maxVolume, 0.5f);
    EXPECT_FLOAT_EQ(handle->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(handle->GetPitch(), 1.2f);

    // "song" has no preset entry, so volume and pitch stay as they were played.
    auto* plain = AudioManager::PlayBGM("song", 0.7f)->ApplyPresetAudioConfig();
    EXPECT_FLOAT_EQ(plain->GetVolume(), 0.7f);
    EXPECT_FLOAT_EQ(plain->GetPitch(), 1.0f);

    audioMixer->_SFX_ = {{click, click}, {50}, {}};  // short preset lists: the missing entries are 100 %
    // The clip is listed twice and only its first entry has a volume, 50. The expected 1.0 shows
    // that the later entry is the one that answers.
    EXPECT_FLOAT_EQ(audioMixer->GetAudioConfig(AudioType::SFX, click.Get())->volume, 1.0f);
}

TEST_F(AudioManagerTest, TimePositionIsClampedToTheClip) {
    auto* handle = AudioManager::PlaySFX("click");
    EXPECT_EQ(handle->SetTimePosition(-1), 0);
    // The tolerance of 1e-3 is the length of one sample at 1000 Hz.
    EXPECT_NEAR(handle->SetTimePosition(5), 1.0f, 1e-3);
    EXPECT_NEAR(handle->GetTimeLength(), 1.0f, 1e-6);
}

TEST_F(AudioManagerTest, ASecondManagerWarnsAndRemovesItself) {
    engine::LogCapture log;
    auto* second = engine::New<GameObject>("Second")->AddComponent<AudioManager>();
    engine::Ref<AudioManager> secondRef(second);
    // The second manager needs a frame to remove itself. Its warning names both objects, and the
    // first manager stays the instance.
    host.RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(log.Contains("More than 1 AudioManager found!!"));
    EXPECT_TRUE(log.Contains("\nSound"));
    EXPECT_TRUE(log.Contains("\nSecond"));
    EXPECT_EQ(AudioManager::_Instance(), manager);
}

TEST(AudioPlayerTest, EmptyIdsStaySilent) {
    engine::TestHost host;
    std::vector<std::string> cues;
    // The hook captures the local list by reference, so it must be cleared before the test
    // returns; a later Play would otherwise write into a dead vector.
    AudioPlayer::onCuePlayed = [&](const std::string& id) { cues.push_back(id); };
    AudioPlayer::Play("");
    AudioPlayer::Play("di");
    EXPECT_EQ(cues, std::vector<std::string>{"di"});
    AudioPlayer::onCuePlayed = {};
}

}  // namespace

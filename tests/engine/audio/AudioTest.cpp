/*
 * Plays generated clips through the audio engine and measures what comes out. The fixture starts
 * the engine with silent output, and tests pull blocks of samples from the mixer themselves, so
 * time passes only as far as they ask; the frame-loop test lets the host do the pulling. Expected
 * levels are products of sample value, source volume and group gains. The last test loads clips by
 * id from a temporary assets folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/audio/WavTestSupport.h"
#include "engine/host/TestHost.h"

namespace {

using namespace engine;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioEngine::Initialize(AudioOutput::Silent); }
    // Mute and master volume are global, so they're put back to keep one test's settings from
    // reaching the next.
    void TearDown() override {
        AudioEngine::Shutdown();
        AudioEngine::mute(false);
        AudioEngine::masterVolume(1);
    }

    // Goes through a WAV file in memory and the reader, so the samples carry 16-bit rounding.
    Ref<AudioClip> Constant(float value, int frames, int rate = 48000) {
        std::string error;
        auto data = WavReader::Read(wavtest::Constant16(value, frames, rate), error);
        return New<AudioClip>("constant", std::move(*data));
    }
    AudioSource* Source() {
        auto go = New<GameObject>("Speaker");
        return go->AddComponent<AudioSource>();
    }
    // Peak of the next block of frames.
    float Peak(int frames = 480) {
        // Frames are interleaved, one float for each channel. Mixing also moves playback on by the
        // same number of frames, so tests call this to let time pass as well.
        std::vector<float> out(static_cast<std::size_t>(frames) * AudioEngine::kChannels);
        AudioEngine::Mix(out.data(), frames);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it spans the engine's
    // whole run.
    TestHost host;
};

constexpr float kHalf = 16383.0f / 32768.0f;  // 0.5 and 0.25 through 16 bits
constexpr float kQuarter = 8191.0f / 32768.0f;

TEST_F(AudioTest, VolumeMuteAndMixerGroupsScaleTheMix) {
    AudioSource* source = Source();
    source->clip(Constant(0.5f, 4800).Get());
    source->loop(true);
    source->Play();
    EXPECT_NEAR(Peak(), kHalf, 1e-4);
    source->volume(0.5f);
    EXPECT_NEAR(Peak(), kHalf / 2, 1e-4) << "a playing sound follows its volume";

    auto mixer = New<AudioMixer>("Main");
    AudioMixerGroup* sfx = mixer->AddGroup("SFX");
    mixer->ExposeVolume("SFX_Vol", sfx);
    mixer->ExposeVolume("Master_Vol", mixer->masterGroup());
    source->outputAudioMixerGroup(sfx);
    // About -6.02 dB, which is a gain of 0.5. With the source volume of 0.5 that leaves a quarter
    // of the clip's level.
    ASSERT_TRUE(mixer->SetFloat("SFX_Vol", -20 * std::log10(2.0f)));
    // Group volumes are synced before each measurement that follows a mixer change. The source's
    // own volume, set above, needed no such call.
    AudioEngine::SyncGroups();
    EXPECT_NEAR(Peak(), kHalf / 4, 1e-4);
    ASSERT_TRUE(mixer->SetFloat("Master_Vol", -80));
    AudioEngine::SyncGroups();
    EXPECT_EQ(Peak(), 0) << "-80 dB is silence";
    // Clearing takes away only the master's -80 dB. The SFX group keeps its -6.02 dB, so the level
    // returns to a quarter and not to a half.
    mixer->ClearFloat("Master_Vol");
    AudioEngine::SyncGroups();
    EXPECT_NEAR(Peak(), kHalf / 4, 1e-4);

    source->mute(true);
    EXPECT_EQ(Peak(), 0);
    source->mute(false);
    AudioEngine::mute(true);
    EXPECT_EQ(Peak(), 0) << "global mute";
    AudioEngine::mute(false);
    // Muting silences the output but doesn't stop the sound.
    EXPECT_TRUE(source->isPlaying());

    // With the mixer gone only the source volume of 0.5 is left, so the level doubles from a
    // quarter to a half of the clip's.
    Object::DestroyImmediate(mixer.Get());
    AudioEngine::SyncGroups();
    EXPECT_NEAR(Peak(), kHalf / 2, 1e-4) << "a destroyed group no longer scales";
}

TEST_F(AudioTest, MixerParametersAndGroupPaths) {
    auto mixer = New<AudioMixer>("Main");
    AudioMixerGroup* ui = mixer->AddGroup("UI Sound");
    AudioMixerGroup* music = mixer->AddGroup("Music");
    AudioMixerGroup* clicks = mixer->AddGroup("Clicks", ui);
    mixer->ExposeVolume("UISound_Vol", ui);
    // Starts away from 0, so that the 0 dB read below is known to have been written by GetFloat.
    float value = 1;
    EXPECT_TRUE(mixer->GetFloat("UISound_Vol", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(mixer->SetFloat("UISound_Vol", -13.86f));
    EXPECT_TRUE(mixer->GetFloat("UISound_Vol", value));
    EXPECT_FLOAT_EQ(value, -13.86f);
    EXPECT_FALSE(mixer->SetFloat("Voice_Vol", 0));
    EXPECT_FALSE(mixer->GetFloat("Voice_Vol", value));
    EXPECT_FLOAT_EQ(value, -13.86f) << "an unknown name leaves the value alone";

    // Clicks matches as well, because its path runs through "UI Sound".
    EXPECT_EQ(mixer->FindMatchingGroups("UI Sound"), (std::vector<AudioMixerGroup*>{ui, clicks}));
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Music"), (std::vector<AudioMixerGroup*>{music}));
    // Every path begins with Master, so the master group and the three added ones are all found.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
    EXPECT_TRUE(mixer->FindMatchingGroups("UI").empty()) << "names match whole";
    EXPECT_EQ(clicks->Path(), "Master/UI Sound/Clicks");
    // Decibels become a factor by 10^(dB/20): -13.86 dB is about 0.203. Clicks and the master stay
    // at 0 dB, a factor of 1, so the parent's factor is the whole gain.
    EXPECT_NEAR(clicks->Gain(), std::pow(10.0f, -13.86f / 20), 1e-5) << "a child hears its parent's volume";
    Object::DestroyImmediate(mixer.Get());
}

TEST_F(AudioTest, ClipsEndOneShotsOverlapAndPitchResamples) {
    AudioSource* source = Source();
    source->clip(Constant(0.5f, 960).Get());  // 20 ms
    source->volume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The scale of 2 cancels the source volume of 0.5, so the one-shot is heard at its full 0.25.
    // Its 4800 frames outlast the main clip's 960, which end after two blocks of 480.
    source->PlayOneShot(Constant(0.25f, 4800).Get(), 2.0f);
    EXPECT_NEAR(Peak(480), kHalf / 2 + kQuarter, 1e-4) << "the sounds add up";
    EXPECT_NEAR(Peak(480), kHalf / 2 + kQuarter, 1e-4);
    EXPECT_FALSE(source->isPlaying()) << "960 frames played";
    EXPECT_NEAR(Peak(480), kQuarter, 1e-4) << "the one-shot goes on alone, at volume times its scale";
    source->Stop();
    EXPECT_EQ(Peak(480), 0) << "Stop ends the one-shots too";

    // Half the output rate and a pitch of 2 cancel out: each output frame moves one clip frame on,
    // so 960 clip frames fill 960 output frames.
    source->clip(Constant(0.5f, 960, 24000).Get());  // 40 ms at its own rate
    source->pitch(2);
    source->Play();
    // Called only to move playback on; the level doesn't matter here.
    Peak(960);
    EXPECT_FALSE(source->isPlaying()) << "twice as fast at half the rate: 960 output frames";
}

TEST_F(AudioTest, PlayPositionPauseAndDisable) {
    AudioSource* source = Source();
    source->clip(Constant(0.5f, 48000).Get());
    source->time(-1);
    EXPECT_EQ(source->time(), 0);
    source->time(5);
    EXPECT_FLOAT_EQ(source->time(), 1.0f) << "clamped to the clip's length";
    source->timeSamples(24000);
    source->Play();
    EXPECT_EQ(source->timeSamples(), 24000) << "Play starts where the position was set";
    // From frame 24000, 4800 more make 28800, which is 0.6 s at 48000 per second.
    Peak(4800);
    EXPECT_NEAR(source->time(), 0.6f, 1e-4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A block mixed during the pause must not move the position, which is read again below.
    EXPECT_EQ(Peak(), 0);
    EXPECT_NEAR(source->time(), 0.6f, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->enabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(), 0);
}

TEST_F(AudioTest, TheFrameLoopMixesInSilence) {
    AudioSource* source = Source();
    source->clip(Constant(0.5f, 4800).Get());  // 0.1 s
    source->Play();
    // One frame at 60 per second mixes 48000 / 60 = 800 samples, so the 4800-sample clip lasts six
    // frames.
    host.RunFrames(1);
    EXPECT_NEAR(AudioEngine::LastPeak(), kHalf, 1e-4);
    EXPECT_TRUE(source->isPlaying());
    host.RunFrames(6);
    EXPECT_FALSE(source->isPlaying()) << "0.1 s of sound is over after 7 frames at 60 per second";
}

TEST_F(AudioTest, ClipsLoadByIdFromTheSoundsFolderOnly) {
    const auto dir = std::filesystem::temp_directory_path() / "lumora-audio-test";
    std::filesystem::create_directories(dir / "sounds");
    {
        auto bytes = wavtest::Constant16(0.5f, 480);
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete before it is loaded.
        std::ofstream(dir / "sounds" / "di.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                          static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir / "sounds" / "broken.wav") << "not a wav";
    }
    // Must be set before the first Load, which finds the sounds folder through it.
    setenv("LUMORA_ASSETS_DIR", dir.c_str(), 1);
    LogCapture log;
    Ref<AudioClip> di = AudioClip::Load("di");
    ASSERT_TRUE(di);
    EXPECT_EQ(di->samples(), 480);
    EXPECT_FLOAT_EQ(di->length(), 0.01f);
    EXPECT_EQ(AudioClip::Load("di"), di) << "loaded once";
    // This path would lead to the existing di.wav, so the refusal comes from the form of the id
    // and not from an absent file.
    EXPECT_FALSE(AudioClip::Load("../sounds/di"));
    EXPECT_FALSE(AudioClip::Load("sub/di"));
    EXPECT_FALSE(AudioClip::Load(""));
    EXPECT_FALSE(AudioClip::Load("missing"));
    EXPECT_FALSE(AudioClip::Load("broken"));
    EXPECT_TRUE(log.Contains(LogType::Error, "[AudioClip] cannot read"));
    unsetenv("LUMORA_ASSETS_DIR");
    std::filesystem::remove_all(dir);
    Object::DestroyImmediate(di.Get());
}

}  // namespace

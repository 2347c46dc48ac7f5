/*
 * Drives the mixer by hand, with no sound card: a test starts one-shots or kept players, pulls
 * interleaved stereo frames through MixFrames and checks single samples, or passes time with
 * Advance. Constant clips make an expected sample a plain sum of clip value times volume times bus
 * gain. Time moves only when a test mixes or advances, so the frame counts of successive calls add
 * up and their order matters. Outside the limiter test the sums stay low, because a sample the
 * limiter bends would no longer match that arithmetic.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/null_audio_device.h"

namespace chainfall::platform {
namespace {

// Samples holds frames times channels values, so the length in frames stays the same whatever the
// channel count.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = "constant";
    clip->Channels = channels;
    clip->Samples.assign(size_t(frames) * channels, value);
    return clip;
}

// The buffer starts at 99, a value no test expects, so a frame that Mix left unwritten, or added
// to instead of overwriting, fails the checks. Frame f sits at 2 * f on the left and 2 * f + 1 on
// the right.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * 2, 99.f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, OneShotPlaysOnBothChannelsThenFreesItsSlot) {
    Mixer mixer(4);
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.5f, 100), 0.5f));
    EXPECT_EQ(mixer.BusySlots(), 1);

    std::vector<float> out = MixFrames(mixer, 150);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.f);  // the clip has ended: silence, not leftovers
    EXPECT_EQ(mixer.BusySlots(), 0);
}

TEST(Mixer, StereoClipsKeepTheirChannelsAndLoudSumsAreLimitedNotClipped) {
    Mixer mixer;
    auto stereo = std::make_shared<AudioClip>();
    stereo->Channels = 2;
    stereo->Samples = {0.1f, -0.2f, 0.1f, -0.2f};
    ASSERT_TRUE(mixer.PlayOneShot(stereo));
    // Two frames long, like the stereo clip, so all four one-shots end within the single mix below
    // and nothing is left to sound later.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(mixer.PlayOneShot(Constant(0.9f, 2)));
    std::vector<float> out = MixFrames(mixer, 2);
    EXPECT_LE(out[0], Limiter::Ceiling() + 1e-6f);  // 0.1 + 2.7 is brought down under the ceiling
    EXPECT_GT(out[0], 0.8f);
    EXPECT_LE(std::fabs(out[1]), Limiter::Ceiling() + 1e-6f);
    // Before limiting, the left is 0.1 + 2.7 = 2.8 and the right -0.2 + 2.7 = 2.5. A separate gain
    // for each channel would push both towards the ceiling and lose that difference.
    EXPECT_GT(out[0], out[1]);  // both channels take the same gain, so the picture holds

    // The lowered gain carries over between Mix calls. Without this second of silence the 0.1 and
    // -0.2 below would come out too quiet.
    MixFrames(mixer, Mixer::SampleRate);  // the limiter recovers while nothing plays
    ASSERT_TRUE(mixer.PlayOneShot(stereo));
    out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);
}

TEST(Mixer, DelayedOneShotWaitsThenPlaysWholeAcrossMixCalls) {
    Mixer mixer;
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.5f, 100), 1, 150));
    std::vector<float> out = MixFrames(mixer, 100);
    EXPECT_EQ(out, std::vector<float>(200, 0.f));  // still waiting
    // The first call used up 100 of the 150 frames of delay, so 50 remain: the clip fills frames
    // 50 to 149 of this buffer.
    out = MixFrames(mixer, 200);
    EXPECT_FLOAT_EQ(out[2 * 49], 0.f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.5f);  // frame 150
    EXPECT_FLOAT_EQ(out[2 * 149 + 1], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 150], 0.f);  // all 100 frames played, then freed
    EXPECT_EQ(mixer.BusySlots(), 0);

    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.5f, 100), 1, 150));
    // 150 frames of delay and 100 of clip make 250, so after 249 one frame is left and the slot
    // must still be busy.
    mixer.Advance(249);  // with no output, the wait and the clip pass all the same
    EXPECT_EQ(mixer.BusySlots(), 1);
    mixer.Advance(1);
    EXPECT_EQ(mixer.BusySlots(), 0);
}

TEST(Mixer, BusGainScalesOnlyThePlayersOnThatBus) {
    Mixer mixer;
    PlayerHandle music = mixer.CreatePlayer();
    mixer.SetBus(music, AudioBus::Music);
    ASSERT_TRUE(mixer.SetClip(music, Constant(0.1f, 10)));
    mixer.SetVolume(music, 0.5f);
    mixer.Play(music);
    mixer.SetBusGain(AudioBus::Music, 4);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.2f);  // 0.1 x 0.5 x 4

    // The music player is still running and adds its 0.2 to the 0.25. Each check mixes one frame,
    // so its 10-frame clip lasts through all of them.
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.25f, 10)));  // the effects bus, at 1
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.45f);
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.025f, 10), 1, 0, AudioBus::Music));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.55f);  // 0.2 + 0.25 + 0.025 x 4
    // A negative gain is held at 0; let through, it would flip the sign of the samples.
    mixer.SetBusGain(AudioBus::Effects, -3);
    EXPECT_FLOAT_EQ(mixer.BusGain(AudioBus::Effects), 0.f);
}

TEST(Mixer, VolumeAndMuteApplyWhileTheMutedPlayerKeepsRunning) {
    Mixer mixer;
    PlayerHandle music = mixer.CreatePlayer();
    ASSERT_TRUE(mixer.SetClip(music, Constant(0.8f, 1000)));
    mixer.SetVolume(music, 0.25f);
    mixer.Play(music);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 10)[0], 0.2f);

    mixer.SetMute(music, true);
    EXPECT_TRUE(mixer.IsMuted(music));
    // Covers frames 10 to 989 of the clip; index 5 is the right sample of the third one.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 980)[5], 0.f);
    EXPECT_TRUE(mixer.IsPlaying(music));
    mixer.SetMute(music, false);
    std::vector<float> out = MixFrames(mixer, 20);
    EXPECT_FLOAT_EQ(out[0], 0.2f);  // frame 990: the muted stretch was consumed
    EXPECT_FLOAT_EQ(out[2 * 10], 0.f);
    EXPECT_FALSE(mixer.IsPlaying(music));

    // A player's volume stops at 1, while a bus gain may go above it, as the 4 in the bus test
    // does.
    mixer.SetVolume(music, 7.f);
    EXPECT_FLOAT_EQ(mixer.Volume(music), 1.f);
}

TEST(Mixer, LoopingPlayerWrapsAroundUntilStopped) {
    Mixer mixer;
    auto ramp = std::make_shared<AudioClip>();
    ramp->Samples = {0.1f, 0.2f, 0.3f};
    PlayerHandle player = mixer.CreatePlayer();
    mixer.SetClip(player, ramp);
    mixer.SetLoop(player, true);
    mixer.Play(player);
    // Seven frames of a three-frame clip cross its end twice inside one call, so the wrap has to
    // happen within a mix and not just between mixes.
    std::vector<float> out = MixFrames(mixer, 7);
    std::vector<float> left;
    for (int i = 0; i < 7; ++i) left.push_back(out[2 * i]);
    EXPECT_EQ(left, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_TRUE(mixer.IsPlaying(player));
    mixer.Stop(player);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.f);
}

// The window pauses its audio device while nothing plays: a kept player that is stopped is
// silence, a delayed one-shot or a looping player is not.
TEST(Mixer, AnyPlayingOnlyWhileSomethingWillSound) {
    Mixer mixer;
    PlayerHandle music = mixer.CreatePlayer();
    mixer.SetClip(music, Constant(0.1f, 10));
    EXPECT_FALSE(mixer.AnyPlaying()) << "a player kept for later";
    mixer.SetLoop(music, true);
    mixer.Play(music);
    EXPECT_TRUE(mixer.AnyPlaying());
    mixer.Stop(music);
    EXPECT_FALSE(mixer.AnyPlaying());
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.1f, 10), 1, 20));
    EXPECT_TRUE(mixer.AnyPlaying()) << "waiting for its start";
    // The delay and the clip take 20 + 10 = 30 frames, so 40 goes past the end of both.
    mixer.Advance(40);
    EXPECT_FALSE(mixer.AnyPlaying()) << "ended";
}

TEST(Mixer, PoolLimitRefusesAndStaleHandlesDoNothing) {
    Mixer mixer(3);
    // A kept player holds its slot even with no clip set, so two one-shots are enough to fill a
    // pool of three.
    PlayerHandle kept = mixer.CreatePlayer();
    ASSERT_TRUE(kept.IsValid());
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.1f, 10)));
    ASSERT_TRUE(mixer.PlayOneShot(Constant(0.1f, 10)));
    EXPECT_FALSE(mixer.PlayOneShot(Constant(0.1f, 10)));
    EXPECT_FALSE(mixer.CreatePlayer().IsValid());

    mixer.Advance(10);  // both one-shots end
    EXPECT_EQ(mixer.BusySlots(), 1);
    mixer.ReleasePlayer(kept);
    PlayerHandle reused = mixer.CreatePlayer();
    ASSERT_TRUE(reused.IsValid());
    EXPECT_FALSE(mixer.SetClip(kept, Constant(0.1f, 10)));  // the old handle no longer reaches the slot
    mixer.SetVolume(kept, 0.f);
    // The new player still has its full volume, so the call through the stale handle changed
    // nothing.
    EXPECT_FLOAT_EQ(mixer.Volume(reused), 1.f);
}

TEST(Mixer, RefusesClipsItCannotPlay) {
    Mixer mixer;
    auto surround = std::make_shared<AudioClip>();
    surround->Channels = 6;
    // Twelve samples are two whole frames of six channels, so the clip is refused for its channel
    // count and not for being empty or ragged.
    surround->Samples.assign(12, 0.f);
    EXPECT_FALSE(mixer.PlayOneShot(surround));
    EXPECT_FALSE(mixer.PlayOneShot(nullptr));
    EXPECT_FALSE(mixer.SetClip(mixer.CreatePlayer(), nullptr));

    auto empty = std::make_shared<AudioClip>();
    EXPECT_TRUE(mixer.PlayOneShot(empty));  // accepted but over at once
    EXPECT_EQ(mixer.BusySlots(), 1);        // only the player created above
}

TEST(NullAudioDevice, FrameTimeEndsSoundsWithoutAnOutput) {
    Mixer mixer;
    PlayerHandle player = mixer.CreatePlayer();
    mixer.SetClip(player, Constant(0.5f, Mixer::SampleRate / 2));  // half a second
    mixer.Play(player);
    NullAudioDevice device(mixer);
    EXPECT_TRUE(device.IsSilent());
    // Half a second is 30 updates of 1/60 s. After 29 the player must still run; two more follow,
    // not one, so that rounding in 1.f / 60 cannot leave the last frame unplayed.
    for (int frame = 0; frame < 29; ++frame) device.Update(1.f / 60);
    EXPECT_TRUE(mixer.IsPlaying(player));
    device.Update(1.f / 60);
    device.Update(1.f / 60);
    EXPECT_FALSE(mixer.IsPlaying(player));
}

}  // namespace
}  // namespace chainfall::platform

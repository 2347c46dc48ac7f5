// What one device callback of the mixer costs (1024 frames, about 23 ms of sound), quiet and
// with the limiter working on a loud pile of effects, and whether it allocates: it runs on the
// audio thread, where an allocation could stall the sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "platform/audio/mixer.h"

namespace {

using namespace chainfall::platform;

constexpr int CallbackFrames = 1024;

std::shared_ptr<const AudioClip> Tone(float peak, float hz, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->Samples.resize(size_t(seconds * AudioClip::SampleRate));
    for (size_t i = 0; i < clip->Samples.size(); ++i)
        clip->Samples[i] = peak * std::sin(6.2831853f * hz * float(i) / AudioClip::SampleRate);
    return clip;
}

// Music on a looping player and `effects` looping effects; loud ones push the limiter.
void BM_MixCallback(benchmark::State& state) {
    const int effects = int(state.range(0));
    const float effectPeak = state.range(1) ? 0.4f : 0.02f;
    Mixer mixer(64);
    PlayerHandle music = mixer.CreatePlayer();
    mixer.SetBus(music, AudioBus::Music);
    mixer.SetClip(music, Tone(0.3f, 220, 8));
    mixer.SetLoop(music, true);
    mixer.Play(music);
    for (int i = 0; i < effects; ++i) {
        PlayerHandle player = mixer.CreatePlayer();
        mixer.SetClip(player, Tone(effectPeak, 440.f + 37.f * float(i), 0.5f));
        mixer.SetLoop(player, true);
        mixer.Play(player);
    }
    std::vector<float> out(size_t(CallbackFrames) * Mixer::OutputChannels);
    const long before = bench_support::AllocationCount();
    for (auto _ : state) {
        mixer.Mix(out.data(), CallbackFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_callback"] =
        double(bench_support::AllocationCount() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * CallbackFrames);
}
BENCHMARK(BM_MixCallback)->ArgsProduct({{0, 8, 32}, {0, 1}})->ArgNames({"effects", "loud"});

}  // namespace

BENCHMARK_MAIN();

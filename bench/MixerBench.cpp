// What the audio callback costs: one 10 ms block (441 frames at 44100 Hz) with 16 voices.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Voices = 16;
constexpr int BlockFrames = Engine::Mixer::SampleRate / 100;

std::shared_ptr<const Engine::AudioClip> Tone(int rate, int channels) {
    // One second of interleaved samples: 44100 Hz with 2 channels gives 88200 floats. The sine
    // below advances per float, not per frame, so left and right differ slightly.
    std::vector<float> pcm(static_cast<std::size_t>(rate * channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // The low amplitude leaves headroom: 16 voices at 0.05 and volume 0.5 add up to at most
        // 0.4 before the group's gain.
        pcm[i] = 0.05f * std::sin(static_cast<float>(i) * 0.01f);
    }
    return std::make_shared<const Engine::AudioClip>("tone", rate, channels, std::move(pcm));
}

// Arguments: the clips' sample rate and channel count.
void MixBlock(benchmark::State& state) {
    Engine::Mixer mixer;
    Engine::AudioMixerGroup* music = mixer.CreateGroup("Music");
    music->SetVolumeDecibels(-6.0f);
    const auto clip = Tone(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Declared after the mixer, so the sources are destroyed before the mixer they were built
    // with.
    std::vector<std::unique_ptr<Engine::AudioSource>> players;
    for (int i = 0; i < Voices; ++i) {
        auto player = std::make_unique<Engine::AudioSource>(mixer);
        // Odd voices go through the music group and even ones pass null, so half of the 16 take
        // the path with group gain.
        player->SetOutput(i % 2 ? music : nullptr);
        player->SetClip(clip);
        // The clip lasts one second, only 100 blocks, so without looping the voices would run out
        // early in the measurement.
        player->SetLoop(true);
        player->SetVolume(0.5f);
        player->Play();
        players.push_back(std::move(player));
    }
    std::vector<float> block(static_cast<std::size_t>(BlockFrames) * Engine::Mixer::Channels);
    for (auto _ : state) {
        mixer.Render(block.data(), BlockFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    mixer.Update();
    // An item is one frame of one voice: 441 * 16 = 7056 per block.
    state.SetItemsProcessed(state.iterations() * BlockFrames * Voices);
}

BENCHMARK(MixBlock)
    ->ArgNames({"rate", "channels"})
    ->Args({44100, 1})
    ->Args({44100, 2})
    ->Args({22050, 2})
    ->Args({48000, 2});

// The main thread's side per frame: a volume change on every player and taking in reports.
void MainThreadFrame(benchmark::State& state) {
    Engine::Mixer mixer;
    const auto clip = Tone(44100, 2);
    std::vector<std::unique_ptr<Engine::AudioSource>> players;
    for (int i = 0; i < Voices; ++i) {
        players.push_back(std::make_unique<Engine::AudioSource>(mixer));
        players.back()->SetClip(clip);
        players.back()->SetLoop(true);
        players.back()->Play();
    }
    std::vector<float> block(static_cast<std::size_t>(BlockFrames) * Engine::Mixer::Channels);
    float volume = 0.0f;
    for (auto _ : state) {
        // Steps by 0.01 and returns to 0 once past 0.9, so every pass sets a volume different from
        // the last one.
        volume = volume > 0.9f ? 0.0f : volume + 0.01f;
        for (auto& player : players) {
            player->SetVolume(volume);
        }
        mixer.Update();
        // Rendering belongs to the audio side, so it is kept off the clock, yet it still runs
        // between updates to keep the mixer moving.
        state.PauseTiming();
        mixer.Render(block.data(), BlockFrames);
        state.ResumeTiming();
    }
}

BENCHMARK(MainThreadFrame);

} // namespace

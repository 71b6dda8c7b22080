#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float PCM in -1..1 at its own rate. Clips are shared between the
// main thread and the audio callback through shared_ptr<const AudioClip>, so once made they
// never change.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    // Interleaved: frame f, channel c is Samples()[f * Channels() + c].
    const std::vector<float>& Samples() const { return samples; }
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Length() const { return static_cast<double>(Frames()) / sampleRate; }

    // Reads WAV or Ogg Vorbis, told apart by their first bytes. On failure returns null and,
    // when error is given, says why.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error = nullptr);
    static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<float> samples;
};

} // namespace Engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound at its own rate, held in one of four ways: float samples, 16-bit samples (short Ogg
// sounds: half the memory, still exact to the ear), the encoded Ogg bytes read a block at a
// time while it plays (long tracks: their bytes instead of tens of megabytes of samples), or
// only its length (nobody can hear it: nothing is decoded, and it still takes its time to play).
// Clips are shared between the main thread and the audio callback through
// shared_ptr<const AudioClip>, so once made they never change.
class AudioClip {
public:
    enum class Storage { Float, Int16, Streamed, LengthOnly };
    // What a decoder keeps of a file: everything to play it, or its length alone.
    enum class Decoding { Play, LengthOnly };
    // Ogg clips at least this long are streamed; shorter ones are decoded to 16-bit samples.
    static constexpr double StreamFromSeconds = 10.0;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    static std::shared_ptr<const AudioClip> Streamed(std::string name, int sampleRate, int channels, std::size_t frames,
                                                     std::shared_ptr<const std::vector<std::uint8_t>> ogg);
    static std::shared_ptr<const AudioClip> LengthOnly(std::string name, int sampleRate, int channels,
                                                       std::size_t frames);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    Storage Kind() const { return storage; }
    std::size_t Frames() const { return frames; }
    double Length() const { return static_cast<double>(Frames()) / sampleRate; }

    // The whole clip as interleaved float (frame f, channel c at f * Channels() + c), decoded
    // now when it is streamed, zeros when only its length is known: for tests and tools; the
    // mixer reads the storage itself.
    std::vector<float> Samples() const;
    const std::vector<float>& FloatSamples() const { return floats; }
    const std::vector<std::int16_t>& Int16Samples() const { return shorts; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& Encoded() const { return encoded; }

    // Reads WAV or Ogg Vorbis, told apart by their first bytes. On failure returns null and,
    // when error is given, says why.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error = nullptr, Decoding decoding = Decoding::Play);
    static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, std::string* error = nullptr,
                                                     Decoding decoding = Decoding::Play);

private:
    AudioClip(std::string name, int sampleRate, int channels, Storage storage);

    std::string name;
    int sampleRate;
    int channels;
    Storage storage;
    std::size_t frames = 0;
    std::vector<float> floats;
    std::vector<std::int16_t> shorts;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
};

} // namespace Engine

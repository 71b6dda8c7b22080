/*
 * Checks how WAV and Ogg Vorbis bytes become AudioClips, how a clip keeps its samples, and that
 * each way of keeping them sounds the same through the mixer. Most inputs are made in memory:
 * WavWriter lays out WAV bytes field by field, and EncodeVorbis runs computed signals through the
 * real encoder. Decoded clips are then compared with the signal they came from, or, for streaming,
 * sample by sample with a clip holding the whole decoded sound. Only the last test goes through
 * files on disk, in a temporary folder it removes.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/VorbisStream.h"
#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Engine::AudioClip;
using Bytes = std::vector<std::uint8_t>;

// A WAV file put together by hand, so that every field can be set or spoiled.
class WavWriter {
public:
    // Reads exactly four characters, so t must have at least that many; a shorter name carries its
    // own padding, as in "fmt ".
    WavWriter& Tag(const char* t) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(t[i]));
        }
        return *this;
    }
    // Low byte first, as RIFF stores numbers: 0xFFFE becomes FE FF. Bits above the sixteenth are
    // dropped.
    WavWriter& U16(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    // Low half first, then high: 70000 is 0x00011170 and is written as 70 11 01 00.
    WavWriter& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    WavWriter& Raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    // A "fmt " chunk; extensible puts the real format tag in the sub-format field.
    WavWriter& Format(std::uint16_t tag, int channels, int rate, int bits, bool extensible = false) {
        const auto ch = static_cast<std::uint32_t>(channels);
        const auto r = static_cast<std::uint32_t>(rate);
        // Bytes in one frame over all channels: two channels of 16 bits give 2 * 2 = 4.
        const auto align = ch * static_cast<std::uint32_t>(bits / 8);
        // The plain chunk body is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. The extensible one adds 24
        // more, written below, which makes 40.
        Tag("fmt ").U32(extensible ? 40 : 16).U16(extensible ? 0xFFFE : tag).U16(ch).U32(r).U32(r * align).U16(align);
        U16(static_cast<std::uint32_t>(bits));
        if (extensible) {
            // 22 is the size of what follows it: 2 for the valid bits, 4 for the channel mask and
            // 16 for the sub-format GUID, whose first two bytes hold the real tag.
            U16(22).U16(static_cast<std::uint32_t>(bits)).U32(0).U16(tag);
            bytes.insert(bytes.end(), 14, 0); // rest of the GUID
        }
        return *this;
    }
    // A claimedSize other than 0 goes into the header in place of the true size, to make a file
    // that promises more than it holds. No pad byte is added, so samples should have an even size.
    WavWriter& Data(const Bytes& samples, std::uint32_t claimedSize = 0) {
        return Tag("data").U32(claimedSize ? claimedSize : static_cast<std::uint32_t>(samples.size())).Raw(samples);
    }
    Bytes File() const {
        WavWriter riff;
        // The RIFF size covers the "WAVE" tag and the chunks but not its own eight bytes of
        // header, hence the 4. The chunks are wrapped in a second writer, so this one is left as
        // it was and can go on growing.
        riff.Tag("RIFF").U32(static_cast<std::uint32_t>(bytes.size() + 4)).Tag("WAVE").Raw(bytes);
        return riff.bytes;
    }

    Bytes bytes;
};

TEST(WavDecoding, SampleFormats) {
    struct Case {
        const char* name;
        std::uint16_t tag;
        int bits;
        bool extensible;
        Bytes data; // two samples: full scale negative-ish and half positive
        float first;
        float second;
    };
    float quarter = 0.25f;
    float minusHalf = -0.5f;
    Bytes floats(8);
    // Copied as they lie in memory, which is the file's byte order on a little-endian machine.
    std::memcpy(floats.data(), &quarter, 4);
    std::memcpy(floats.data() + 4, &minusHalf, 4);
    // Eight-bit samples are unsigned around 128: 0x00 gives -128 / 128 = -1 and 0xC0 gives 64 /
    // 128 = 0.5. The wider integers are signed, low byte first: 00 80 is -32768, or -1 after
    // dividing by 32768, and 00 40 is 16384, or 0.5.
    const Case cases[] = {
        {"8-bit", 1, 8, false, {0x00, 0xC0}, -1.0f, 0.5f},
        {"16-bit", 1, 16, false, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"24-bit", 1, 24, false, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"32-bit", 1, 32, false, {0, 0, 0, 0x80, 0, 0, 0, 0x40}, -1.0f, 0.5f},
        {"float", 3, 32, false, floats, 0.25f, -0.5f},
        {"extensible 16-bit", 1, 16, true, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavWriter w;
        w.Format(c.tag, 1, 8000, c.bits, c.extensible).Data(c.data);
        std::string error;
        const auto clip = AudioClip::Decode(w.File(), "x", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->SampleRate(), 8000);
        EXPECT_EQ(clip->Channels(), 1);
        ASSERT_EQ(clip->Frames(), 2u);
        EXPECT_NEAR(clip->Samples()[0], c.first, 1e-6f);
        EXPECT_NEAR(clip->Samples()[1], c.second, 1e-6f);
    }
}

TEST(WavDecoding, RoundTripOfSixteenBitStereo) {
    std::vector<float> pcm;
    for (int i = 0; i < 300; ++i) {
        pcm.push_back(std::sin(static_cast<float>(i) * 0.1f) * 0.8f);
        // The right channel is a ramp below zero and the left a sine, so swapped or mixed channels
        // would show.
        pcm.push_back(-static_cast<float>(i) / 300.0f);
    }
    const AudioClip original("tone", 22050, 2, pcm);
    const auto clip = AudioClip::Decode(Engine::WavDecoder::Encode16(original), "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 300u);
    EXPECT_NEAR(clip->Length(), 300.0 / 22050, 1e-12);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Rounding to the nearest of the 16-bit steps, each 1/32768 wide, is off by at most half a
        // step.
        ASSERT_NEAR(clip->Samples()[i], pcm[i], 0.5f / 32768) << i;
    }
}

TEST(WavDecoding, SkipsOtherChunksIncludingOddSizedOnes) {
    WavWriter w;
    // The size says 3 but four bytes follow. A reader that skips only three would look for the
    // next chunk one byte early and miss the format.
    w.Tag("LIST").U32(3).Raw({1, 2, 3, 0}); // odd size, padded to even
    w.Format(1, 1, 8000, 16).Tag("fact").U32(4).U32(2).Data({0x00, 0x40, 0x00, 0xC0});
    const auto clip = AudioClip::Decode(w.File(), "x");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Frames(), 2u);
    EXPECT_NEAR(clip->Samples()[1], -0.5f, 1e-6f);
}

TEST(WavDecoding, DataCutShortKeepsWhatIsThere) {
    WavWriter w;
    // The header claims 1000 bytes and six are there. A stereo frame of 16-bit samples takes four,
    // so one frame fits and two bytes are left over.
    w.Format(1, 2, 8000, 16).Data({0x00, 0x40, 0x00, 0x40, 0x00, 0x40}, 1000);
    const auto clip = AudioClip::Decode(w.File(), "x");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 1u) << "one whole stereo frame; the half frame is dropped";
}

// Each file has one thing wrong, and the decoder must both refuse it and fill in the error text,
// which is what ends up in front of whoever has to mend the file.
TEST(WavDecoding, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        Bytes file;
    };
    WavWriter noData;
    noData.Format(1, 1, 8000, 16);
    WavWriter noFormat;
    noFormat.Data({0, 0});
    WavWriter oddBits;
    oddBits.Format(1, 1, 8000, 12).Data({0, 0});
    WavWriter noChannels;
    noChannels.Format(1, 0, 8000, 16).Data({0, 0});
    WavWriter noRate;
    noRate.Format(1, 1, 0, 16).Data({0, 0});
    WavWriter shortFormat;
    // Written by hand because Format cannot make a chunk shorter than 16 bytes; this one stops
    // after six.
    shortFormat.Tag("fmt ").U32(6).U16(1).U16(1).U16(0);
    WavWriter compressed;
    compressed.Format(2, 1, 8000, 4).Data({0, 0});
    // With no chunks the file is only the 12-byte header, and cutting it to 10 ends it in the
    // middle of "WAVE".
    Bytes truncated = WavWriter().File();
    truncated.resize(10);
    const Case cases[] = {
        {"no data chunk", noData.File()},
        {"no format chunk", noFormat.File()},
        {"12-bit samples", oddBits.File()},
        {"no channels", noChannels.File()},
        {"no rate", noRate.File()},
        {"format chunk too short", shortFormat.File()},
        {"compressed format", compressed.File()},
        {"header cut off", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Engine::WavDecoder::Decode(c.file, "x", &error));
        EXPECT_FALSE(error.empty());
    }
}

// A short tone through the real encoder: what the build renders is decoded by the same code.
Bytes EncodeVorbis(const std::vector<float>& mono, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, rate, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    Bytes out;
    ogg_page page;
    // The page points into memory that the stream reuses, so its header and body are copied out
    // before the next page is asked for.
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing puts out the header packets even though they do not fill a page, so that the audio
    // starts on a page of its own, as the format requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    // Takes all the blocks the encoder has ready through analysis and bitrate control into
    // packets, and writes the pages that have become full. It runs after each chunk and once more
    // at the end.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Pageout gives a page only when enough has gathered; the rest waits in the stream
                // for a later chunk or the last flush.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                }
            }
        }
    };
    const std::size_t chunk = 1024;
    for (std::size_t at = 0; at < mono.size(); at += chunk) {
        const std::size_t n = std::min(chunk, mono.size() - at);
        // The buffer belongs to the encoder, which learns from vorbis_analysis_wrote how much of
        // it was filled. The last chunk may be short: 11025 samples make ten chunks of 1024 and
        // one of 785.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy_n(mono.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0); // the end of the stream
    drain();
    // The last page is seldom full, so without this flush the end of the sound would be lost.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    // Cleared in about the reverse order of setting up: the block and the encoder state still
    // refer to info, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

TEST(VorbisDecoding, DecodesAnEncodedTone) {
    const int rate = 22050;
    // Half a second: 22050 / 2 = 11025 samples.
    std::vector<float> tone(static_cast<std::size_t>(rate / 2));
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / rate));
    }
    const Bytes ogg = EncodeVorbis(tone, rate);
    std::string error;
    const auto clip = AudioClip::Decode(ogg, "tone", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->SampleRate(), rate);
    EXPECT_EQ(clip->Channels(), 1);
    // The samples are lossy but the length is not: the stream's end position lets the decoder cut
    // the padding of the last block.
    EXPECT_EQ(clip->Frames(), tone.size());
    // Lossy, so compare what a listener hears: loudness and pitch.
    double energy = 0.0;
    int crossings = 0;
    const auto& pcm = clip->Samples();
    for (std::size_t i = 1; i < pcm.size(); ++i) {
        energy += static_cast<double>(pcm[i]) * pcm[i];
        // Adds 1 whenever two neighbouring samples lie on different sides of zero.
        crossings += (pcm[i - 1] < 0.0f) != (pcm[i] < 0.0f);
    }
    const double rms = std::sqrt(energy / static_cast<double>(pcm.size()));
    // A sine's RMS is its peak over the square root of two, so a peak of 0.5 gives about 0.354.
    EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(crossings, 440, 4); // two crossings a period over half a second
}

// A sound that never repeats: a falling chirp under a slow swell, so a frame read from the
// wrong place shows.
std::vector<float> Chirp(int rate, double seconds) {
    std::vector<float> pcm(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double pitch = 900.0 - 40.0 * t;
        // The swell keeps the peak between 0.1 and 0.5, so the signal is neither silent for long
        // nor clipped.
        pcm[i] = static_cast<float>((0.3 + 0.2 * std::sin(t)) * std::sin(2.0 * std::numbers::pi * pitch * t));
    }
    return pcm;
}

// Plays the clip looped through a mixer for the given output frames.
std::vector<float> PlayLooped(const std::shared_ptr<const AudioClip>& clip, int frames) {
    // A mixer of its own for each call, so two runs to be compared both begin from the same state.
    Engine::Mixer mixer;
    Engine::NullAudioDevice device(mixer);
    Engine::AudioSource source(mixer, "music1");
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    std::vector<float> out;
    // Pulled in blocks with an Update after each, and the last block is cut to fit, so the result
    // covers exactly the frames asked for.
    for (int done = 0; done < frames; done += 4410) {
        const std::vector<float>& block = device.Pull(std::min(4410, frames - done));
        out.insert(out.end(), block.begin(), block.end());
        mixer.Update();
    }
    return out;
}

TEST(VorbisStreaming, LongStreamsKeepTheirBytesShortOnesSixteenBitSamples) {
    struct Case {
        double seconds;
        AudioClip::Decoding decoding;
        AudioClip::Storage storage;
    };
    // For playing, the length decides: clips over StreamFromSeconds stay encoded, shorter ones
    // become 16-bit samples. LengthOnly overrides that and keeps neither, whatever the length.
    const Case cases[] = {
        {1.0, AudioClip::Decoding::Play, AudioClip::Storage::Int16},
        {AudioClip::StreamFromSeconds + 0.5, AudioClip::Decoding::Play, AudioClip::Storage::Streamed},
        {1.0, AudioClip::Decoding::LengthOnly, AudioClip::Storage::LengthOnly},
        {AudioClip::StreamFromSeconds + 0.5, AudioClip::Decoding::LengthOnly, AudioClip::Storage::LengthOnly},
    };
    const int rate = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::vector<float> pcm = Chirp(rate, c.seconds);
        const Bytes ogg = EncodeVorbis(pcm, rate);
        const auto clip = AudioClip::Decode(ogg, "chirp", nullptr, c.decoding);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Kind(), c.storage);
        EXPECT_EQ(clip->Frames(), pcm.size()) << "every storage knows the whole length";
        EXPECT_EQ(clip->SampleRate(), rate);
        EXPECT_EQ(clip->FloatSamples().empty(), true) << "nothing held as float";
        EXPECT_EQ(clip->Int16Samples().empty(), c.storage != AudioClip::Storage::Int16);
        // Only a streamed clip needs its encoded bytes, as they are what it plays from.
        EXPECT_EQ(clip->Encoded() != nullptr, c.storage == AudioClip::Storage::Streamed);
    }
}

TEST(VorbisStreaming, ReadingAStreamGivesExactlyWhatWholeDecodingGives) {
    const int rate = 8000;
    // 20 seconds at 8000 give 160000 frames, long enough to be streamed and to leave room for the
    // far jumps below.
    const Bytes ogg = EncodeVorbis(Chirp(rate, 20.0), rate);
    std::vector<float> whole;
    int decodedRate = 0;
    int channels = 0;
    ASSERT_TRUE(Engine::VorbisDecoder::DecodeAll(ogg, whole, decodedRate, channels));
    const auto clip = AudioClip::Decode(ogg, "chirp");
    ASSERT_EQ(clip->Kind(), AudioClip::Storage::Streamed);
    ASSERT_EQ(clip->Frames(), whole.size());
    const auto stream = Engine::VorbisStream::Open(clip->Encoded(), clip->Frames());
    ASSERT_TRUE(stream);
    auto expectFrame = [&](std::size_t f) {
        float left = 0.0f;
        float right = 0.0f;
        stream->Read(f, left, right);
        // Compared exactly, not nearly: reading piece by piece must not change a single sample. A
        // failed ASSERT in a lambda leaves only the lambda, so the loops around it go on.
        ASSERT_EQ(left, whole[f]) << "frame " << f;
        ASSERT_EQ(right, whole[f]) << "mono on both sides, frame " << f;
    };
    // Twice through, as a loop plays: the second pass comes round through the kept head.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t f = 0; f < whole.size(); ++f) {
            expectFrame(f);
        }
    }
    // Jumps back and far ahead, as seeking does.
    for (std::size_t f : {std::size_t{50000}, std::size_t{7000}, std::size_t{150000}, std::size_t{100}}) {
        for (std::size_t g = f; g < f + 3000 && g < whole.size(); ++g) {
            expectFrame(g);
        }
    }
    // Starting at 1 proves that Read writes the silence itself rather than leaving the value
    // alone.
    float left = 1.0f;
    float right = 1.0f;
    stream->Read(whole.size(), left, right);
    EXPECT_EQ(left, 0.0f) << "past the end is silence";
}

TEST(VorbisStreaming, StreamedAndSixteenBitClipsLoopThroughTheMixerAsTheirWholeSamplesDo) {
    struct Case {
        const char* what;
        int rate;
        double seconds;
        AudioClip::Storage storage;
    };
    const Case cases[] = {
        {"a streamed track at the mixer's rate", Engine::Mixer::SampleRate, AudioClip::StreamFromSeconds + 0.2,
         AudioClip::Storage::Streamed},
        {"a streamed track resampled", 8000, AudioClip::StreamFromSeconds + 1.0, AudioClip::Storage::Streamed},
        {"a short sound resampled", 11025, 0.7, AudioClip::Storage::Int16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto clip = AudioClip::Decode(EncodeVorbis(Chirp(c.rate, c.seconds), c.rate), "chirp");
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->Kind(), c.storage);
        // Same rate, same channel and the very samples the clip decodes to, so the way they are
        // kept is the only difference between the two runs.
        const auto whole = std::make_shared<const AudioClip>("chirp", c.rate, 1, clip->Samples());
        // Two and a half passes, so the output crosses the loop's seam twice.
        const int frames = static_cast<int>(clip->Length() * Engine::Mixer::SampleRate * 2.5);
        const std::vector<float> streamed = PlayLooped(clip, frames);
        const std::vector<float> reference = PlayLooped(whole, frames);
        ASSERT_EQ(streamed.size(), reference.size());
        // The full size stands for no difference. The search stops at the first one, so a mismatch
        // is reported once with its place instead of once for each sample after it.
        std::size_t firstDifference = streamed.size();
        for (std::size_t i = 0; i < streamed.size() && firstDifference == streamed.size(); ++i) {
            if (streamed[i] != reference[i]) {
                firstDifference = i;
            }
        }
        EXPECT_EQ(firstDifference, streamed.size()) << "output sample " << firstDifference << " differs";
        // Two silent outputs would be equal as well, so the mean energy must also show that
        // something was played.
        double energy = 0.0;
        for (float sample : streamed) {
            energy += static_cast<double>(sample) * sample;
        }
        EXPECT_GT(energy / static_cast<double>(streamed.size()), 0.01) << "and it is heard";
    }
}

TEST(VorbisDecoding, DamagedStreamIsRefused) {
    // Starts with the mark of a real Ogg page and goes on with filler, so it looks like Ogg at
    // first and the error must name that format.
    Bytes junk = {'O', 'g', 'g', 'S'};
    junk.resize(200, 0x5A);
    std::string error;
    EXPECT_FALSE(AudioClip::Decode(junk, "junk", &error));
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos);
}

TEST(ClipFiles, LoadsByPathAndNamesTheClipAfterTheFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("brenvik-clip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Named "x" here, so the name "click" found after loading can only come from the file.
    const AudioClip clip("x", 8000, 1, std::vector<float>(10, 0.5f));
    const auto path = dir / "click.wav";
    {
        // The inner block closes the stream, so all the bytes are written out before LoadFile
        // opens the path.
        std::ofstream out(path, std::ios::binary);
        const Bytes bytes = Engine::WavDecoder::Encode16(clip);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto loaded = AudioClip::LoadFile(path.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "click");
    EXPECT_EQ(loaded->Frames(), 10u);

    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile((dir / "missing.ogg").string(), &error));
    // The message must name the file, since a caller loading many could not tell otherwise which
    // one is absent.
    EXPECT_NE(error.find("missing.ogg"), std::string::npos);
    const Bytes text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(AudioClip::Decode(text, "text", &error));
    std::filesystem::remove_all(dir);
}

} // namespace

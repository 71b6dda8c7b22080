// Reads back every file the build rendered, as the game will, and checks the promises the
// game relies on: they exist and decode, they have the right shape and length, loops close
// without a click, and levels sit where the mixer expects them.

#include "Loudness.h"
#include "StereoBuffer.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace Brenvik::AudioTool;

namespace {

enum class Kind { Music, Background, OneShot };

struct Expected {
    const char* path;
    Kind kind;
};

const Expected files[] = {
    {"music/menu.ogg", Kind::Music},          {"music/difficulty0.ogg", Kind::Music},
    {"music/difficulty1.ogg", Kind::Music},   {"music/difficulty2.ogg", Kind::Music},
    {"music/difficulty3.ogg", Kind::Music},   {"music/difficulty4.ogg", Kind::Music},
    {"background/pond0.ogg", Kind::Background}, {"background/pond1.ogg", Kind::Background},
    {"background/pond2.ogg", Kind::Background}, {"background/pond3.ogg", Kind::Background},
    {"background/pond4.ogg", Kind::Background}, {"sounds/oneshot0.ogg", Kind::OneShot},
    {"sounds/oneshot1.ogg", Kind::OneShot},   {"sounds/oneshot2.ogg", Kind::OneShot},
    {"sounds/oneshot3.ogg", Kind::OneShot},   {"sounds/oneshot4.ogg", Kind::OneShot},
    {"sounds/oneshot5.ogg", Kind::OneShot},   {"sounds/oneshot6.ogg", Kind::OneShot},
    {"sounds/undo.ogg", Kind::OneShot},       {"sounds/victory.ogg", Kind::OneShot},
    {"sounds/defeat.ogg", Kind::OneShot},     {"sounds/button.ogg", Kind::OneShot},
    {"sounds/back.ogg", Kind::OneShot},       {"sounds/star1.ogg", Kind::OneShot},
    {"sounds/star2.ogg", Kind::OneShot},      {"sounds/star3.ogg", Kind::OneShot},
};

struct Decoded {
    int channels = 0;
    long rate = 0;
    long long declaredFrames = 0;
    StereoBuffer buffer;
};

std::optional<Decoded> Decode(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    Decoded decoded;
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.rate = info->rate;
    decoded.declaredFrames = ov_pcm_total(&file, -1);
    int section = 0;
    float** pcm = nullptr;
    while (true) {
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        if (frames == 0) {
            break;
        }
        for (long i = 0; i < frames; ++i) {
            decoded.buffer.left.push_back(pcm[0][i]);
            decoded.buffer.right.push_back(pcm[decoded.channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&file);
    return decoded;
}

std::string AudioDir() {
    return std::string(BRENVIK_BUILD_DATA_DIR) + "/audio/";
}

StereoBuffer Slice(const StereoBuffer& buffer, std::size_t from, std::size_t count) {
    StereoBuffer part(count);
    for (std::size_t i = 0; i < count; ++i) {
        part.left[i] = buffer.left[from + i];
        part.right[i] = buffer.right[from + i];
    }
    return part;
}

// How far a frame lands from where the two before it point: a click is a frame far off that
// line, while even bright music bends it only a little from one frame to the next.
float Jerk(const std::vector<float>& samples, std::size_t at) {
    const std::size_t n = samples.size();
    const float x0 = samples[(at + n - 2) % n];
    const float x1 = samples[(at + n - 1) % n];
    return std::fabs(samples[at % n] - (2.0f * x1 - x0));
}

// The jerk that only the rarest 0.1% of frames exceed, so one transient does not excuse a click.
float UsualLargestJerk(const std::vector<float>& samples) {
    std::vector<float> jerks;
    jerks.reserve(samples.size());
    for (std::size_t i = 2; i < samples.size(); ++i) {
        jerks.push_back(Jerk(samples, i));
    }
    const auto at = jerks.begin() + static_cast<long>(jerks.size() * 999 / 1000);
    std::nth_element(jerks.begin(), at, jerks.end());
    return *at;
}

struct SeamReport {
    float jerk = 0.0f;         // worst of the two channels, over the first two frames after the wrap
    float usualJerk = 0.0f;    // of the same channel
    double levelJumpDb = 0.0;  // RMS of the window after the seam minus the one before
};

SeamReport Seam(const StereoBuffer& buffer) {
    SeamReport report;
    bool first = true;
    for (const auto* channel : {&buffer.left, &buffer.right}) {
        const float jerk = std::max(Jerk(*channel, 0), Jerk(*channel, 1));
        const float usual = UsualLargestJerk(*channel);
        // Keep the channel whose seam stands out more.
        if (first || jerk * report.usualJerk > report.jerk * usual) {
            report.jerk = jerk;
            report.usualJerk = usual;
            first = false;
        }
    }
    // A quarter of a second: long enough that one note's attack does not decide it.
    const std::size_t window = sampleRate / 4;
    const double before = Loudness::RmsDb(Slice(buffer, buffer.Frames() - window, window));
    const double after = Loudness::RmsDb(Slice(buffer, 0, window));
    report.levelJumpDb = after - before;
    return report;
}

bool Rendered() {
    return BRENVIK_AUDIO_RENDERED != 0;
}

TEST(SeamCheck, FindsAClickAndALevelJump) {
    // The checks the rendered loops rely on must be able to fail.
    StereoBuffer smooth(44100);
    for (std::size_t i = 0; i < smooth.Frames(); ++i) {
        smooth.left[i] = static_cast<float>(0.5 * std::sin(6.283185307179586 * 441.0 * double(i) / sampleRate));
        smooth.right[i] = smooth.left[i];
    }
    const SeamReport good = Seam(smooth);
    EXPECT_LE(good.jerk, good.usualJerk * 1.01f);
    EXPECT_NEAR(good.levelJumpDb, 0.0, 0.1);

    StereoBuffer clicked = smooth;
    clicked.Resize(smooth.Frames() - 25);  // cuts the sine mid-cycle
    EXPECT_GT(Seam(clicked).jerk, Seam(clicked).usualJerk * 2.0f);

    StereoBuffer stepped = smooth;
    for (std::size_t i = stepped.Frames() / 2; i < stepped.Frames(); ++i) {
        stepped.left[i] *= 0.25f;
        stepped.right[i] *= 0.25f;
    }
    EXPECT_GT(Seam(stepped).levelJumpDb, 10.0);
}

class RenderedAudio : public testing::TestWithParam<Expected> {};

TEST_P(RenderedAudio, DecodesWithTheRightShapeAndLevels) {
    if (!Rendered()) {
        GTEST_SKIP() << "audio rendering is switched off in this build";
    }
    const Expected expected = GetParam();
    const std::string path = AudioDir() + expected.path;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const auto decoded = Decode(path);
    ASSERT_TRUE(decoded) << "does not decode: " << path;
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->rate, 44100);
    const StereoBuffer& buffer = decoded->buffer;
    EXPECT_EQ(static_cast<long long>(buffer.Frames()), decoded->declaredFrames);

    const double seconds = double(buffer.Frames()) / sampleRate;
    const double rms = Loudness::RmsDb(buffer);
    const double peak = Loudness::PeakDb(buffer);
    std::printf("%-24s %9zu frames %7.2f s  RMS %6.1f dBFS  peak %5.1f dBFS\n", expected.path, buffer.Frames(),
                seconds, rms, peak);
    EXPECT_LT(peak, -0.3) << "peaks must stay under full scale after encoding";

    switch (expected.kind) {
    case Kind::Music:
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        EXPECT_NEAR(rms, -18.0, 1.0);
        break;
    case Kind::Background:
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        EXPECT_LT(rms, -26.0) << "the pond sits well under the music";
        EXPECT_GT(rms, -40.0) << "but is still there";
        break;
    case Kind::OneShot:
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 6.0);
        EXPECT_NEAR(peak, -3.0, 1.5) << "peak-normalised (the encoder moves a noisy peak a little)";
        // Faded in and out: no click when the sound starts or stops.
        for (const auto* channel : {&buffer.left, &buffer.right}) {
            EXPECT_LT(std::fabs(channel->front()), 0.01f);
            EXPECT_LT(std::fabs(channel->back()), 0.01f);
        }
        break;
    }
}

class RenderedLoop : public testing::TestWithParam<Expected> {};

TEST_P(RenderedLoop, ClosesWithoutAClick) {
    const Expected expected = GetParam();
    if (!Rendered()) {
        GTEST_SKIP() << "audio rendering is switched off in this build";
    }
    const auto decoded = Decode(AudioDir() + expected.path);
    ASSERT_TRUE(decoded);
    const SeamReport seam = Seam(decoded->buffer);
    std::printf("%-24s seam jerk %.4f (usual %.4f), level %+.1f dB\n", expected.path, seam.jerk, seam.usualJerk,
                seam.levelJumpDb);
    EXPECT_LE(seam.jerk, seam.usualJerk) << "a click where the loop wraps";
    EXPECT_LT(std::fabs(seam.levelJumpDb), 6.0) << "the level jumps where the loop wraps";
}

std::string Name(const testing::TestParamInfo<Expected>& info) {
    std::string name = info.param.path;
    name = name.substr(name.find('/') + 1);
    name = name.substr(0, name.find('.'));
    return name;
}

std::vector<Expected> Loops() {
    std::vector<Expected> loops;
    for (const Expected& file : files) {
        if (file.kind != Kind::OneShot) {
            loops.push_back(file);
        }
    }
    return loops;
}

INSTANTIATE_TEST_SUITE_P(Files, RenderedAudio, testing::ValuesIn(files), Name);
INSTANTIATE_TEST_SUITE_P(Files, RenderedLoop, testing::ValuesIn(Loops()), Name);

}  // namespace

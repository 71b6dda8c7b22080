/*
 * Checks the loop and level tools on small synthetic buffers whose right answers can be worked out
 * by hand. The loop tests build a buffer longer than the loop, show with Step that a plain cut
 * would click, then let FoldTail or CrossfadeTail work the surplus into the start and measure the
 * step again. The level tests send known peaks or sines through limiting, normalising, fading and
 * trimming. These calls change the buffer in place, so a test that needs the old frames copies
 * them first.
 */
#include "LoopSeam.h"
#include "Loudness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Brenvik::AudioTool;

namespace {

constexpr double twoPi = 6.283185307179586;

// The jump heard on wrapping from the last frame to the first. It reads the left channel alone and
// needs at least one frame, since front() and back() of an empty vector are undefined.
float Step(const StereoBuffer& buffer) {
    return std::fabs(buffer.left.back() - buffer.left.front());
}

TEST(LoopSeam, FoldedTailContinuesTheLastFrameIntoTheFirst) {
    // A note struck shortly before the loop's end rings on past it, as reverb does.
    constexpr std::size_t loop = 4000;
    constexpr std::size_t strike = loop - 150;  // the tone is near its crest at the seam
    // The 3000 extra frames are fewer than the 4000 of the loop, so the tail folds once and frame
    // 3999 gets nothing added.
    StereoBuffer buffer(loop + 3000);
    for (std::size_t i = strike; i < buffer.Frames(); ++i) {
        const double t = double(i - strike);
        const auto value = static_cast<float>(std::sin(twoPi * 220.0 * t / sampleRate) * std::exp(-t / 800.0));
        buffer.left[i] = value;
        buffer.right[i] = value;
    }
    StereoBuffer cut = buffer;
    cut.Resize(loop);
    ASSERT_GT(Step(cut), 0.2f) << "the fixture must show a click when the tail is simply cut";

    LoopSeam::FoldTail(buffer, loop);
    ASSERT_EQ(buffer.Frames(), loop);
    EXPECT_LT(Step(buffer), 0.05f);
    // Frame 0 was silent before the strike, so after folding it holds just the old frame 4000, 150
    // frames into the note. Frame 3999 is 149 frames in, which is why the step becomes small.
    EXPECT_NEAR(buffer.left[0], std::sin(twoPi * 220.0 * 150.0 / sampleRate) * std::exp(-150.0 / 800.0), 1e-5);
}

TEST(LoopSeam, TailLongerThanTheLoopWrapsAgain) {
    StereoBuffer buffer(250);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.left[i] = 1.0f;
        buffer.right[i] = -1.0f;
    }
    LoopSeam::FoldTail(buffer, 100);
    ASSERT_EQ(buffer.Frames(), 100u);
    // Frame i sums the old frames i, i + 100 and i + 200. The third pass ends at 249, so frames 0
    // to 49 add three ones and frames 50 to 99 add two.
    EXPECT_FLOAT_EQ(buffer.left[0], 3.0f);
    EXPECT_FLOAT_EQ(buffer.left[49], 3.0f);
    EXPECT_FLOAT_EQ(buffer.left[50], 2.0f);
    EXPECT_FLOAT_EQ(buffer.right[99], -2.0f);
}

TEST(LoopSeam, CrossfadeStartsWithWhatFollowedTheEnd) {
    // The start and the end are unrelated: a tone that begins at a different phase than the end.
    constexpr std::size_t loop = 5000;
    constexpr std::size_t fade = 1000;
    StereoBuffer buffer(loop + fade);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        const auto value = static_cast<float>(0.8 * std::sin(twoPi * 330.0 * double(i) / sampleRate + 1.0));
        buffer.left[i] = value;
        buffer.right[i] = value;
    }
    StereoBuffer cut = buffer;
    cut.Resize(loop);
    ASSERT_GT(Step(cut), 0.2f);

    const StereoBuffer original = buffer;
    LoopSeam::CrossfadeTail(buffer, loop, fade);
    ASSERT_EQ(buffer.Frames(), loop);
    // The new first frame should sit close to the old frame 5000, so the seam may step about as
    // far as the tone itself does there. The small constant keeps the bound usable if that step is
    // near zero.
    const float usualStep = std::fabs(original.left[loop] - original.left[loop - 1]);
    EXPECT_LT(Step(buffer), usualStep * 1.5f + 1e-3f);
    EXPECT_EQ(buffer.left[fade + 10], original.left[fade + 10]) << "past the fade the loop is untouched";
}

TEST(Loudness, SoftLimitKeepsPeaksUnderTheCeilingAndQuietSamplesAsTheyAre) {
    StereoBuffer buffer(5);
    buffer.left = {0.1f, -0.5f, 0.95f, 1.6f, -3.0f};
    buffer.right = {0.0f, 0.2f, -1.2f, 0.3f, 0.0f};
    Loudness::SoftLimit(buffer, -1.0);
    const float ceiling = static_cast<float>(Loudness::FromDb(-1.0));
    EXPECT_FLOAT_EQ(buffer.left[0], 0.1f);
    EXPECT_FLOAT_EQ(buffer.left[1], -0.5f);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        EXPECT_LE(std::fabs(buffer.left[i]), ceiling);
        EXPECT_LE(std::fabs(buffer.right[i]), ceiling);
    }
    // Order is kept: louder in stays louder out.
    EXPECT_LT(buffer.left[2], buffer.left[3]);
    // The strict comparisons rule out a hard clip, which would put 1.6 and 3.0 at the same
    // ceiling.
    EXPECT_LT(buffer.left[4], -buffer.left[3]);
}

TEST(Loudness, NormalisesRmsAndPeak) {
    StereoBuffer buffer(44100);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        // An amplitude of 0.01 peaks at -40 dB, with an RMS near -43 dB, so reaching -18 dB takes
        // a gain of about 25 dB.
        buffer.left[i] = static_cast<float>(0.01 * std::sin(twoPi * 440.0 * double(i) / sampleRate));
        buffer.right[i] = buffer.left[i];
    }
    Loudness::NormaliseRms(buffer, -18.0, -1.0);
    EXPECT_NEAR(Loudness::RmsDb(buffer), -18.0, 0.01);
    Loudness::NormalisePeak(buffer, -3.0);
    EXPECT_NEAR(Loudness::PeakDb(buffer), -3.0, 0.01);
    // A full-scale sine reads 3 dB under its peak.
    EXPECT_NEAR(Loudness::RmsDb(buffer), -6.0, 0.05);
}

TEST(Loudness, FadesReachSilenceAtBothEnds) {
    StereoBuffer buffer(1000);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.left[i] = 0.9f;
        buffer.right[i] = -0.9f;
    }
    Loudness::FadeEdges(buffer, 100.0 / sampleRate, 200.0 / sampleRate);
    EXPECT_EQ(buffer.left.front(), 0.0f);
    EXPECT_EQ(buffer.right.back(), 0.0f);
    // Frame 50 is halfway through the 100-frame fade-in and frame 899 halfway through the
    // 200-frame fade-out, where a straight ramp gives 0.45. Frame 500 lies in neither.
    EXPECT_LT(buffer.left[50], 0.5f);
    EXPECT_FLOAT_EQ(buffer.left[500], 0.9f);
    EXPECT_LT(std::fabs(buffer.right[899]), 0.5f);
}

TEST(Loudness, TrimTailDropsWhatIsFarUnderThePeak) {
    StereoBuffer buffer(1000);
    buffer.left[10] = 1.0f;
    buffer.left[300] = 0.1f;     // -20 dB: kept
    buffer.right[600] = 0.001f;  // -60 dB: dropped
    Loudness::TrimTail(buffer, -40.0, 0.0);
    // The peak of 1.0 puts the -40 dB threshold at 0.01. Frame 300 is the last one above it, and
    // frames 0 to 300 make 301.
    EXPECT_EQ(buffer.Frames(), 301u);
}

}  // namespace

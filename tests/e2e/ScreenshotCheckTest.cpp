/*
 * Judges pictures by their pixels, and tries that judgement on pictures it draws itself. Look
 * counts coarse colours in one picture and fills a Verdict; Compare reduces two pictures to block
 * averages and fills a Likeness. Both report failure through a false read flag and a text in why,
 * which the tests print. The last two tests take their file lists from environment variables and
 * are skipped when these are unset. STB_IMAGE_STATIC keeps the decoder's functions private to this
 * translation unit, so another copy in the same program does not clash at link time.
 */
#include "engine/render/Image.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a screenshot shows, roughly: enough to tell a drawn frame from a blank or cleared one.
struct Verdict {
    bool read = false;
    int width = 0;
    int height = 0;
    int colours = 0;            // distinct colours at 4 bits a channel
    double offBackground = 0.0; // share of pixels not of the most common colour
    std::string why;

    // Both limits must hold: a rich gradient over a tiny area fails the share, and two flat halves
    // fail the colour count although half the picture is off the background.
    bool Drawn() const { return read && colours >= 32 && offBackground >= 0.05; }
};

Verdict Look(const std::string& path) {
    Verdict verdict;
    int channels = 0;
    // Asking for 3 channels makes stb convert to packed RGB, so the stride below is 3 bytes
    // whatever the file holds.
    stbi_uc* pixels = stbi_load(path.c_str(), &verdict.width, &verdict.height, &channels, 3);
    if (pixels == nullptr) {
        verdict.why = "cannot read " + path + ": " + stbi_failure_reason();
        return verdict;
    }
    verdict.read = true;
    std::map<int, int> counts;
    const std::size_t total = static_cast<std::size_t>(verdict.width) * static_cast<std::size_t>(verdict.height);
    for (std::size_t i = 0; i < total; ++i) {
        const stbi_uc* p = pixels + 3 * i;
        // Keeps the top four bits of each channel and packs them into 12, so at most 4096 keys can
        // arise. A pixel of 0x0A, 0x34, 0x40 gives 0, 3 and 4, and so key 0x034.
        ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
    stbi_image_free(pixels);
    int most = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
    }
    verdict.colours = static_cast<int>(counts.size());
    // The background is the fullest bucket, wherever its pixels lie. If 80 of 100 pixels share it
    // the result is 0.2; an empty picture must not divide by zero.
    verdict.offBackground = total == 0 ? 0.0 : 1.0 - static_cast<double>(most) / static_cast<double>(total);
    std::ostringstream why;
    why << path << ": " << verdict.width << "x" << verdict.height << ", " << verdict.colours << " colours, "
        << verdict.offBackground * 100.0 << "% off the background";
    verdict.why = why.str();
    return verdict;
}

// Two pictures compared by the averages of coarse blocks, so antialiasing and a pixel of
// rounding do not count but a board drawn elsewhere, larger, or cut off does.
struct Likeness {
    // True only once both pictures were decoded and have the same size, so a size mismatch leaves
    // it false too.
    bool read = false;
    double largest = 0.0; // the largest difference of a block's channel average, 0..255
    double mean = 0.0;    // the mean of those differences over all blocks and channels
    std::string why;

    static constexpr int Blocks = 24; // across the shorter side
    static constexpr double MaxLargest = 40.0;
    static constexpr double MaxMean = 4.0;
    bool Alike() const { return read && largest <= MaxLargest && mean <= MaxMean; }
};

// Sums each channel per cell, then divides by the pixels that fell in the cell. The result lies
// row by row, three channels to a cell.
std::vector<double> BlockAverages(const stbi_uc* pixels, int width, int height, int block, int columns, int rows) {
    std::vector<double> sums(static_cast<std::size_t>(columns * rows * 3), 0.0);
    std::vector<int> counts(static_cast<std::size_t>(columns * rows), 0);
    for (int y = 0; y < height; ++y) {
        // Pixels past the last whole block are counted in the last row or column, as they would
        // otherwise index past the vectors. At 320x180 with blocks of 7 there are 45 columns
        // covering 315 pixels, so the last one is 12 wide.
        const int row = std::min(y / block, rows - 1);
        for (int x = 0; x < width; ++x) {
            const int cell = row * columns + std::min(x / block, columns - 1);
            const stbi_uc* p = pixels + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            for (int c = 0; c < 3; ++c) {
                sums[static_cast<std::size_t>(cell * 3 + c)] += p[c];
            }
            ++counts[static_cast<std::size_t>(cell)];
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        // Dividing i by 3 turns a channel index back into its cell. The floor of 1 keeps an empty
        // cell from dividing by zero.
        sums[i] /= std::max(counts[i / 3], 1);
    }
    return sums;
}

Likeness Compare(const std::string& first, const std::string& second) {
    Likeness likeness;
    int widths[2] = {0, 0};
    int heights[2] = {0, 0};
    int channels = 0;
    stbi_uc* a = stbi_load(first.c_str(), &widths[0], &heights[0], &channels, 3);
    // Both are loaded before either is checked, so one failure path can free both; stbi_image_free
    // accepts a null pointer.
    stbi_uc* b = stbi_load(second.c_str(), &widths[1], &heights[1], &channels, 3);
    std::ostringstream why;
    why << first << " against " << second << ": ";
    if (a == nullptr || b == nullptr || widths[0] != widths[1] || heights[0] != heights[1]) {
        why << (a == nullptr || b == nullptr ? "cannot read both" : "sizes differ");
        likeness.why = why.str();
        stbi_image_free(a);
        stbi_image_free(b);
        return likeness;
    }
    // Blocks are square: 1280x720 gives 720 / 24 = 30, so 42 columns and 24 rows. The floor of 1
    // matters below 24 pixels, where the quotient is 0 and would then be divided by.
    const int block = std::max(std::min(widths[0], heights[0]) / Likeness::Blocks, 1);
    const int columns = std::max(widths[0] / block, 1);
    const int rows = std::max(heights[0] / block, 1);
    const std::vector<double> averagesA = BlockAverages(a, widths[0], heights[0], block, columns, rows);
    const std::vector<double> averagesB = BlockAverages(b, widths[1], heights[1], block, columns, rows);
    stbi_image_free(a);
    stbi_image_free(b);
    double total = 0.0;
    for (std::size_t i = 0; i < averagesA.size(); ++i) {
        const double difference = std::abs(averagesA[i] - averagesB[i]);
        likeness.largest = std::max(likeness.largest, difference);
        total += difference;
    }
    likeness.read = true;
    likeness.mean = total / static_cast<double>(averagesA.size());
    why << "largest block difference " << likeness.largest << ", mean " << likeness.mean;
    likeness.why = why.str();
    return likeness;
}

std::string Temporary(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("brenvik-check-" + name + ".png")).string();
}

TEST(ScreenshotCheck, TellsBlankPicturesFromDrawnOnes) {
    Engine::Image black(320, 180, Engine::Color::Black());
    Engine::Image cleared(320, 180, Engine::Color::Hex(0x0A3440));
    Engine::Image speck = cleared;
    // One stray pixel adds a second colour and a share of 1 in 57600, far below both limits.
    speck.Set(10, 10, Engine::Color::White());
    Engine::Image drawn = cleared;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            const float dx = static_cast<float>(x - 160);
            const float dy = static_cast<float>(y - 90);
            if (dx * dx + dy * dy < 70.0f * 70.0f) {
                drawn.Set(x, y, Engine::Color{static_cast<float>(x) / 320.0f, static_cast<float>(y) / 180.0f, 0.5f, 1.0f});
            }
        }
    }
    const std::vector<std::pair<const Engine::Image*, bool>> cases = {
        {&black, false}, {&cleared, false}, {&speck, false}, {&drawn, true}};
    int index = 0;
    for (const auto& [image, expected] : cases) {
        const std::string path = Temporary(std::to_string(index++));
        ASSERT_TRUE(image->WritePng(path));
        const Verdict verdict = Look(path);
        EXPECT_EQ(verdict.Drawn(), expected) << verdict.why;
        std::filesystem::remove(path);
    }
    EXPECT_FALSE(Look(Temporary("missing")).read);
}

// A picture against itself, against one whose drawing moved by a tenth of the width, and
// against one with a speck of noise.
TEST(ScreenshotCheck, ComparesPicturesByCoarseBlocks) {
    Engine::Image scene(320, 180, Engine::Color::Hex(0x0A3440));
    for (int y = 40; y < 140; ++y) {
        for (int x = 100; x < 220; ++x) {
            scene.Set(x, y, Engine::Color::Hex(0x8BC34A));
        }
    }
    Engine::Image moved(320, 180, Engine::Color::Hex(0x0A3440));
    Engine::Image speck = scene;
    for (int y = 40; y < 140; ++y) {
        for (int x = 132; x < 252; ++x) {
            moved.Set(x, y, Engine::Color::Hex(0x8BC34A));
        }
    }
    // The pixel falls in a block of 7 x 7, so it can move a channel average by at most 255 / 49,
    // about 5.2, well under MaxLargest.
    speck.Set(5, 5, Engine::Color::White());
    const std::string original = Temporary("scene");
    const std::string shifted = Temporary("moved");
    const std::string noisy = Temporary("speck");
    ASSERT_TRUE(scene.WritePng(original) && moved.WritePng(shifted) && speck.WritePng(noisy));
    EXPECT_TRUE(Compare(original, original).Alike());
    EXPECT_TRUE(Compare(original, noisy).Alike()) << Compare(original, noisy).why;
    // The shift of 32 pixels is wider than several 7 pixel blocks, so some blocks are all
    // foreground in one picture and all background in the other.
    EXPECT_FALSE(Compare(original, shifted).Alike()) << Compare(original, shifted).why;
    EXPECT_FALSE(Compare(original, Temporary("missing")).read);
    for (const std::string& path : {original, shifted, noisy}) {
        std::filesystem::remove(path);
    }
}

// Run by the window test with pairs of pictures of the same script, one drawn in a window and
// one headless: "a.png=b.png:c.png=d.png".
TEST(ScreenshotCheck, WindowAndHeadlessPicturesMatch) {
    const char* list = std::getenv("BRENVIK_MATCH_SCREENSHOTS");
    if (list == nullptr) {
        GTEST_SKIP() << "only for the window test";
    }
    std::stringstream pairs(list);
    std::string pair;
    int checked = 0;
    while (std::getline(pairs, pair, ':')) {
        const std::size_t equals = pair.find('=');
        // The first '=' splits the pair, so the first path must not contain one, and neither path
        // may contain ':'. An entry without '=' ends the test.
        ASSERT_NE(equals, std::string::npos) << pair;
        const Likeness likeness = Compare(pair.substr(0, equals), pair.substr(equals + 1));
        EXPECT_TRUE(likeness.Alike()) << likeness.why;
        std::cout << likeness.why << "\n";
        ++checked;
    }
    // A variable that is set but empty yields no pairs; without this check the test would then
    // pass having compared nothing.
    EXPECT_GT(checked, 0);
}

// Run by the smoke script with the pictures the real program wrote.
TEST(ScreenshotCheck, SmokeRunScreenshots) {
    const char* list = std::getenv("BRENVIK_SMOKE_SCREENSHOTS");
    if (list == nullptr) {
        GTEST_SKIP() << "only for the smoke script";
    }
    std::stringstream paths(list);
    std::string path;
    int checked = 0;
    while (std::getline(paths, path, ':')) {
        const Verdict verdict = Look(path);
        // Ends the test at the first unreadable picture, since its size and colours would mean
        // nothing; the checks below let the remaining pictures be judged.
        ASSERT_TRUE(verdict.read) << verdict.why;
        EXPECT_EQ(verdict.width, 1280) << verdict.why;
        EXPECT_EQ(verdict.height, 720) << verdict.why;
        EXPECT_TRUE(verdict.Drawn()) << verdict.why;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace

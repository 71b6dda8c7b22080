#include "engine/render/Image.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

    bool Drawn() const { return read && colours >= 32 && offBackground >= 0.05; }
};

Verdict Look(const std::string& path) {
    Verdict verdict;
    int channels = 0;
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
        ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
    stbi_image_free(pixels);
    int most = 0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, count);
    }
    verdict.colours = static_cast<int>(counts.size());
    verdict.offBackground = total == 0 ? 0.0 : 1.0 - static_cast<double>(most) / static_cast<double>(total);
    std::ostringstream why;
    why << path << ": " << verdict.width << "x" << verdict.height << ", " << verdict.colours << " colours, "
        << verdict.offBackground * 100.0 << "% off the background";
    verdict.why = why.str();
    return verdict;
}

std::string Temporary(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("brenvik-check-" + name + ".png")).string();
}

TEST(ScreenshotCheck, TellsBlankPicturesFromDrawnOnes) {
    Engine::Image black(320, 180, Engine::Color::Black());
    Engine::Image cleared(320, 180, Engine::Color::Hex(0x0A3440));
    Engine::Image speck = cleared;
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
        ASSERT_TRUE(verdict.read) << verdict.why;
        EXPECT_EQ(verdict.width, 1280) << verdict.why;
        EXPECT_EQ(verdict.height, 720) << verdict.why;
        EXPECT_TRUE(verdict.Drawn()) << verdict.why;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace

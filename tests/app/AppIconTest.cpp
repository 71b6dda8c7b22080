#include "app/AppIcon.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Round on a clear ground at every size: opaque in the middle, clear in the corners, and more
// than one colour, so a size that drew nothing or only the water disc is caught.
TEST(AppIcon, EverySizeIsTheDiscOnAClearGround) {
    for (const int size : AppIcon::Sizes()) {
        const Engine::Image image = AppIcon::Draw(size);
        ASSERT_EQ(image.Width(), size);
        ASSERT_EQ(image.Height(), size);
        EXPECT_EQ(image.At(0, 0).a, 0.0f) << size;
        EXPECT_EQ(image.At(size - 1, size - 1).a, 0.0f) << size;
        EXPECT_EQ(image.At(size / 2, size / 2).a, 1.0f) << size;
        int greenish = 0;
        int bluish = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Engine::Color c = image.At(x, y);
                if (c.a < 0.99f) {
                    continue;
                }
                greenish += c.g > c.r && c.g > c.b ? 1 : 0;
                bluish += c.b > c.r && c.b > c.g ? 1 : 0;
            }
        }
        // The pad is green on the blue of the water.
        EXPECT_GT(greenish, size * size / 8) << size;
        EXPECT_GT(bluish, size * size / 50) << size;
    }
}

TEST(AppIcon, WritesTheHicolorThemesFolders) {
    const TestSupport::TempFolder folder;
    ASSERT_TRUE(AppIcon::WriteTheme(folder.File("hicolor"), "org.example.Game"));
    for (const int size : AppIcon::Sizes()) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = folder.File("hicolor/" + name + "/apps/org.example.Game.png");
        std::ifstream in(file, std::ios::binary);
        char signature[8] = {};
        in.read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG") << file;
    }
}

} // namespace

#include "content/look/Palette.h"
#include "vellmar/hud/UIBase.h"

#include <gtest/gtest.h>

namespace {

// The pond's accent of each hour is the difficulty colour the display tints its texts with, so
// the highlight on the board and the labels round it never disagree.
TEST(Palette, EachHoursAccentIsItsDifficultyColour) {
    const std::vector<Engine::Color> display = Vellmar::UIBase::DifficultyColors();
    ASSERT_EQ(display.size(), static_cast<std::size_t>(Content::Palette::Count));
    for (int d = 0; d < Content::Palette::Count; ++d) {
        const Engine::Color accent = Content::Palette::ForDifficulty(d).accent;
        EXPECT_NEAR(accent.r, display[static_cast<std::size_t>(d)].r, 0.002f) << d;
        EXPECT_NEAR(accent.g, display[static_cast<std::size_t>(d)].g, 0.002f) << d;
        EXPECT_NEAR(accent.b, display[static_cast<std::size_t>(d)].b, 0.002f) << d;
    }
    // Past the last difficulty the night holds (the display's "4 and above").
    EXPECT_EQ(Content::Palette::ForDifficulty(7).hour, Content::Palette::ForDifficulty(4).hour);
    EXPECT_EQ(Content::Palette::ForDifficulty(-1).hour, Content::Palette::ForDifficulty(0).hour);
}

} // namespace

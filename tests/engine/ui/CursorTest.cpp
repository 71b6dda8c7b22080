#include "UiWorld.h"

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::UI::Cursor;

// Notes what the platform was asked to show.
class FakeCursor : public Engine::UI::CursorBackend {
public:
    explicit FakeCursor(std::vector<std::string>& log) : log(log) {}
    void SetPicture(const Engine::Image& picture, Vector2 hotSpot) override {
        log.push_back("picture " + std::to_string(picture.Width()) + " at " + std::to_string(static_cast<int>(hotSpot.x)) +
                      "," + std::to_string(static_cast<int>(hotSpot.y)));
    }
    void SetDefault() override { log.push_back("default"); }

private:
    // Held by reference: the vector belongs to the fixture and has to outlive this object.
    std::vector<std::string>& log;
};

class CursorTest : public testing::Test {
protected:
    // The back end writes into log, so it is taken out in the destructor's body, which runs before
    // the members are destroyed.
    ~CursorTest() override { Cursor::SetBackend(nullptr); }
    std::vector<std::string> log;
};

TEST_F(CursorTest, APictureReplacesTheArrowUntilTheDefaultIsRestored) {
    Cursor::SetBackend(std::make_unique<FakeCursor>(log));
    const auto hand = Engine::Texture::Create(Engine::Image(32, 32, Engine::Color::White()));
    Cursor::SetCursor(hand, {6, 2});
    EXPECT_FALSE(Cursor::IsDefault());
    EXPECT_EQ(Cursor::Picture(), hand);
    Cursor::SetCursor(hand, {40, -3}); // a hot spot off the picture is kept on its edge
    Cursor::SetDefault();
    EXPECT_TRUE(Cursor::IsDefault());
    const std::vector<std::string> expected{"default", "picture 32 at 6,2", "picture 32 at 31,0", "default"};
    // The first "default": installing a back end applies the current (default) cursor.
    EXPECT_EQ(log, expected);
}

TEST_F(CursorTest, AnEmptyPictureMeansTheDefault) {
    Cursor::SetBackend(std::make_unique<FakeCursor>(log));
    Cursor::SetCursor(Engine::Texture::Create(Engine::Image()), {});
    EXPECT_EQ(log.back(), "default");
}

// Scripted input finds buttons and texts by name and clicks them where a player would.
TEST(UiQueriesTest, AScriptedClickPressesTheNamedButton) {
    UiWorld world({800, 600});
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::CanvasScaler& scaler = canvas.GameObject().AddComponent<Engine::UI::CanvasScaler>();
    scaler.referenceResolution = {400, 300}; // everything twice as large on screen
    // 100..200 x 50..90 in canvas units, so its centre is (150, 70), which scale 2 puts at (300,
    // 140) on the screen.
    Engine::UI::Button& button = UiWorld::MakeButton("Next", canvas.Transform(), 100, 50, 100, 40);
    Engine::UI::RectTransform& label = Engine::UI::RectTransform::Create("Caption", &button.Transform());
    label.GameObject().AddComponent<Engine::UI::Text>().text = "Next level";
    int clicks = 0;
    const Engine::Subscription counting = button.onClick.AddListener([&clicks] { ++clicks; });

    Engine::ScriptQueries queries;
    Engine::UI::UiQueries::Install(queries);
    const std::optional<Engine::ScriptQueries::Button> found = queries.findButton("Next");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->centre, (Vector2{300, 140}));
    EXPECT_TRUE(found->interactable);
    world.Click(found->centre);
    EXPECT_EQ(clicks, 1);

    // The text sits on the child Caption, yet the button's own name finds it too.
    EXPECT_EQ(queries.findText("Next"), "Next level");
    EXPECT_EQ(queries.findText("Caption"), "Next level");
    EXPECT_FALSE(queries.findButton("Caption").has_value());
    button.interactable = false;
    // Asked again, since found still holds the answer from before the change.
    EXPECT_FALSE(queries.findButton("Next")->interactable);
}

// What a script sees as shown: on screen at full opacity and not under something else at its
// centre, whether that takes taps (a pop-up's shade) or no longer does (a cover fading out).
TEST(UiQueriesTest, ShownMeansVisibleAndUncoveredAtItsCentre) {
    using State = Engine::ScriptQueries::Presence::State;
    UiWorld world({800, 600});
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::Button& button = UiWorld::MakeButton("Play", canvas.Transform(), 100, 100, 200, 100);
    Engine::UI::RectTransform& label = Engine::UI::RectTransform::Create("Caption", &button.Transform());
    label.Stretch();
    label.GameObject().AddComponent<Engine::UI::Text>().text = "Play";
    Engine::ScriptQueries queries;
    Engine::UI::UiQueries::Install(queries);
    const auto state = [&queries](const char* name) { return queries.presence(name).state; };
    EXPECT_EQ(state("Play"), State::Shown);
    EXPECT_EQ(state("Caption"), State::Shown) << "its own button under it covers nothing";
    EXPECT_EQ(state("Elsewhere"), State::Hidden);

    auto& group = button.GameObject().AddComponent<Engine::UI::CanvasGroup>();
    group.alpha = 0.4f;
    EXPECT_EQ(state("Play"), State::Partly);
    EXPECT_EQ(queries.presence("Play").found, "it is at 40 % opacity");
    group.alpha = 0.0f;
    EXPECT_EQ(state("Play"), State::Hidden);
    group.alpha = 1.0f;
    button.interactable = false;
    EXPECT_EQ(queries.presence("Play").found, "it is greyed: it takes no input now");
    button.interactable = true;

    // A shade on the same canvas, drawn after it.
    Engine::UI::Image& shade = UiWorld::MakeImage("Shade", canvas.Transform(), 0, 0, 800, 600);
    EXPECT_EQ(queries.presence("Play").found, "it is covered at its centre by \"Shade\"");
    button.interactable = false;
    EXPECT_EQ(state("Play"), State::Hidden) << "greyed under the shade is hidden all the same";
    button.interactable = true;
    shade.GameObject().SetActive(false);
    EXPECT_EQ(state("Play"), State::Shown);

    // A cover on a canvas above that lets the pointer through while it fades.
    Engine::UI::Canvas& over = world.MakeCanvas("Over", 5);
    Engine::UI::Image& cover = UiWorld::MakeImage("Cover", over.Transform(), 0, 0, 800, 600);
    cover.raycastTarget = false;
    cover.color.a = 0.5f;
    EXPECT_EQ(state("Play"), State::Hidden);
    cover.color.a = 0.0f;
    EXPECT_EQ(state("Play"), State::Shown);
    over.SetEnabled(false);
    cover.color.a = 1.0f;
    EXPECT_EQ(state("Play"), State::Shown) << "a canvas switched off draws nothing";
    button.GameObject().SetActive(false);
    EXPECT_EQ(state("Play"), State::Hidden);
}

} // namespace

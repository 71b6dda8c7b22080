/*
 * Builds small interfaces for a 1280x720 screen, gathers them with LayoutReport::Collect, and
 * checks either the text LayoutReport::Format makes of them or the problems LayoutCheck::Problems
 * finds. The fixture supplies the labels, their font and the rules, while tables of cases supply
 * the layouts and a fragment of the expected message. A case that expects a problem demands
 * exactly one, so its layout must break one rule and no other. The cases of a table share one
 * world, so each removes what it built before the next begins.
 */
#include "UiWorld.h"

#include "engine/render/SceneCamera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Decoration.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::UI::LayoutCheck;
using Engine::UI::LayoutReport;

// One canvas unit a pixel on a 1280x720 screen, with the body font.
class LayoutReportTest : public testing::Test {
public:
    void SetUp() override {
        font = fonts.Get(Engine::FontLibrary::Style::Body);
        // Labels are measured with this font, so without it the expected results mean nothing. A
        // skip raised in SetUp keeps the test body from running.
        if (font->Empty()) {
            GTEST_SKIP() << "no body font installed";
        }
    }

    // Makes a text that may shrink to fit its box, from size down to 0.4 of it: 30 may go down to
    // 12. The box is relative to the parent. The text is returned by reference so that a case can
    // change wrapping or sizing before anything is collected.
    Engine::UI::Text& Label(const std::string& name, Engine::Transform& parent, Engine::UI::Rect box, const std::string& words,
                            float size = 30.0f) {
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(name, &parent);
        rect.Pin({0.0f, 0.0f}, {box.x, box.y}, {box.width, box.height});
        auto& text = rect.GameObject().AddComponent<Engine::UI::Text>();
        text.font = font;
        text.text = words;
        text.fontSize = size;
        text.autoSize = true;
        text.maxFontSize = size;
        text.minFontSize = size * 0.4f;
        return text;
    }

    // Collects whatever the world holds at this moment, not just one canvas. Only three rules are
    // set here; the others, such as the smallest readable text, keep the defaults of Rules.
    // Without touch both finger limits are 0, so small or crowded buttons pass.
    std::vector<std::string> Problems(bool touch = false) {
        LayoutCheck::Rules rules;
        rules.screen = {1280.0f, 720.0f};
        rules.minTouch = touch ? 44.0f : 0.0f;
        rules.touchGap = touch ? 8.0f : 0.0f;
        return LayoutCheck::Problems(LayoutReport::Collect(), rules);
    }

    UiWorld world;
    Engine::FontLibrary fonts;
    std::shared_ptr<Engine::Font> font;
};

TEST_F(LayoutReportTest, ReportsEachShownElementOnALine) {
    Engine::UI::Canvas& canvas = world.MakeCanvas();
    Engine::UI::Button& play = UiWorld::MakeButton("Play", canvas.Transform(), 100, 200, 300, 80);
    Label("Label", play.Transform(), {0, 0, 300, 80}, "Play");
    Label("Note", canvas.Transform(), {500, 100, 200, 200}, "Two words", 30.0f).autoSize = false;
    // Narrowed to 120 so that the two words no longer share a line at the fixed size of 30; the
    // last column of the report must show the break.
    Engine::UI::RectTransform::Of(*Engine::GameObject::Find("Note")).sizeDelta.x = 120.0f;
    // Fully transparent, so the report must have no line for it.
    UiWorld::MakeImage("Faded", canvas.Transform(), 0, 0, 50, 50).color.a = 0.0f;

    const std::string report = LayoutReport::Format("Menu", LayoutReport::Collect());

    // Positions are on the screen, not relative to the parent: Label sits at 0, 0 in Play and is
    // reported at 100, 200. The column after the kind names the button a label belongs to, or
    // holds a dash. A line break within a text is written as a backslash and an n, so that each
    // element stays on one line.
    EXPECT_EQ(report, "Menu\tPlay\tbutton\t-\t100\t200\t300\t80\t0\t0\t\t\n"
                      "Menu\tLabel\ttext\tPlay\t100\t200\t300\t80\t30\t30\tPlay\tPlay\n"
                      "Menu\tNote\ttext\t-\t500\t100\t120\t200\t30\t30\tTwo words\tTwo\\nwords\n");
}

// Each case lays out a small screen with one fault (or none) and names what the check must say.
TEST_F(LayoutReportTest, FindsWhatAPlayerWouldCallBroken) {
    using Build = std::function<void(LayoutReportTest&, Engine::Transform&)>;
    const struct {
        const char* name;
        // Takes the fixture as well as the root because Label is a member that needs its font; the
        // UiWorld makers are static.
        Build build;
        bool touch;
        const char* said; // empty: no problem at all
    } cases[] = {
        {"a label that fits",
         [](LayoutReportTest& t, Engine::Transform& root) {
             Engine::UI::Button& b = UiWorld::MakeButton("Play", root, 100, 100, 300, 80);
             t.Label("Label", b.Transform(), {0, 0, 300, 80}, "Play");
         },
         true, ""},
        {"a label too long even at its smallest",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // With wrapping off and the floor raised from 12 to 24, the word can neither break
             // nor shrink enough for a box 60 wide.
             Engine::UI::Text& text = t.Label("Long", root, {100, 100, 60, 40}, "Einsteigerinnen");
             text.wrap = false;
             text.minFontSize = 24.0f;
         },
         false, "does not fit"},
        {"a word split over two lines",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // The box is tall enough for several lines but narrower than the word at a fixed 30,
             // so the fault is the break inside the word, not the height.
             Engine::UI::Text& text = t.Label("Split", root, {100, 100, 70, 200}, "Principiante");
             text.autoSize = false;
         },
         false, "does not fit"},
        {"a label shrunk past its floor",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // The floor stays at 12, low enough for the words to fit a width of 150. The
             // complaint must therefore be about the size reached, not about the fit.
             t.Label("Small", root, {100, 100, 150, 40}, "Charger une partie").wrap = false;
         },
         false, "is shrunk"},
        {"a text over the screen's edge",
         [](LayoutReportTest& t, Engine::Transform& root) { t.Label("Edge", root, {-60, 300, 120, 60}, "Paused"); },
         false, "crosses the screen's edge"},
        {"two buttons on each other",
         [](LayoutReportTest&, Engine::Transform& root) {
             // The buttons share the square 150..200 by 150..200. The pair must be reported once,
             // not once from each side.
             UiWorld::MakeButton("Undo", root, 100, 100, 100, 100);
             UiWorld::MakeButton("Hint", root, 150, 150, 100, 100);
         },
         false, "overlaps button Hint"},
        {"a title under a button",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // Resume is made later and so lies on top, hiding 420..700 by 400..440 of the title's
             // box, which is only a part of it.
             t.Label("Paused", root, {400, 400, 300, 80}, "Paused");
             UiWorld::MakeButton("Resume", root, 420, 380, 300, 60);
         },
         false, "is covered by button Resume"},
        {"a heading half over a badge",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // The badge is made first, so it lies under the text. The text starts on it and runs
             // past it, unlike the labels of the next case, which stay within their card.
             UiWorld::MakeImage("Badge", root, 540, 330, 120, 60);
             t.Label("Stars", root, {400, 300, 300, 120}, "Stars");
         },
         false, "runs over the edge of image Badge"},
        {"a label on its card",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // The card spans 100..700 by 100..500 and holds both labels whole. Stars is its child
             // and Moves only a sibling, so being inside is what counts, not the parent.
             Engine::UI::Image& card = UiWorld::MakeImage("Card", root, 100, 100, 600, 400);
             t.Label("Stars", card.Transform(), {20, 20, 300, 120}, "Stars");
             t.Label("Moves", root, {200, 300, 300, 120}, "Moves");
         },
         false, ""},
        {"a button too small for a finger",
         [](LayoutReportTest&, Engine::Transform& root) { UiWorld::MakeButton("Tab", root, 100, 100, 65, 41); },
         true, "too small for a finger"},
        {"a button in a phone's corner",
         [](LayoutReportTest&, Engine::Transform& root) { UiWorld::MakeButton("Quit", root, 10, 12, 120, 60); },
         true, "too near the screen's edge"},
        {"two buttons too close for a finger",
         [](LayoutReportTest&, Engine::Transform& root) {
             // Undo ends at 200 and Redo starts at 204, a gap of 4 where touch asks for 8.
             UiWorld::MakeButton("Undo", root, 100, 100, 100, 100);
             UiWorld::MakeButton("Redo", root, 204, 100, 100, 100);
         },
         true, "is too close to button Redo"},
        {"two buttons a finger's gap apart",
         [](LayoutReportTest&, Engine::Transform& root) {
             // Each gap is exactly 8, sideways from 200 to 208 and downwards from 200 to 208, so
             // the limit itself must pass.
             UiWorld::MakeButton("Undo", root, 100, 100, 100, 100);
             UiWorld::MakeButton("Redo", root, 208, 100, 100, 100);
             UiWorld::MakeButton("Hint", root, 150, 208, 100, 100);
         },
         true, ""},
        {"buttons close together at a desk",
         [](LayoutReportTest&, Engine::Transform& root) {
             UiWorld::MakeButton("Undo", root, 100, 100, 100, 100);
             UiWorld::MakeButton("Redo", root, 204, 100, 100, 100);
         },
         false, ""},
        {"the same button at a desk",
         [](LayoutReportTest&, Engine::Transform& root) { UiWorld::MakeButton("Tab", root, 100, 100, 65, 41); },
         false, ""},
        {"a switch's Off state over its On",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // Within the row, Off covers 240..390 by 5..95 and so hides all of On, at 250..390 by
             // 10..90. A text hidden whole is accepted, where the half-covered title above is not.
             Engine::UI::Button& row = UiWorld::MakeButton("Music", root, 100, 100, 400, 100);
             t.Label("On", row.Transform(), {250, 10, 140, 80}, "On");
             UiWorld::MakeImage("Off", row.Transform(), 240, 5, 150, 90);
         },
         false, ""},
        {"what lies behind a pop-up's backdrop",
         [](LayoutReportTest& t, Engine::Transform& root) {
             // Hint covers part of Level, which would be a problem by itself. The full-screen
             // image made after them puts both out of consideration, although it is translucent.
             t.Label("Level", root, {100, 100, 200, 60}, "Level 3");
             UiWorld::MakeButton("Hint", root, 120, 90, 100, 100);
             Engine::UI::Image& dim = UiWorld::MakeImage("Dim", root, 0, 0, 1280, 720);
             dim.color = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
         },
         false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::UI::Canvas& canvas = world.MakeCanvas(c.name);
        c.build(*this, canvas.Transform());
        const std::vector<std::string> problems = Problems(c.touch);
        if (std::string(c.said).empty()) {
            // The message is evaluated only on failure, when the list has a first entry. The
            // message for a wrong count below can also meet an empty list, hence its own check.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // A failure here leaves the whole test, so later cases do not run amid this one's
            // leftovers.
            ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? std::string("none") : problems.back());
            EXPECT_NE(problems[0].find(c.said), std::string::npos) << problems[0];
        }
        // Problems looks at the whole world, so this canvas must be gone before the next case is
        // built, or its elements would count there too.
        Engine::Destroy(canvas.GameObject());
        world.runtime.RunFrame();
    }
}

// A pad drawn by an upright camera that sees one world unit as one pixel of the 1280x720 screen,
// centred on a point of the screen, under a few elements of the interface.
TEST_F(LayoutReportTest, FindsDecorationsUnderTheInterface) {
    Engine::GameObject& eye = Engine::GameObject::Create("Camera");
    eye.Transform().SetPosition({640.0f, 360.0f, -10.0f});
    Engine::SceneCamera& camera = eye.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    // Half the height of the view: 2 x 360 units over 720 pixels gives one unit a pixel. With the
    // camera at 640, 360 the view spans 0..1280 by 0..720, so world and screen positions agree.
    camera.Camera().orthographicSize = 360.0f;
    camera.Camera().SetPixelSize(1280, 720);
    // The circle's radius of 50 makes a 100x100 box around the given point. The report must use
    // the decoration's name, Pad1, not the object's.
    const auto pad = [](Engine::Vector2 at) {
        Engine::GameObject& object = Engine::GameObject::Create("Look");
        object.Transform().SetPosition({at.x, at.y, 0.0f});
        object.AddComponent<Engine::ShapeRenderer>(std::vector<Engine::Shape>{
            Engine::Shape::Circle({}, 50.0f, Engine::Paint::Solid(Engine::Color::White()))});
        object.AddComponent<Engine::UI::Decoration>("Pad1");
        return &object;
    };
    const struct {
        const char* name;
        Engine::Vector2 padAt;
        bool card; // an opaque card under the button
        bool popUp;
        const char* said; // empty: no problem at all
    } cases[] = {
        {"a pad clear of everything", {1000, 600}, false, false, ""},
        {"a pad under a translucent button", {200, 150}, false, false,
         "image Pad1 of decoration (150 100 100x100) lies under button Play"},
        {"a pad under a title", {640, 500}, false, false, "lies under text Title"},
        {"a pad beside a title's box but clear of its letters", {640, 640}, false, false, ""},
        {"a pad under a button behind a pop-up's backdrop", {200, 150}, false, true, ""},
        {"a pad under a card's button", {200, 150}, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::UI::Canvas& canvas = world.MakeCanvas(c.name);
        // Made before the button, so it lies between the button and the pad. It spans 50..450 by
        // 50..250 and hides the pad's 150..250 by 100..200 entirely.
        if (c.card) {
            UiWorld::MakeImage("Card", canvas.Transform(), 50, 50, 400, 200);
        }
        // Translucent, as the title's buttons are.
        UiWorld::MakeButton("Play", canvas.Transform(), 100, 100, 300, 80).GetComponent<Engine::UI::Image>()->color.a = 0.4f;
        // The box spans 420..620 downwards. A pad at 640, 640 starts at 590 and so overlaps the
        // box, yet must not count because the letters do not reach that far.
        Label("Title", canvas.Transform(), {440, 420, 400, 200}, "Pond", 60.0f).autoSize = false;
        if (c.popUp) {
            UiWorld::MakeImage("Dim", canvas.Transform(), 0, 0, 1280, 720).color = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
        }
        Engine::GameObject* decoration = pad(c.padAt);
        const std::vector<std::string> problems = Problems();
        if (std::string(c.said).empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? std::string("none") : problems.back());
            EXPECT_NE(problems[0].find(c.said), std::string::npos) << problems[0];
        }
        if (!c.popUp) {
            const std::string report = LayoutReport::Format("Title", LayoutReport::Collect());
            // The centre less the radius gives the corner: 200, 150 becomes 150, 100. Rounding to
            // whole numbers keeps decimals out of the text, and a picture has zero sizes and empty
            // words.
            const std::string line = "Title\tPad1\timage\tdecoration\t" + std::to_string(std::lround(c.padAt.x - 50.0f)) + "\t" +
                                     std::to_string(std::lround(c.padAt.y - 50.0f)) + "\t100\t100\t0\t0\t\t\n";
            // Comparing only the start also checks that the decoration comes before the canvas's
            // elements.
            EXPECT_EQ(report.substr(0, line.size()), line);
        }
        // The pad is no child of the canvas, so destroying the canvas would leave it in the world.
        Engine::Destroy(*decoration);
        Engine::Destroy(canvas.GameObject());
        world.runtime.RunFrame();
    }
}

} // namespace

/*
 * Steps a scroll rect through single frames on a fixed clock and checks that the controller keeps
 * its content's x between a left limit and zero.
 */
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "vellmar/menus/ScrollRectController.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollRectController, ContentStaysBetweenItsOriginAndMaxX) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create("Canvas");
    Engine::UI::RectTransform& view = Engine::UI::RectTransform::Create("View", &canvas.Transform());
    Engine::UI::RectTransform& content = Engine::UI::RectTransform::Create("Content", view);
    auto& scroll = view.GameObject().AddComponent<Engine::UI::ScrollRect>();
    scroll.content = &content;
    scroll.movementType = Engine::UI::ScrollRect::MovementType::Unrestricted;
    auto& controller = view.GameObject().AddComponent<Vellmar::ScrollRectController>();
    controller.maxX = 300.0f;
    // The first frame turns the limit from a positive distance into a negative position, 300 to
    // -300. The cases below rely on that frame having run.
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(controller.maxX, -300.0f);

    const struct {
        // An x beyond either end is put back on that end and y drops to 0: 50 gives (0, 0), -500
        // gives (-300, 0). Inside the range, both ends of y stay as they were, so -120 keeps its
        // 20.
        float x;
        float y;
        float expectedX;
        float expectedY;
    } cases[] = {{50.0f, 20.0f, 0.0f, 0.0f}, {-500.0f, 20.0f, -300.0f, 0.0f}, {-120.0f, 20.0f, -120.0f, 20.0f}, {0.0f, 5.0f, 0.0f, 5.0f}};
    for (const auto& c : cases) {
        content.anchoredPosition = {c.x, c.y};
        runtime.RunFrame(); // the area reports the move; the controller answers
        EXPECT_FLOAT_EQ(content.anchoredPosition.x, c.expectedX) << c.x;
        EXPECT_FLOAT_EQ(content.anchoredPosition.y, c.expectedY) << c.x;
    }
}

} // namespace

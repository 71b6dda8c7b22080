/*
 * Checks how canvas groups above a graphic combine into its opacity, its interactivity and whether
 * it blocks raycasts. The same answer is reached in two ways, by a query that climbs from an
 * object and by the canvas walk that collects its graphics, and the tests hold both to the same
 * values. The fixture nests two groups with a plain object between them, and tests change the
 * groups' fields directly before asking again.
 */
#include "UiWorld.h"

#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::UI::CanvasGroup;
using Engine::UI::CanvasItem;

// Canvas > Outer group > Middle (no group) > Inner group > Leaf image.
class CanvasGroupTest : public testing::Test {
protected:
    CanvasGroupTest()
        : canvas(world.MakeCanvas()),
          outer(Group("Outer", canvas.Transform())),
          inner(Group("Inner", Engine::UI::RectTransform::Create("Middle", &outer.Transform()).Transform())),
          leaf(UiWorld::MakeImage("Leaf", inner.Transform(), 0, 0, 10, 10)) {}

    static CanvasGroup& Group(const char* name, Engine::Transform& parent) {
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(name, &parent);
        rect.Stretch();
        return rect.GameObject().AddComponent<CanvasGroup>();
    }

    // What the canvas walk (drawing and hits) made of the leaf.
    CanvasItem LeafItem() {
        std::vector<CanvasItem> items;
        canvas.Collect(items);
        for (const CanvasItem& item : items) {
            if (item.graphic == &leaf) {
                return item;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a default item is returned.
        ADD_FAILURE() << "the leaf was not collected";
        return {};
    }

    // Members are constructed in this order, whatever the initialiser list says. Each one is built
    // from those before it, so moving a line would use a reference that is not yet bound.
    UiWorld world;
    Engine::UI::Canvas& canvas;
    CanvasGroup& outer;
    CanvasGroup& inner;
    Engine::UI::Image& leaf;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyOpacityAndAllMustAllow) {
    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable;
        bool outerBlocks, innerBlocks;
        bool innerIgnoresParents;
        float alpha;
        bool interactable, blocks;
    };
    // Alphas multiply, as in 0.5 * 0.5 = 0.25, while a single false on the way up is enough to
    // refuse. The two flags are independent: the second row refuses interaction yet still blocks
    // raycasts.
    const Case cases[] = {
        {0.5f, 0.5f, true, true, true, true, false, 0.25f, true, true},
        {1.0f, 0.8f, false, true, true, true, false, 0.8f, false, true},
        {1.0f, 1.0f, true, false, false, true, false, 1.0f, false, false},
        // Ignoring the parents: the outer group's refusals and dimming no longer reach the leaf.
        {0.2f, 0.5f, false, true, false, true, true, 0.5f, true, true},
        {0.2f, 0.5f, true, false, true, false, true, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        // Each round sets all seven fields, so nothing carries over from the case before.
        outer.alpha = c.outerAlpha;
        inner.alpha = c.innerAlpha;
        outer.interactable = c.outerInteractable;
        inner.interactable = c.innerInteractable;
        outer.blocksRaycasts = c.outerBlocks;
        inner.blocksRaycasts = c.innerBlocks;
        inner.ignoreParentGroups = c.innerIgnoresParents;

        const CanvasGroup::State effective = CanvasGroup::Effective(leaf.GameObject());
        EXPECT_FLOAT_EQ(effective.alpha, c.alpha);
        EXPECT_EQ(effective.interactable, c.interactable);
        EXPECT_EQ(effective.blocksRaycasts, c.blocks);
        // The walk that draws and hits must agree with the upward query buttons use.
        const CanvasItem item = LeafItem();
        EXPECT_FLOAT_EQ(item.alpha, c.alpha);
        EXPECT_EQ(item.interactable, c.interactable);
        EXPECT_EQ(item.blocksRaycasts, c.blocks);
    }
}

TEST_F(CanvasGroupTest, ADisabledGroupCountsAsAbsent) {
    outer.alpha = 0.5f;
    outer.interactable = false;
    inner.alpha = 0.5f;
    inner.SetEnabled(false);
    // The outer group's 0.5 alone. Had the disabled group counted, this would be 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(leaf.GameObject()).alpha, 0.5f);
    EXPECT_FALSE(CanvasGroup::Effective(leaf.GameObject()).interactable);

    // A disabled group that ignores its parents does not cut them off either.
    inner.ignoreParentGroups = true;
    // If the disabled group's flag were honoured, the outer refusal would be cut off and this
    // would be true.
    EXPECT_FALSE(CanvasGroup::Effective(leaf.GameObject()).interactable);
    EXPECT_FLOAT_EQ(LeafItem().alpha, 0.5f);
}

TEST_F(CanvasGroupTest, AGroupOnTheCanvasItselfCounts) {
    // Sits on the canvas's own object, so both the walk and the climb have to include the canvas
    // itself and not just what lies below it.
    CanvasGroup& top = canvas.GameObject().AddComponent<CanvasGroup>();
    top.alpha = 0.5f;
    outer.alpha = 0.5f;
    EXPECT_FLOAT_EQ(LeafItem().alpha, 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(leaf.GameObject()).alpha, 0.25f);
}

TEST_F(CanvasGroupTest, AButtonUnderAGroupThatRefusesIsNotInteractable) {
    Engine::UI::Button& button = UiWorld::MakeButton("Play", inner.Transform(), 100, 100);
    EXPECT_TRUE(button.IsInteractable());
    // The button is not told of the change. It gives the new answer because it looks at the groups
    // above it when asked.
    outer.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    // The outer group still refuses, but the climb now ends at the inner group, which allows
    // interaction.
    inner.ignoreParentGroups = true;
    EXPECT_TRUE(button.IsInteractable());
}

} // namespace

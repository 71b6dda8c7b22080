/*
 * Checks how a transform turns local values into world poses and back, and how it behaves when
 * reparented, turned, aimed or reordered. Most expectations start from the fixture's parent and
 * child, whose offset, quarter turn and doubling give results that can be worked out by hand. The
 * remaining tests create their own objects in the same runtime. Poses are compared within a
 * tolerance, links and sibling indices exactly.
 */
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Compares component by component with a small tolerance, since quaternion turns leave rounding
// errors that exact equality would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the runtime exists before the objects below
    // are created and is destroyed after these references go.
    Runtime runtime;
    GameObject& parentObject = GameObject::Create("parent");
    GameObject& childObject = GameObject::Create("child", &parentObject.Transform());
    Transform& parent = parentObject.Transform();
    Transform& child = childObject.Transform();

    void SetUp() override {
        // Turned a quarter clockwise about up, doubled, moved: +z of the child maps to +x world.
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({0, 0, 1});
    }
};

TEST_F(TransformTest, WorldPoseComposesParentScaleRotationAndPosition) {
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves to (12,0,0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions take the rotation alone. With scale and position applied this would be (12,0,0),
    // as for the point above.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SettingWorldPoseWritesTheMatchingLocalPose) {
    child.SetPosition({10, 4, 0});
    // The world offset from the parent is (0,4,0). Undoing the turn about up leaves it as it is,
    // and undoing the scale halves it to (0,2,0).
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    child.SetRotation(Quaternion::Identity());
    ExpectNear(child.Forward(), {0, 0, 1});
    // To face world +z under a parent turned by 90 degrees, the local rotation must be the inverse
    // turn, which takes +z to -x.
    ExpectNear(child.LocalRotation() * Vector3::Forward(), {-1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject& other = GameObject::Create("other");
    other.Transform().SetLocalPosition({0, 5, 0});

    // With true the world pose stays and the local values are rewritten: under a parent at y 5 the
    // local position becomes (12,-5,0).
    child.SetParent(&other.Transform(), true);
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    // With false the local values stay. Without a parent they are the world values, so the child
    // jumps to (12,-5,0).
    child.SetParent(nullptr, false);
    ExpectNear(child.Position(), child.LocalPosition());
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(other.Transform().ChildCount(), 0u);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    // A descendant, and below the transform itself, is refused as parent, and the existing links
    // stay as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundOrbitsAndTurns) {
    GameObject& pawn = GameObject::Create("pawn");
    pawn.Transform().SetPosition({1, 0, 0});
    // Positive degrees about +y turn +z towards +x, so +x goes to -z.
    pawn.Transform().RotateAround({0, 0, 0}, Vector3::Up(), 90);
    ExpectNear(pawn.Transform().Position(), {0, 0, -1});
    ExpectNear(pawn.Transform().Forward(), {1, 0, 0});
    // Six turns of 60 degrees about an offset centre come back to the start.
    for (int i = 0; i < 6; ++i) {
        pawn.Transform().RotateAround({2, 0, 2}, Vector3::Up(), 60);
    }
    ExpectNear(pawn.Transform().Position(), {0, 0, -1});
}

TEST_F(TransformTest, RotateReadsItsAxisInSelfOrWorldSpace) {
    GameObject& tilted = GameObject::Create("tilted");
    Transform& t = tilted.Transform();
    t.SetRotation(Quaternion::AngleAxis(90, Vector3::Right())); // forward now points down
    ExpectNear(t.Forward(), {0, -1, 0});

    t.Rotate(Vector3::Up(), 90, Transform::Space::World);
    ExpectNear(t.Forward(), {0, -1, 0}); // spinning about world up keeps a downward forward
    // The tilt took up from +y to +z, and the world spin then carries +z to +x.
    ExpectNear(t.Up(), {1, 0, 0});

    // Starts again from the same tilt, so the two spaces are compared from equal poses.
    t.SetRotation(Quaternion::AngleAxis(90, Vector3::Right()));
    t.Rotate(Vector3::Up(), 90, Transform::Space::Self); // about its own up, which is world +z
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject& enemy = GameObject::Create("enemy");
    enemy.Transform().SetPosition({1, 0, 1});
    // The targets lie along +x, -z, a diagonal and +z, so a half turn is included. They share the
    // enemy's height, which is why up must stay exactly upright.
    for (const Vector3 target : {Vector3{4, 0, 1}, Vector3{1, 0, -3}, Vector3{-2, 0, -2}, Vector3{1, 0, 5}}) {
        enemy.Transform().LookAt(target);
        ExpectNear(enemy.Transform().Forward(), (target - Vector3{1, 0, 1}).Normalized());
        ExpectNear(enemy.Transform().Up(), {0, 1, 0});
    }
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    GameObject& second = GameObject::Create("second", &parent);
    GameObject& third = GameObject::Create("third", &parent);
    EXPECT_EQ(third.Transform().SiblingIndex(), 2u);

    // The order goes from child, second, third to third, child, second.
    third.Transform().SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &third.Transform());
    EXPECT_EQ(&parent.GetChild(1), &child);
    // Inserting at 0 pushes the others back: second, third, child.
    second.Transform().SetSiblingIndex(0);
    EXPECT_EQ(parent.Find("second"), &second.Transform());
    EXPECT_EQ(second.Transform().SiblingIndex(), 0u);
    EXPECT_EQ(child.SiblingIndex(), 2u);
    EXPECT_EQ(parent.Find("missing"), nullptr);
}

} // namespace

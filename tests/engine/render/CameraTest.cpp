/*
 * Checks that the camera's conversions between screen points, world points and rays agree with
 * each other and with the projector used for drawing. Several tests walk one table of views,
 * perspective and orthographic, wide and tall, and build each camera with Make. Screen points hold
 * pixels counted from the bottom-left in x and y, and the depth in front of the camera in z.
 */
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::Camera;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraCase {
    const char* name;
    bool orthographic;
    int width;
    int height;
    Vector3 position;
    Quaternion rotation;
};

// Sets the field of view and the orthographic size for both kinds of camera; the orthographic flag
// decides which of them shapes the view.
Camera Make(const CameraCase& c) {
    Camera camera;
    camera.orthographic = c.orthographic;
    camera.fieldOfView = 50.0f;
    camera.orthographicSize = 6.0f;
    camera.position = c.position;
    camera.rotation = c.rotation;
    camera.SetPixelSize(c.width, c.height);
    return camera;
}

const CameraCase Cases[] = {
    {"perspective landscape looking down", false, 1280, 720, {0, 10, 0}, Quaternion::Euler(90, 0, 0)},
    {"perspective portrait looking down", false, 720, 1280, {1, 8, -2}, Quaternion::Euler(90, 0, 0)},
    {"perspective 4:3 tilted", false, 1024, 768, {3, 5, -7}, Quaternion::Euler(35, 20, 5)},
    {"orthographic landscape looking down", true, 1920, 1080, {0, 10, 0}, Quaternion::Euler(90, 0, 0)},
    {"orthographic portrait tilted", true, 1080, 1920, {-2, 4, 1}, Quaternion::Euler(60, -30, 0)},
};

TEST(Camera, ScreenWorldRoundTripsForBothKindsAndShapes) {
    for (const CameraCase& c : Cases) {
        const Camera camera = Make(c);
        // The first two points are opposite corners of the screen, where an error in aspect or
        // field of view shows most. The depths differ so that a perspective camera cannot pass by
        // being right at one distance.
        for (const Vector3 screen : {Vector3{0, 0, 1}, Vector3{static_cast<float>(c.width), static_cast<float>(c.height), 3},
                                     Vector3{123, 456, 10}, Vector3{c.width * 0.5f, c.height * 0.25f, 25}}) {
            const Vector3 world = camera.ScreenToWorldPoint(screen);
            ExpectNear(camera.WorldToScreenPoint(world), screen, 0.02f, c.name);
        }
    }
}

TEST(Camera, ProjectionMatrixAgreesWithScreenMapping) {
    // The shape renderer projects through the matrices, pointer code through the camera: both
    // must put a world point on the same pixel.
    for (const CameraCase& c : Cases) {
        const Camera camera = Make(c);
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{2, 0, 3}, Vector3{-1.5f, 0, -2}}) {
            const Vector3 expected = camera.WorldToScreenPoint(world);
            // The model matrix moves the local origin onto the world point, so projecting {0, 0}
            // projects that very point.
            const Engine::Matrix4x4 model = Engine::Matrix4x4::Translate(world);
            const auto projected = Engine::Projector::World(camera, model).Project({0, 0});
            // Must be an assertion that stops the test, because the optional is dereferenced
            // below.
            ASSERT_TRUE(projected.has_value()) << c.name;
            EXPECT_NEAR(projected->x, expected.x, 0.05f) << c.name;
            EXPECT_NEAR(projected->y, expected.y, 0.05f) << c.name;
        }
    }
}

TEST(Camera, LookingStraightDownScreenAxesFollowTheWorld) {
    // Screen up is world +z, screen right is world +x, and depth equal to the height lands on y = 0.
    for (bool orthographic : {false, true}) {
        const Camera camera = Make({"down", orthographic, 1280, 720, {0, 10, 0}, Quaternion::Euler(90, 0, 0)});
        // Half the visible height at depth 10. In perspective it is 10 * tan(25°), about 4.66,
        // with 25 being half of Make's field of view and the last factor turning degrees into
        // radians. In orthographic it is the size itself, 6, at any depth.
        const float halfHeight = orthographic ? 6.0f : 10.0f * std::tan(25.0f * 0.017453292f);
        ExpectNear(camera.ScreenToWorldPoint({640, 360, 10}), {0, 0, 0}, 1e-4f, "centre");
        ExpectNear(camera.ScreenToWorldPoint({640, 720, 10}), {0, 0, halfHeight}, 1e-3f, "top edge");
        // The half width is the half height times the aspect 1280 / 720: about 8.29 in perspective
        // and 10.67 in orthographic.
        ExpectNear(camera.ScreenToWorldPoint({1280, 360, 10}), {halfHeight * 1280.0f / 720.0f, 0, 0}, 1e-3f, "right edge");
    }
}

TEST(Camera, RayThroughPointerHitsTheBoardWherePointerToWorldSays) {
    for (const CameraCase& c : Cases) {
        const Camera camera = Make(c);
        // Forward().y is -1 when the camera looks straight down, which holds for three of the five
        // cases. Only then is the camera's height also the depth of every point on the plane y =
        // 0, as the comparison below needs.
        if (std::fabs(camera.Forward().y + 1.0f) > 1e-4f) {
            continue; // the rule holds for cameras looking straight down
        }
        for (const Vector2 pointer : {Vector2{10, 20}, Vector2{c.width * 0.7f, c.height * 0.9f}}) {
            const Engine::Ray ray = camera.ScreenPointToRay(pointer);
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
            const float distance = ray.DistanceToHorizontalPlane(0.0f);
            // A positive distance means the plane lies ahead of the ray's start.
            ASSERT_GT(distance, 0.0f) << c.name;
            const Vector3 hit = ray.GetPoint(distance);
            const Vector3 underPointer = camera.ScreenToWorldPoint({pointer.x, pointer.y, camera.position.y});
            ExpectNear(hit, underPointer, 1e-3f, c.name);
        }
    }
}

TEST(Camera, RayStartsOnNearPlaneAndPassesThroughDeeperPoints) {
    for (const CameraCase& c : Cases) {
        const Camera camera = Make(c);
        const Vector2 pointer{200, 100};
        const Engine::Ray ray = camera.ScreenPointToRay(pointer);
        // Converting the start back to the screen gives its depth in z, which can be compared with
        // the near plane directly.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f) << c.name;
        const Vector3 far = camera.ScreenToWorldPoint({pointer.x, pointer.y, 40});
        // The length is measured from the ray's start to the point, not taken as 40 minus the near
        // plane, because in perspective a ray away from the centre is longer than the depth it
        // covers.
        const Vector3 along = ray.GetPoint(Vector3::Distance(ray.origin, far));
        ExpectNear(along, far, 2e-3f, c.name);
    }
}

// Walks through the order of precedence: the pixel size gives 720 / 1280 = 0.5625, a target
// texture replaces it with 1024 / 512 = 2, and a set aspect beats both. After the reset the
// texture's shape counts again, not the earlier pixel size.
TEST(Camera, AspectFollowsTargetUnlessSet) {
    Camera camera;
    camera.SetPixelSize(720, 1280);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    camera.targetTexture = Engine::RenderTexture::Create(1024, 512);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    camera.SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.5f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

} // namespace

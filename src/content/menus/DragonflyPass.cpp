#include "content/menus/DragonflyPass.h"

#include "content/look/PondView.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Content {

DragonflyPass::Pose DragonflyPass::At(double seconds) {
    constexpr double cycle = 2.0 * (crossingSeconds + pauseSeconds);
    const double inCycle = std::fmod(seconds + crossingSeconds * 0.35, cycle);
    const bool back = inCycle >= crossingSeconds + pauseSeconds;
    const double local = back ? inCycle - crossingSeconds - pauseSeconds : inCycle;
    Pose pose;
    if (local > crossingSeconds) {
        return pose;
    }
    // Eased, so she slows to look around in the middle of the pond.
    const float s = static_cast<float>(local / crossingSeconds);
    const float eased = s + 0.06f * std::sin(s * 6.2831853f);
    const float along = back ? 1.0f - eased : eased;
    pose.u = -0.1f + 1.2f * along;
    pose.v = (back ? 0.3f : 0.62f) + 0.12f * std::sin(along * 3.1415927f * 1.5f);
    const float du = back ? -1.0f : 1.0f;
    const float dv = 0.12f * 1.5f * 3.1415927f * std::cos(along * 3.1415927f * 1.5f) * du;
    pose.heading = std::atan2(dv, du * 1.2f) * 57.29578f;
    pose.visible = true;
    return pose;
}

void DragonflyPass::Update() {
    const Pose pose = At(Engine::Time::Now());
    for (Engine::Transform* child : Transform().Children()) {
        child->GameObject().SetActive(pose.visible);
    }
    if (!pose.visible) {
        return;
    }
    const Engine::Vector3 at = PondView::Current().At(pose.u, pose.v);
    Transform().SetPosition({at.x, Transform().Position().y, at.z});
    // The picture looks along +y of its plane, which lies along +z of the world: heading 0 is +x.
    Transform().SetRotation(Engine::Quaternion::AngleAxis(90.0f - pose.heading, Engine::Vector3::Up()));
}

} // namespace Content

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Mixed into a component that wants its object's animation events:
//   class Pad : public Behaviour, public AnimationEventReceiver { ... Awake():
//       RegisterAnimationEvent("IdleEnd", [this] { IdleEnd(); }); }
// The animator offers every event to each receiver on its object; override OnAnimationEvent
// for a catch-all instead of (or besides) registering handlers.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    void RegisterAnimationEvent(const std::string& name, std::function<void()> handler);

    // Calls the handlers registered under name; true when there was one.
    virtual bool OnAnimationEvent(const std::string& name);

private:
    std::map<std::string, std::vector<std::function<void()>>> animationEventHandlers;
};

} // namespace Engine

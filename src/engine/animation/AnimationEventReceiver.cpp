/*
 * Keeps lists of handlers by event name and runs the matching list when an event arrives. Handlers
 * sharing a name run in the order they were registered, and an unknown name returns false without
 * adding an entry.
 */
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {

void AnimationEventReceiver::RegisterAnimationEvent(const std::string& name, std::function<void()> handler) {
    animationEventHandlers[name].push_back(std::move(handler));
}

bool AnimationEventReceiver::OnAnimationEvent(const std::string& name) {
    const auto found = animationEventHandlers.find(name);
    if (found == animationEventHandlers.end()) {
        return false;
    }
    // A handler may register more handlers; call the ones present now.
    const std::vector<std::function<void()>> handlers = found->second;
    for (const std::function<void()>& handler : handlers) {
        handler();
    }
    return !handlers.empty();
}

} // namespace Engine

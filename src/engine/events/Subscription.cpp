/*
 * Ties a listener's id to a weak reference to its event's list, so the handle can remove the
 * listener without keeping the event alive. Destruction and move assignment both go through Reset.
 */
#include "engine/events/Subscription.h"

#include <utility>

namespace Engine {

Subscription::Subscription(std::weak_ptr<EventListenerList> list, std::uint64_t id)
    : list(std::move(list)), id(id) {}

Subscription::~Subscription() { Reset(); }

Subscription::Subscription(Subscription&& other) noexcept
    : list(std::move(other.list)), id(std::exchange(other.id, 0)) {
    other.list.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far must go before its id is overwritten, or nothing could remove
        // it.
        Reset();
        list = std::move(other.list);
        other.list.reset();
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (const std::shared_ptr<EventListenerList> alive = list.lock()) {
        alive->RemoveListener(id);
    }
    list.reset();
    id = 0;
}

bool Subscription::IsActive() const {
    const std::shared_ptr<EventListenerList> alive = list.lock();
    return alive != nullptr && alive->HasListener(id);
}

} // namespace Engine

#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

// The part of an event that a subscription talks to; lets Subscription stay a plain class.
class EventListenerList {
public:
    virtual ~EventListenerList() = default;
    virtual void RemoveListener(std::uint64_t id) = 0;
    virtual bool HasListener(std::uint64_t id) const = 0;
};

// Keeps one listener on one event. Dropping it (destruction, Reset, move-assigning over it)
// removes the listener; outliving the event is harmless. Movable, not copyable. Keep it as a
// member of the component that listens, and the listener goes away with the component.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventListenerList> list, std::uint64_t id);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the listener now (no-op when already removed).
    void Reset();
    // True while the listener is on a live event.
    bool IsActive() const;

private:
    std::weak_ptr<EventListenerList> list;
    std::uint64_t id = 0;
};

} // namespace Engine

#pragma once

#include "engine/core/Object.h"
#include "engine/events/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners called in the order they were added.
//
// Invoke calls the listeners present when it starts; a listener added during Invoke is first
// called by the next Invoke, and a listener removed during Invoke (by itself or another) is not
// called after its removal. Invoke may be re-entered from a listener.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : list(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The listener stays until the returned subscription is dropped.
    Subscription AddListener(Listener listener) {
        const std::uint64_t id = list->Add(std::move(listener), {}, false);
        return Subscription(list, id);
    }

    // The listener stays as long as owner lives: it is skipped from the moment owner is
    // destroyed and removed at the next Invoke. No subscription to keep.
    // An owner that is already destroyed adds nothing.
    void AddListener(const Object& owner, Listener listener) {
        if (owner.IsDestroyed()) {
            return;
        }
        list->Add(std::move(listener), owner.LifeToken(), true);
    }

    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = list->entries;
        bool ownerGone = false;
        for (const std::shared_ptr<Entry>& entry : snapshot) {
            if (entry->removed) {
                continue;
            }
            if (entry->owned && entry->owner.expired()) {
                ownerGone = true;
                continue;
            }
            entry->listener(args...);
        }
        if (ownerGone) {
            list->DropExpiredOwners();
        }
    }

    void RemoveAllListeners() { list->RemoveAll(); }
    std::size_t ListenerCount() const { return list->entries.size(); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Listener listener;
        bool owned = false;
        std::weak_ptr<const void> owner;
        bool removed = false;
    };

    struct List final : EventListenerList {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;

        std::uint64_t Add(Listener listener, std::weak_ptr<const void> owner, bool owned) {
            auto entry = std::make_shared<Entry>();
            entry->id = nextId++;
            entry->listener = std::move(listener);
            entry->owned = owned;
            entry->owner = std::move(owner);
            entries.push_back(entry);
            return entry->id;
        }

        void RemoveListener(std::uint64_t id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    entries.erase(it);
                    return;
                }
            }
        }

        bool HasListener(std::uint64_t id) const override {
            for (const std::shared_ptr<Entry>& entry : entries) {
                if (entry->id == id) {
                    return true;
                }
            }
            return false;
        }

        void RemoveAll() {
            for (const std::shared_ptr<Entry>& entry : entries) {
                entry->removed = true;
            }
            entries.clear();
        }

        void DropExpiredOwners() {
            std::erase_if(entries, [](const std::shared_ptr<Entry>& entry) {
                const bool gone = entry->owned && entry->owner.expired();
                entry->removed = entry->removed || gone;
                return gone;
            });
        }
    };

    std::shared_ptr<List> list;
};

} // namespace Engine

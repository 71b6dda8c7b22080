#pragma once

#include "engine/assets/AssetOperation.h"
#include "engine/assets/AssetStatus.h"
#include "engine/core/Handle.h"
#include "engine/routines/OperationAwaiter.h"

#include <memory>

namespace Engine {

class GameObject;

// An instance of a template asset being made (AssetRegistry::InstantiateAsync). Done once the
// template has loaded and the instance is built, on a later frame; Result() is the instance
// while it lives. Release destroys the instance if it still lives and gives back the
// template's reference; releasing before it is done means no instance is ever made. Copies
// share one request. `co_await handle;` waits until it is done (or released).
class InstanceHandle {
public:
    InstanceHandle() = default;

    bool IsValid() const { return state && !state->released; }
    bool IsDone() const { return state && state->done; }
    AssetStatus Status() const { return state ? state->status : AssetStatus::None; }
    // The live instance, or null (not yet made, failed, destroyed since, or released).
    GameObject* Result() const { return IsValid() ? state->instance.Get() : nullptr; }
    // Valid, done and its instance still alive.
    bool HoldsLiveInstance() const { return Result() != nullptr; }

    void Release() const;

    OperationAwaiter operator co_await() const {
        const std::shared_ptr<const State> kept = state;
        return OperationAwaiter([kept] { return !kept || kept->done || kept->released; });
    }

private:
    friend class AssetRegistry;

    struct State {
        std::shared_ptr<AssetOperation> load;
        Handle<GameObject> instance;
        AssetStatus status = AssetStatus::None;
        bool done = false;
        bool released = false;
    };

    explicit InstanceHandle(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

} // namespace Engine

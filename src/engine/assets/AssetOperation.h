#pragma once

#include "engine/assets/AssetStatus.h"
#include "engine/core/AsyncOperation.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetRegistry;

// The untyped state behind AssetHandle: the keys of one request, and what came back for each.
// Filled only by the registry, on the main thread, in the frame after the request at the
// earliest. Game code uses AssetHandle<T>.
class AssetOperation final : public AsyncOperation {
public:
    using ItemCallback = std::function<void(const std::shared_ptr<void>&)>;
    using DoneCallback = std::function<void()>;

    explicit AssetOperation(std::vector<std::string> keys);

    bool IsDone() const override { return done; }
    float Progress() const override;

    const std::vector<std::string>& Keys() const { return keys; }
    AssetStatus Status() const { return status; }
    // The reason of the first failed key; empty on success.
    const std::string& Error() const { return error; }
    // Per key, in key order; null for a key that failed (or is still loading).
    const std::vector<std::shared_ptr<void>>& Results() const { return results; }
    bool Released() const { return released; }
    // Runs callback when the request completes (never after it was released).
    void WhenDone(DoneCallback callback) { doneCallbacks.push_back(std::move(callback)); }

private:
    friend class AssetRegistry;

    void Deliver(const std::string& key, const std::shared_ptr<void>& asset, const std::string& failure);
    void Finish();

    std::vector<std::string> keys;
    std::vector<std::shared_ptr<void>> results;
    std::vector<bool> delivered;
    std::vector<std::string> heldKeys; // references this request holds in the registry
    std::size_t remaining = 0;
    ItemCallback itemCallback;
    std::vector<DoneCallback> doneCallbacks;
    AssetStatus status = AssetStatus::None;
    std::string error;
    bool done = false;
    bool released = false;
};

// Gives the operation's key references back to the current registry (AssetRegistry::Release);
// nothing without a registry or for an empty pointer.
void ReleaseAssetOperation(const std::shared_ptr<AssetOperation>& operation);

} // namespace Engine

#pragma once

#include "engine/assets/AssetOperation.h"
#include "engine/routines/OperationAwaiter.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A request for one asset or a list of them. Copies share one request; Release (on any copy)
// gives back the request's reference to each of its keys once, after which every copy reads
// as invalid. A routine can `co_await handle;` and resumes in the first later frame in which
// it is done (or released).
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : operation(std::move(operation)) {}

    // Made by the registry and not released yet.
    bool IsValid() const { return operation && !operation->Released(); }
    bool IsDone() const { return operation && operation->IsDone(); }
    AssetStatus Status() const { return operation ? operation->Status() : AssetStatus::None; }
    float PercentComplete() const { return operation ? operation->Progress() : 0.0f; }
    std::string Error() const { return operation ? operation->Error() : std::string(); }

    // The asset of the first key (null until done, on failure, or once released).
    std::shared_ptr<T> Result() const {
        if (!IsValid() || operation->Results().empty()) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(operation->Results().front());
    }
    // The assets that loaded, in key order (failed keys left out).
    std::vector<std::shared_ptr<T>> Results() const {
        std::vector<std::shared_ptr<T>> loaded;
        if (!IsValid()) {
            return loaded;
        }
        for (const std::shared_ptr<void>& asset : operation->Results()) {
            if (asset) {
                loaded.push_back(std::static_pointer_cast<T>(asset));
            }
        }
        return loaded;
    }

    // Called on the main thread when the request completes; at once if it already has.
    void OnCompleted(std::function<void(const AssetHandle&)> callback) const {
        if (!IsValid()) {
            return;
        }
        if (operation->IsDone()) {
            callback(*this);
            return;
        }
        // The operation keeps its callbacks, so holding it strongly here would make a cycle
        // that leaks every request released before it completes.
        const std::weak_ptr<AssetOperation> watched = operation;
        operation->WhenDone([watched, callback] {
            if (const std::shared_ptr<AssetOperation> kept = watched.lock()) {
                callback(AssetHandle(kept));
            }
        });
    }

    // Hands back the reference (see AssetRegistry::Release).
    void Release() const { ReleaseAssetOperation(operation); }

    const std::shared_ptr<AssetOperation>& Operation() const { return operation; }

    OperationAwaiter operator co_await() const {
        const std::shared_ptr<const AssetOperation> kept = operation;
        return OperationAwaiter([kept] { return !kept || kept->IsDone() || kept->Released(); });
    }

private:
    std::shared_ptr<AssetOperation> operation;
};

} // namespace Engine

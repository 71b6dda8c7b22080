/*
 * Collects what came back for each key of a request and completes once none is outstanding:
 * Deliver fills the slots, and the last one leads to Finish, which sets the status and runs the
 * callbacks.
 */
#include "engine/assets/AssetOperation.h"

namespace Engine {

AssetOperation::AssetOperation(std::vector<std::string> keyList)
    : keys(std::move(keyList)), results(keys.size()), delivered(keys.size(), false), remaining(keys.size()) {}

float AssetOperation::Progress() const {
    if (done || keys.empty()) {
        return done ? 1.0f : 0.0f;
    }
    return static_cast<float>(keys.size() - remaining) / static_cast<float>(keys.size());
}

void AssetOperation::Deliver(const std::string& key, const std::shared_ptr<void>& asset, const std::string& failure) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A key listed twice is filled in both places by one call; a second call for it then
        // changes nothing.
        if (keys[i] != key || delivered[i]) {
            continue;
        }
        delivered[i] = true;
        --remaining;
        if (asset) {
            results[i] = asset;
            if (itemCallback && !released) {
                itemCallback(asset);
            }
        } else if (error.empty()) {
            error = failure;
        }
    }
    if (remaining == 0 && !done) {
        Finish();
    }
}

void AssetOperation::Finish() {
    done = true;
    status = error.empty() ? AssetStatus::Succeeded : AssetStatus::Failed;
    // Moved to a local first, so a callback that calls WhenDone cannot disturb the loop below.
    const std::vector<DoneCallback> callbacks = std::move(doneCallbacks);
    doneCallbacks.clear();
    if (released) {
        return;
    }
    for (const DoneCallback& callback : callbacks) {
        callback();
    }
}

} // namespace Engine

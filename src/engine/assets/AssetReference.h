#pragma once

#include <string>

namespace Engine {

// Names an asset in the registry. A key, nothing more: content code keeps these instead of the
// assets themselves, so nothing is loaded until it is asked for.
struct AssetReference {
    std::string key;

    AssetReference() = default;
    AssetReference(std::string keyValue) : key(std::move(keyValue)) {}
    AssetReference(const char* keyValue) : key(keyValue) {}

    const std::string& RuntimeKey() const { return key; }
    bool IsSet() const { return !key.empty(); }
    bool operator==(const AssetReference&) const = default;
};

} // namespace Engine

#pragma once

namespace Engine {

// None while a load runs; a list load that lost any item reads Failed, with the rest loaded.
enum class AssetStatus { None, Succeeded, Failed };

// How a list of keys becomes one load. Union: each distinct key once, in first-seen order.
enum class MergeMode { Union };

} // namespace Engine

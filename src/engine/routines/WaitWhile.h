#pragma once

#include "engine/routines/WaitUntil.h"

#include <functional>
#include <utility>

namespace Engine {

// co_await WaitWhile(predicate): WaitUntil with the predicate negated.
class WaitWhile : public WaitUntil {
public:
    explicit WaitWhile(std::function<bool()> predicate)
        : WaitUntil([predicate = std::move(predicate)] { return !predicate(); }) {}
};

} // namespace Engine

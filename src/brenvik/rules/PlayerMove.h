#pragma once

#include "brenvik/rules/GridCoord.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brenvik {

// What a player does in one move: turn about a centre tile, one way. Its text form
// "Q,R cw" (or "ccw") is the one logs, scripts and hints write and read.
struct PlayerMove {
    GridCoord centre;
    bool clockwise = true;

    std::string ToText() const;
    // Accepts exactly the form ToText writes, with optional spaces around the comma and
    // between the parts; anything else reads as nothing.
    static std::optional<PlayerMove> Parse(std::string_view text);

    bool operator==(const PlayerMove&) const = default;
};

} // namespace Brenvik

/*
 * Writes a player's move as text and reads it back. Parse consumes the view from the front, each
 * helper cutting off what it has read, so the steps must follow the order of the text. For
 * example, " 2 , -1  ccw " yields centre (2, -1) and clockwise false.
 */
#include "brenvik/rules/PlayerMove.h"

#include <charconv>
#include <cstdint>

namespace Brenvik {

namespace {

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
}

std::optional<std::int32_t> ReadInt(std::string_view& text) {
    std::int32_t value = 0;
    // from_chars takes a minus sign but no leading space or plus sign, hence the SkipSpaces calls
    // before each number. A value beyond 32 bits is an error too and reads as nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

} // namespace

std::string PlayerMove::ToText() const {
    return std::to_string(centre.x) + "," + std::to_string(centre.y) + (clockwise ? " cw" : " ccw");
}

std::optional<PlayerMove> PlayerMove::Parse(std::string_view text) {
    SkipSpaces(text);
    const auto q = ReadInt(text);
    SkipSpaces(text);
    if (!q || text.empty() || text.front() != ',') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    SkipSpaces(text);
    const auto r = ReadInt(text);
    // At least one space must follow the second number, so "2,-1cw" is refused.
    if (!r || text.empty() || text.front() != ' ') {
        return std::nullopt;
    }
    SkipSpaces(text);
    std::string_view direction = text;
    while (!direction.empty() && direction.back() == ' ') {
        direction.remove_suffix(1);
    }
    if (direction != "cw" && direction != "ccw") {
        return std::nullopt;
    }
    return PlayerMove{{*q, *r}, direction == "cw"};
}

} // namespace Brenvik

/*
 * Turns marked-up text into a flat list of characters that each carry their own size and colour.
 * Parse decodes the UTF-8 and walks the code points once, keeping a stack of sizes and a stack of
 * colours whose tops style whatever is emitted next. The helpers check tag values, and a value
 * they reject makes Parse treat the tag as ordinary text. Nothing is kept between calls.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <cstdlib>
#include <string>

namespace Engine {

namespace {

// The whole text must be one number from 0 to 10000, so "12px" fails because strtof stops before
// the end. Writing the test as !(value >= 0) also turns away NaN, which value < 0 would let
// through.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 16) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !(value >= 0.0f) || value > 10000.0f) {
        return std::nullopt;
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through intact.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        std::vector<int> digits;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) {
                return std::nullopt;
            }
            digits.push_back(d);
        }
        if (digits.size() == 3) {
            // A single digit runs from 0 to 15, so #F80 gives 1, 0.533 and 0.
            return Color{digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1.0f};
        }
        if (digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
        // Joins two digits into one byte: "80" gives (8 * 16 + 0) / 255, about 0.502.
        const auto channel = [&](std::size_t i) { return (digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.0f; };
        return Color{channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 1.0f};
    }
    const std::string name = Lower(value);
    if (name == "white") return Color::White();
    if (name == "black") return Color::Black();
    if (name == "red") return Color::Hex(0xFF0000);
    if (name == "green") return Color::Hex(0x00FF00);
    if (name == "blue") return Color::Hex(0x0000FF);
    if (name == "yellow") return Color::Hex(0xFFFF00);
    if (name == "orange") return Color::Hex(0xFFA500);
    if (name == "purple") return Color::Hex(0xA020F0);
    if (name == "grey" || name == "gray") return Color::Hex(0x808080);
    return std::nullopt;
}

std::vector<RichText::Char> RichText::Parse(std::string_view text, float size, Color color, bool tags, float tagScale) {
    const std::u32string codes = Utf8::Decode(text);
    // The bottom entry of both stacks is the caller's style. Closing tags never pop it, so back()
    // stays valid and a surplus </size> changes nothing.
    std::vector<float> sizes{size};
    std::vector<Color> colors{color};
    std::vector<Char> out;
    out.reserve(codes.size());
    std::size_t i = 0;
    while (i < codes.size()) {
        if (tags && codes[i] == U'<') {
            const std::size_t close = codes.find(U'>', i + 1);
            // At most 62 code points may stand between the brackets; a longer stretch is plain
            // text.
            if (close != std::u32string::npos && close - i < 64) {
                const std::string tag = Lower(Utf8::Encode(codes.substr(i + 1, close - i - 1)));
                bool known = true;
                if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "br") {
                    out.push_back({U'\n', sizes.back(), colors.back()});
                } else if (tag.rfind("size=", 0) == 0) {
                    std::string_view value(tag);
                    value.remove_prefix(5);
                    const bool percent = !value.empty() && value.back() == '%';
                    if (percent) {
                        value.remove_suffix(1);
                    }
                    const auto number = ParseNumber(value);
                    known = number.has_value();
                    if (known) {
                        // With 20 on top, 150% pushes 30, and 50% inside that pushes 15. A plain
                        // 10 with tagScale 2 pushes 20 whatever surrounds it.
                        sizes.push_back(percent ? sizes.back() * *number / 100.0f : *number * tagScale);
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    const auto parsed = ParseColor(std::string_view(tag).substr(6));
                    known = parsed.has_value();
                    if (known) {
                        colors.push_back(*parsed);
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that opened no known tag also lands here and is consumed alone, so "<b<br>" shows
        // "<b" and still breaks the line. Carriage returns are dropped, which leaves one break for
        // a CRLF pair.
        if (codes[i] != U'\r') {
            out.push_back({codes[i], sizes.back(), colors.back()});
        }
        ++i;
    }
    return out;
}

} // namespace Engine

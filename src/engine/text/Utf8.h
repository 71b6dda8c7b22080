#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 to code points and back. Broken input never stops a text from showing: every byte
// that does not start a valid sequence becomes U+FFFD.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t code);
};

} // namespace Engine

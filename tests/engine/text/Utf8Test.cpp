/*
 * Checks the decoding of UTF-8 into code points and the parsing of rich text tags into characters
 * that carry their own size and colour. Both parts tolerate bad input: broken bytes turn into
 * replacement characters, and tags that cannot be read remain as plain text.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::RichText;
using Engine::Utf8;

TEST(Utf8, DecodesTheLettersOfTheFiveLanguages) {
    EXPECT_EQ(Utf8::Decode("Ä é ñ ß ü ç œ"),
              (std::u32string{0xC4, ' ', 0xE9, ' ', 0xF1, ' ', 0xDF, ' ', 0xFC, ' ', 0xE7, ' ', 0x153}));
    EXPECT_EQ(Utf8::Decode("€ ¿¡ «»"), (std::u32string{0x20AC, ' ', 0xBF, 0xA1, ' ', 0xAB, 0xBB}));
    // Four bytes give a single element, as this code point lies beyond the 16-bit range.
    EXPECT_EQ(Utf8::Decode("\xF0\x9F\x90\xB8"), std::u32string{0x1F438});
    const std::string mixed = "Größe: 10 € — œuvre";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(mixed)), mixed);
}

TEST(Utf8, BrokenBytesBecomeReplacementCharactersAndDecodingGoesOn) {
    const char32_t bad = Utf8::Replacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Each byte that cannot be used yields one replacement, so a rejected sequence of three bytes
    // gives three. A lead byte does not swallow what follows: the z after a lone lead is still
    // decoded.
    const Case cases[] = {
        {"lone continuation", "a\x80z", {U'a', bad, U'z'}},
        {"truncated at end", "a\xC3", {U'a', bad}},
        {"lead without continuation", "\xC3z", {bad, U'z'}},
        {"overlong slash", "\xC0\xAF", {bad, bad}},
        {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"invalid lead", "\xFF!", {bad, U'!'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
    }
}

std::u32string Codes(const std::vector<RichText::Char>& chars) {
    std::u32string out;
    for (const auto& c : chars) {
        out.push_back(c.code);
    }
    return out;
}

TEST(RichText, SizeTagsNestAbsoluteAndRelative) {
    const auto chars = RichText::Parse("a<size=40>b<size=50%>c</size>d</size>e</size>f", 20, Color::White());
    EXPECT_EQ(Codes(chars), U"abcdef");
    // The percentage applies to the enclosing size, not the base: 50% of 40 is 20, where the base
    // of 20 would give 10. Closing a tag returns to the size around it.
    const float expected[] = {20, 40, 20, 40, 20, 20}; // a stray closing tag changes nothing
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_FLOAT_EQ(chars[i].size, expected[i]) << i;
    }
}

TEST(RichText, ColourTagsAndLineBreaks) {
    const auto chars = RichText::Parse("<color=#FF000080>r<color=yellow>y</color></color>w<br>x", 10, Color::White());
    EXPECT_EQ(Codes(chars), U"ryw\nx");
    // The last two of the eight digits are alpha: hex 80 is 128, out of 255.
    EXPECT_EQ(chars[0].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(chars[1].color, Color::Hex(0xFFFF00));
    EXPECT_EQ(chars[2].color, Color::White());
}

TEST(RichText, UnknownOrMalformedTagsStayVisible) {
    for (const char* text : {"1 < 2 > 0", "<b>x", "<size=big>x", "<color=#12>x", "a<size=12"}) {
        // Rejected tags come out character by character, so encoding the result must give back the
        // input.
        EXPECT_EQ(Utf8::Encode(Codes(RichText::Parse(text, 10, Color::White()))), text) << text;
    }
    // The last argument turns parsing off, so even a well-formed tag is kept as text.
    EXPECT_EQ(Codes(RichText::Parse("<size=5>x", 10, Color::White(), false)), U"<size=5>x") << "tags off";
}

} // namespace

/*
 * Checks that CodeField::CodeLetters strips typed or pasted text down to the letters, digits,
 * hyphens and underscores of a code, and takes only the puzzle value when the text holds a link.
 */
#include "vellmar/menus/CodeField.h"

#include <gtest/gtest.h>

namespace {

using Vellmar::CodeField;

TEST(CodeField, KeepsTheLettersOfACodeFromWhatIsTypedOrPasted) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"Ab-9_z", "Ab-9_z"},
        {"  Ab 9\n", "Ab9"},                                           // spaces and line breaks of a paste
        {"Ab!#?*9", "Ab9"},                                            // nothing a code cannot hold
        {"https://example.org/?puzzle=Xy-7_q&lang=nl", "Xy-7_q"},     // a shared link
        {"Brenvik daily pond 2027-01-01 ★★★ https://a.example/?puzzle=K2#top", "K2"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeField::CodeLetters(c.text), c.code) << c.text;
    }
    // An overlong text is cut to exactly maxLength, not refused.
    EXPECT_EQ(CodeField::CodeLetters(std::string(CodeField::maxLength + 10, 'a')).size(), CodeField::maxLength);
}

} // namespace

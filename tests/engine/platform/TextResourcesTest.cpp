/*
 * Checks which resource names are accepted and which root a name is loaded from. The roots are
 * shared static state, so the loading test empties them again before its folder goes away.
 */
#include "engine/platform/TextResources.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextResources;
using TestSupport::TempFolder;

TEST(TextResources, NamesMustStayInsideTheRoots) {
    for (const char* name : {"Translations/keys", "keys", "a.b/c-d_e"}) {
        EXPECT_TRUE(TextResources::IsValidName(name)) << name;
    }
    for (const char* name : {"", "/etc/passwd", "..", "../x", "Translations/../../x", "a/./b", "a//b", "a/",
                             "a\\..\\b"}) {
        EXPECT_FALSE(TextResources::IsValidName(name)) << name;
    }
    // The explicit length keeps the null byte in the view; without it the name would end at "a",
    // which is valid.
    EXPECT_FALSE(TextResources::IsValidName(std::string_view("a\0b", 3)));
}

TEST(TextResources, LoadsFromTheFirstRootThatHoldsTheName) {
    const TempFolder folder;
    folder.Write("first/Translations/keys", "from first");
    folder.Write("second/Translations/keys", "from second");
    folder.Write("second/Translations/English.txt", "with the extension");
    // Lies beside the roots, so "../secret" would reach a real file if it were followed: a refusal
    // cannot be mistaken for absence.
    folder.Write("secret", "outside every root");
    TextResources::SetRoots({folder.File("first"), folder.File("second")});

    EXPECT_EQ(TextResources::Load("Translations/keys"), "from first");
    EXPECT_EQ(TextResources::Load("Translations/English"), "with the extension");
    EXPECT_EQ(TextResources::Load("Translations/German"), std::nullopt);
    EXPECT_EQ(TextResources::Load("../secret"), std::nullopt);
    EXPECT_EQ(TextResources::Load(folder.File("secret")), std::nullopt);
    EXPECT_EQ(TextResources::Load("Translations"), std::nullopt) << "a folder is no resource";
    TextResources::SetRoots({});
}

} // namespace

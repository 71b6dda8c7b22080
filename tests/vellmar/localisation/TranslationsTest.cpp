/*
 * Writes small key and value files into a temporary folder and checks what Translations makes of
 * them. A line in the keys file belongs to the line with the same number in a language's values
 * file, so most tests write both, call Init and look keys up. GetStringValue answers a miss with a
 * fixed text and a log line, whereas GetStringValueIn hands back the key. Translations,
 * GameManager and the resource roots are shared static state, which is why the fixture resets them
 * before and after each test.
 */
#include "vellmar/localisation/Translations.h"

#include "engine/platform/TempFolder.h"
#include "engine/platform/TextResources.h"
#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Vellmar::GameManager;
using Vellmar::Language;
using Vellmar::Translations;

const std::string notFound = "This is not the string you are looking for!";

class TranslationsTest : public testing::Test {
protected:
    void SetUp() override {
        // The root is the data folder inside the temporary one; Keys and Values write into
        // Translations beneath it.
        Engine::TextResources::SetRoots({folder.File("data")});
        Translations::Reset();
        GameManager::Reset();
        // Set after the Reset above, which would otherwise be free to undo it; Init reads the
        // language from here.
        GameManager::saveslots.language = Language::English;
    }
    void TearDown() override {
        Translations::Reset();
        GameManager::Reset();
        Engine::TextResources::SetRoots({});
    }

    void Keys(const std::string& text) const { folder.Write("data/Translations/keys", text); }
    void Values(const std::string& language, const std::string& text) const {
        folder.Write("data/Translations/" + language, text);
    }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
};

TEST_F(TranslationsTest, LinesPairUpByIndexEmptyOnesIncluded) {
    // The final line feed leaves a sixth, empty key after "Title", but the empty line at the
    // second place comes first and so decides the value.
    Keys("Load game\n\nStars\nStars\nTitle\n");
    // The last value ends in two backslashes and an n. Only the second backslash pairs with the n,
    // so the first one stays and a line break follows it.
    Values("English", "Load a game\nthe empty key\nStars won\nSecond stars\nTwo\\nlines \\\\n\n");
    Translations::Init();

    struct Case {
        const char* key;
        const char* value;
    } const cases[] = {
        {"Load game", "Load a game"},
        {"", "the empty key"},        // an empty line is a key of its own, the first wins
        {"Stars", "Stars won"},       // listed twice: the first line counts
        {"Title", "Two\nlines \\\n"}, // backslash-n is a line break, each pair once
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translations::GetStringValue(c.key), c.value) << c.key;
    }
    // Listing a key twice is allowed and leaves nothing in the log.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TranslationsTest, AKeyOnTheLastLineBeforeTheFinalLineFeedIsFound) {
    Keys("Empty\nStars\n");
    Values("English", "No game\nStars\n");
    Translations::Init();

    EXPECT_EQ(Translations::GetStringValue("Stars"), "Stars");
    EXPECT_EQ(Translations::GetStringValue(""), "") << "the entry after the last line feed";
    // Two lines and a final line feed make three entries: "Empty", "Stars" and an empty one. The
    // values file splits the same way, so the empty key has an empty value and is not a miss.
    EXPECT_EQ(Translations::keysTxt.size(), 3u);
}

TEST_F(TranslationsTest, CarriageReturnsAreDropped) {
    // If the carriage return were kept, the key would end in it and a lookup of "Stars" would find
    // nothing.
    Keys("Empty\r\nStars\r\n");
    Values("English", "No game\r\nStars\r\n");
    Translations::Init();

    EXPECT_EQ(Translations::GetStringValue("Stars"), "Stars");
    EXPECT_EQ(Translations::GetStringValue("Empty"), "No game");
}

TEST_F(TranslationsTest, AMissingTextGivesTheFixedTextAndOneLogLine) {
    Keys("Stars\nEmpty\nLast");
    Values("English", "Stars\nNo game");
    Translations::Init();

    struct Case {
        const char* key;
        const char* reason;
    } const cases[] = {
        {"stars", "there is no such key"},  // case counts
        {"Nope", "there is no such key"},
        {"Last", "the values file has no line 3"},
        {"", "there is no such key"},  // no final line feed, so no empty entry
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the comparison below proves exactly one line for each
        // failed lookup.
        log.lines.clear();
        EXPECT_EQ(Translations::GetStringValue(c.key), notFound) << c.key;
        EXPECT_EQ(log.lines, std::vector<std::string>{"Error => Key '" + std::string(c.key) + "' not found! => " + c.reason});
    }
}

TEST_F(TranslationsTest, ALookupBeforeInitLoadsTheKeysAndEnglish) {
    Keys("Stars\n");
    Values("English", "Stars\n");
    Values("German", "Sterne\n");
    // German is stored and has a file of its own, so the answer "Stars" shows that a lookup
    // without Init takes English and not the stored language.
    GameManager::saveslots.language = Language::German;

    EXPECT_EQ(Translations::GetStringValue("Stars"), "Stars");
}

TEST_F(TranslationsTest, InitTakesTheStoredLanguageAndSetLanguageSwitchesOnlyTheTexts) {
    Keys("Stars\nLoad game\n");
    Values("English", "Stars\nLoad game\n");
    Values("Dutch", "Sterren\nSpel laden\n");
    // One line short on purpose: if the Dutch values were not dropped, "Load game" would still
    // give "Spel laden".
    Values("Spanish", "Estrellas");
    GameManager::saveslots.language = Language::Dutch;
    Translations::Init();
    EXPECT_EQ(Translations::GetStringValue("Stars"), "Sterren");

    Translations::SetLanguage(Language::Spanish);
    EXPECT_EQ(Translations::GetStringValue("Stars"), "Estrellas");
    EXPECT_EQ(Translations::GetStringValue("Load game"), notFound) << "no trace of the Dutch lines";
    EXPECT_EQ(GameManager::Language(), Language::Dutch) << "the setting is not touched";
}

// One language's text whatever the game speaks (the title's footers each speak their own),
// with the key itself where the text is missing.
TEST_F(TranslationsTest, ALookupInOneLanguageLeavesTheGamesLanguageAlone) {
    Keys("Stars\r\nTwo lines\r\n");
    Values("English", "Stars\nTwo\\nlines\n");
    // Carriage returns and a written backslash-n, to show that the lookup in one language treats
    // them as the ordinary one does.
    Values("Dutch", "Sterren\r\nTwee\\nregels\r\n");
    Values("Spanish", "Estrellas");
    Translations::Init();
    EXPECT_EQ(Translations::GetStringValueIn(Language::Dutch, "Stars"), "Sterren");
    EXPECT_EQ(Translations::GetStringValueIn(Language::Dutch, "Two lines"), "Twee\nregels");
    EXPECT_EQ(Translations::GetStringValue("Stars"), "Stars") << "the game still speaks English";
    EXPECT_EQ(Translations::GetStringValueIn(Language::Spanish, "Two lines"), "Two lines") << "no such line";
    EXPECT_EQ(Translations::GetStringValueIn(Language::Dutch, "Moves"), "Moves") << "no such key";
    EXPECT_EQ(Translations::GetStringValueIn(Language::German, "Stars"), "Stars") << "no such file";
}

TEST_F(TranslationsTest, MissingFilesMakeEveryLookupFallBack) {
    Keys("Stars\n");
    Translations::Init();  // English has no file
    EXPECT_EQ(Translations::GetStringValue("Stars"), notFound);
    EXPECT_TRUE(log.Contains("no values file is loaded"));

    // Now the other way round: the values are there and the keys are not. The Reset is needed
    // because the keys read earlier would otherwise still be loaded.
    std::filesystem::remove(folder.File("data/Translations/keys"));
    Translations::Reset();
    Values("English", "Stars\n");
    Translations::Init();
    EXPECT_EQ(Translations::GetStringValue("Stars"), notFound);

    Keys("Stars\n");
    // Neither Reset nor Init runs after the file is written, so the lookup itself must load the
    // keys; an earlier failure is not remembered.
    EXPECT_EQ(Translations::GetStringValue("Stars"), "Stars") << "unloaded keys are tried again";
}

} // namespace

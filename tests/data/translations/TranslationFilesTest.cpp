// Checks the translation tables and the in-game pages as the game will read them. The
// tables are matched by line number alone, so one stray or missing line silently shifts
// every later text of a language; these checks catch that before a player sees it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string dataDir = BRENVIK_DATA_DIR;

struct LanguageInfo {
    std::string_view file;
    std::string_view ownName; // what the language switch shows
};

constexpr std::array<LanguageInfo, 5> languages{{
    {"English", "English"},
    {"Dutch", "Nederlands"},
    {"French", "Français"},
    {"German", "Deutsch"},
    {"Spanish", "Español"},
}};

constexpr std::array<std::string_view, 2> pageNames{"privacy.txt", "terms.txt"};

// Keys the code asks for by name (not through a text set on a screen), so a missing one
// shows the fallback text instead of a translation.
constexpr std::array<std::string_view, 36> keysLookedUpByCode{
    "You completed 1", "You completed 2", "You finished the game!", "Select saveslot",
    "Load game", "Empty", "Stars", "Levels played", "Time played", "TimeoutLoad",
    "SaveUnreadable", "LanguageName", "Starter", "Junior", "Expert", "Master", "Wizard",
    "Story0", "Story1", "Story2", "Story3", "Story4", "Tip0", "Tip1", "Tip2", "Tip3", "Tip4",
    "SaveLeftUntouched", "SaveReadOnly", "SaveDiskFull", "SaveFolderMissing", "SaveFailed", "LevelRefused",
    "SettingsUnreadable", "SettingsLeftUntouched", "SettingsNotSaved"};

// Texts that sit on buttons; longer ones overflow a phone-sized button.
constexpr std::array<std::string_view, 31> buttonKeys{
    "Play", "Continue", "Settings", "Level select", "Quit", "Back", "Music", "Sound",
    "Language", "On", "Off", "Privacy policy", "Terms of use", "Website", "Slot 1", "Slot 2",
    "Slot 3", "Delete", "Yes", "No", "Resume", "Restart", "Menu", "Next level", "Try again",
    "Skip", "Starter", "Junior", "Expert", "Master", "Wizard"};
constexpr std::size_t maxButtonLength = 14;

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same split the game's lookup uses: carriage returns dropped, then one entry per line
// feed, empty entries kept.
std::vector<std::string> SplitEntries(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            entries.push_back(text.substr(start));
            return entries;
        }
        entries.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF)
            return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            return false;
        i += length;
    }
    return true;
}

std::size_t CountCodePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool HasSurroundingSpace(std::string_view text)
{
    constexpr std::string_view noBreakSpace = "\xC2\xA0";
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    if (text.empty())
        return false;
    return isSpace(text.front()) || isSpace(text.back()) || text.substr(0, 2) == noBreakSpace ||
           (text.size() >= 2 && text.substr(text.size() - 2) == noBreakSpace);
}

std::string KeysPath() { return dataDir + "/Translations/keys"; }
std::string LanguagePath(std::string_view language)
{
    return dataDir + "/Translations/" + std::string(language);
}
std::string PagePath(std::string_view language, std::string_view page)
{
    return dataDir + "/pages/" + std::string(language) + "/" + std::string(page);
}

struct Tables {
    std::vector<std::string> keys;
    std::map<std::string, std::vector<std::string>, std::less<>> values; // by language file
};

std::optional<Tables> LoadTables()
{
    const auto keysText = ReadWholeFile(KeysPath());
    if (!keysText)
        return std::nullopt;
    Tables tables;
    tables.keys = SplitEntries(*keysText);
    for (const auto& language : languages) {
        const auto text = ReadWholeFile(LanguagePath(language.file));
        if (!text)
            return std::nullopt;
        tables.values[std::string(language.file)] = SplitEntries(*text);
    }
    return tables;
}

// A text file holds one trailing line feed, so the game reads one empty entry after the
// last line in every table alike.
bool IsLastRealLine(const std::vector<std::string>& entries, std::size_t index)
{
    return index + 1 == entries.size() && entries[index].empty();
}

class TranslationFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tables = LoadTables(); }

    void SetUp() override { ASSERT_TRUE(tables.has_value()) << "keys or a language file is missing"; }

    static std::string ValueOf(std::string_view language, std::string_view key)
    {
        const auto& keys = tables->keys;
        const auto found = std::find(keys.begin(), keys.end(), key);
        const auto& values = tables->values.find(language)->second;
        const auto index = static_cast<std::size_t>(found - keys.begin());
        return found == keys.end() || index >= values.size() ? std::string() : values[index];
    }

    static inline std::optional<Tables> tables;
};

TEST(TranslationFileChecks, Utf8ValidatorSeparatesGoodFromBrokenText)
{
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"plain ASCII", true},
        {"Fran\xC3\xA7" "ais, Z\xC3\xBCrich, \xE2\x80\x99, \xF0\x9F\x90\xB8", true},
        {"\xC3", false},                  // cut off after the lead byte
        {"\xE2\x80", false},              // cut off inside a three-byte form
        {"\x80", false},                  // continuation byte without a lead
        {"\xC0\xAF", false},              // overlong '/'
        {"\xE0\x80\xAF", false},          // overlong '/' in three bytes
        {"\xED\xA0\x80", false},          // UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xC3\x28", false},              // lead byte followed by ASCII
        {"\xFF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << "text: " << ::testing::PrintToString(std::string(c.text));
}

TEST(TranslationFileChecks, EveryFileIsPlainUtf8TextWithLineFeeds)
{
    std::vector<std::string> paths{KeysPath()};
    for (const auto& language : languages) {
        paths.push_back(LanguagePath(language.file));
        for (const auto page : pageNames)
            paths.push_back(PagePath(language.file, page));
    }
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        const auto text = ReadWholeFile(path);
        ASSERT_TRUE(text.has_value()) << "missing";
        ASSERT_FALSE(text->empty());
        EXPECT_TRUE(IsValidUtf8(*text));
        EXPECT_NE(text->substr(0, 3), "\xEF\xBB\xBF") << "starts with a byte-order mark";
        EXPECT_EQ(text->find('\r'), std::string::npos) << "holds a carriage return";
        EXPECT_EQ(text->back(), '\n') << "last line has no line feed";
        EXPECT_FALSE(text->size() >= 2 && text->substr(text->size() - 2) == "\n\n")
            << "ends with a blank line, which the tables would read as an entry";
    }
}

TEST_F(TranslationFiles, EveryLanguageHasOneLinePerKey)
{
    for (const auto& [language, values] : tables->values)
        EXPECT_EQ(values.size(), tables->keys.size()) << language;
}

TEST_F(TranslationFiles, KeysAreUniqueAndWrittenCleanly)
{
    const auto& keys = tables->keys;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (IsLastRealLine(keys, i))
            continue;
        EXPECT_FALSE(keys[i].empty()) << "blank key on line " << i + 1;
        EXPECT_FALSE(HasSurroundingSpace(keys[i])) << "key '" << keys[i] << "' on line " << i + 1;
        EXPECT_TRUE(seen.insert(keys[i]).second)
            << "key '" << keys[i] << "' on line " << i + 1 << " is listed before; only the first counts";
    }
}

// The win sentence is glued together from two translations with single spaces around the
// difficulty and level, so a value with its own edge space doubles a space on screen.
TEST_F(TranslationFiles, EveryKeyHasATrimmedTextInEveryLanguage)
{
    const auto& keys = tables->keys;
    for (const auto& [language, values] : tables->values) {
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            if (keys[i].empty())
                continue;
            EXPECT_FALSE(values[i].empty()) << language << ": no text for '" << keys[i] << "'";
            EXPECT_FALSE(HasSurroundingSpace(values[i]))
                << language << ": '" << keys[i] << "' has a leading or trailing space";
        }
    }
}

TEST_F(TranslationFiles, KeysTheCodeAsksForArePresent)
{
    const auto& keys = tables->keys;
    for (const auto key : keysLookedUpByCode)
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << "missing key '" << key << "'";
}

// Announcements fill their numbers and places into {0}, {1}, ...: a language that drops or
// renumbers one says the wrong thing, or leaves the braces to be read out.
TEST_F(TranslationFiles, EveryLanguageKeepsTheGapsEnglishLeaves)
{
    const auto gaps = [](const std::string& text) {
        std::multiset<std::string> found;
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            const std::size_t close = text.find('}', open);
            found.insert(close == std::string::npos ? text.substr(open) : text.substr(open, close - open + 1));
        }
        return found;
    };
    const auto& keys = tables->keys;
    const auto& english = tables->values.at("English");
    for (const auto& [language, values] : tables->values) {
        for (std::size_t i = 0; i < keys.size() && i < values.size() && i < english.size(); ++i)
            EXPECT_EQ(gaps(values[i]), gaps(english[i])) << language << ": '" << keys[i] << "'";
    }
}

// A file renamed or copied over another still lines up and passes every count; the
// language's own name is what gives it away.
TEST_F(TranslationFiles, EachFileSpeaksItsOwnLanguage)
{
    for (const auto& language : languages)
        EXPECT_EQ(ValueOf(language.file, "LanguageName"), language.ownName) << language.file;
}

TEST_F(TranslationFiles, ButtonTextsFitAPhoneButton)
{
    for (const auto& language : languages) {
        for (const auto key : buttonKeys) {
            const auto text = ValueOf(language.file, key);
            EXPECT_FALSE(text.empty()) << language.file << ": no text for button '" << key << "'";
            EXPECT_LE(CountCodePoints(text), maxButtonLength)
                << language.file << ": '" << key << "' reads '" << text << "'";
        }
    }
}

TEST(TranslationPages, EveryLanguageHasTitledPages)
{
    for (const auto& language : languages) {
        for (const auto page : pageNames) {
            const auto path = PagePath(language.file, page);
            SCOPED_TRACE(path);
            const auto text = ReadWholeFile(path);
            ASSERT_TRUE(text.has_value()) << "missing";
            const auto lines = SplitEntries(*text);
            ASSERT_GE(lines.size(), 3u);
            EXPECT_FALSE(lines[0].empty()) << "first line must be the page title";
            EXPECT_FALSE(HasSurroundingSpace(lines[0]));
            const auto bodyLines = std::count_if(lines.begin() + 1, lines.end(),
                                                 [](const std::string& line) { return !line.empty(); });
            EXPECT_GT(bodyLines, 0) << "page has a title but no text";
        }
    }
}

} // namespace

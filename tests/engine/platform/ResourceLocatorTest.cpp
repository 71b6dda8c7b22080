/*
 * Checks how a data folder is chosen from an override and from folders given relative to the
 * program. Tests build a request with Lay, which first writes small files below a temporary
 * folder, then pass it to Find or Candidates and compare the chosen folder or the text of the
 * error. Lay adds files and removes none, so the tests that loop over a table call Clear before
 * each case. The disk is shared between the cases of one test but not between tests, since
 * googletest makes a new fixture for each.
 */
#include "engine/platform/ResourceLocator.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::ResourceLocator;
using TestSupport::TempFolder;

// A prefix with the program in prefix/bin and whichever data folders a case lays out.
struct Layout {
    bool installed = false;        // prefix/share/game, complete
    bool installedPartial = false; // prefix/share/game without the required file
    bool development = false;      // prefix/data, complete
    bool named = false;            // elsewhere/data, complete, and the variable names it
    bool namedMissing = false;     // the variable names a folder that does not exist
};

class ResourceLocatorTest : public testing::Test {
protected:
    // Writes the files first, then returns a request that is the same for every layout except for
    // overrideFolder. A difference in the outcome therefore comes from what is on disk or from
    // that one field.
    ResourceLocator::Request Lay(const Layout& layout) const {
        std::filesystem::create_directories(folder.File("prefix/bin"));
        if (layout.installed) {
            folder.Write("prefix/share/game/levels/first.json", "installed");
        }
        if (layout.installedPartial) {
            // Makes the installed folder exist while levels/first.json stays absent, which must be
            // told apart from a folder that is not there at all.
            folder.Write("prefix/share/game/levels/other.json", "not the one asked for");
        }
        if (layout.development) {
            folder.Write("prefix/data/levels/first.json", "development");
        }
        if (layout.named) {
            folder.Write("elsewhere/data/levels/first.json", "named");
        }
        ResourceLocator::Request request;
        // Set even when no override is given, so that an error can tell the reader which variable
        // to set. The environment itself is not touched: the override's value goes straight into
        // overrideFolder.
        request.overrideName = "GAME_DATA";
        request.executableFolder = folder.File("prefix/bin/");
        request.relativeFolders = {"../share/game", "../data"};
        request.required = {"levels/first.json"};
        // With namedMissing alone the path is the same but nothing was written there, so that case
        // relies on Clear having removed an earlier elsewhere/data.
        if (layout.named || layout.namedMissing) {
            request.overrideFolder = folder.File("elsewhere/data");
        }
        return request;
    }

    // remove_all does not fail on a path that is absent, so this also works before the first case,
    // when neither folder exists yet.
    void Clear() const {
        std::filesystem::remove_all(folder.File("prefix"));
        std::filesystem::remove_all(folder.File("elsewhere"));
    }

    TempFolder folder;
};

TEST_F(ResourceLocatorTest, LooksInTheNamedThenTheInstalledThenTheBuildTreesFolder) {
    struct Case {
        Layout layout;
        const char* expected; // below the temporary folder
        const char* what;
    };
    const Case cases[] = {
        {{.installed = true, .development = true, .named = true}, "elsewhere/data", "the variable wins"},
        {{.installed = true, .development = true}, "prefix/share/game", "installed before the build tree"},
        {{.development = true}, "prefix/data", "the build tree's layout"},
        {{.installed = true}, "prefix/share/game", "installed alone"},
    };
    for (const Case& c : cases) {
        Clear();
        const ResourceLocator::Result result = ResourceLocator::Find(Lay(c.layout));
        EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
        // The texts must match exactly, so prefix/bin/ joined with ../share/game has to come back
        // as prefix/share/game, with the dots resolved.
        EXPECT_EQ(result.folder, folder.File(c.expected)) << c.what;
    }
}

TEST_F(ResourceLocatorTest, AFolderThatCannotPlaySaysWhichFolderAndWhy) {
    struct Case {
        Layout layout;
        // Each of these must appear in the error as a full path. Other folders in the message
        // would not fail the test.
        std::vector<std::string> folders; // below the temporary folder
        std::vector<std::string> words;
        const char* what;
    };
    const Case cases[] = {
        {{}, {"prefix/share/game", "prefix/data"}, {"GAME_DATA"}, "nothing anywhere names every place looked in"},
        {{.installedPartial = true, .development = true},
         {"prefix/share/game"},
         {"incomplete", "levels/first.json"},
         "an incomplete installed folder is not passed over for another copy"},
        {{.installed = true, .namedMissing = true},
         {"elsewhere/data"},
         {"does not exist", "GAME_DATA"},
         "a named folder is used alone, even when the installed one would do"},
    };
    for (const Case& c : cases) {
        Clear();
        const ResourceLocator::Result result = ResourceLocator::Find(Lay(c.layout));
        EXPECT_FALSE(result.ok) << c.what;
        for (const std::string& name : c.folders) {
            EXPECT_NE(result.error.find(folder.File(name)), std::string::npos) << c.what << ": " << result.error;
        }
        for (const std::string& word : c.words) {
            EXPECT_NE(result.error.find(word), std::string::npos) << c.what << ": " << result.error;
        }
    }
}

TEST_F(ResourceLocatorTest, ANamedRelativeFolderIsTakenFromTheWorkingFolder) {
    ResourceLocator::Request request = Lay({});
    // The dots cancel "where" and the last slash is dropped, which leaves some/data below the
    // working folder.
    request.overrideFolder = "some/where/../data/";
    const std::vector<std::string> places = ResourceLocator::Candidates(request);
    // One place, not three: an override replaces both relative folders instead of going in front
    // of them. The assertion also guards front(), which needs a non-empty vector.
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places.front(), (std::filesystem::current_path() / "some/data").string());
}

TEST_F(ResourceLocatorTest, WithoutTheProgramsFolderOnlyTheVariableCanHelp) {
    ResourceLocator::Request request = Lay({.installed = true});
    // The installed copy is on disk, but the relative folders now have no base to start from, so
    // the search must fail and point to the variable.
    request.executableFolder.clear();
    const ResourceLocator::Result result = ResourceLocator::Find(request);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("GAME_DATA"), std::string::npos) << result.error;
}

TEST_F(ResourceLocatorTest, ALongListOfMissingFilesNamesTheFirstFew) {
    ResourceLocator::Request request = Lay({.development = true});
    // Five names are absent and the last one exists, so a correct answer has to leave out exactly
    // that one.
    request.required = {"a", "b", "c", "d", "e", "levels/first.json"};
    const ResourceLocator::Result result = ResourceLocator::Find(request);
    EXPECT_FALSE(result.ok);
    // The result carries the folder even though the search failed, and Missing keeps the order of
    // the request.
    EXPECT_EQ(ResourceLocator::Missing(result.folder, request.required),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // Three of the five missing names are spelled out, and the other 5 - 3 = 2 are given as a
    // count.
    EXPECT_NE(result.error.find("lacks a, b, c and 2 more"), std::string::npos) << result.error;
}

} // namespace

/*
 * Checks whole-file writes, reads, renames, deletes, the clean-up of stale temporary files and the
 * choice of the data folder against the real file system. Each test lays out its own TempFolder,
 * calls Files on paths inside it, then compares both the returned outcome and what the folder
 * holds afterwards. Listing the folder matters as much as reading the file back, because a
 * leftover temporary file shows up only there. The last test also changes the platform backend and
 * the data folder, which outlive its local objects, so it sets both again before it ends.
 */
#include "engine/platform/Files.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using Engine::Files;
using TestSupport::TempFolder;

TEST(Files, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const TempFolder folder;
    folder.Write("save", "an older and much longer content");

    // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9 bytes. Built from the
    // literal alone, the string would stop after "new".
    const Files::Outcome written = Files::WriteAtomic(folder.File("save"), std::string("new\0bytes", 9));

    ASSERT_TRUE(written.ok) << written.error;
    // The old content is longer than 9 bytes, so a write over it in place, without cutting the
    // file, would leave a tail here.
    EXPECT_EQ(folder.Read("save"), std::string("new\0bytes", 9));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save"});
}

// A save the player keeps elsewhere through a link: the link stays, its target is replaced.
TEST(Files, AWriteThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* link;  // what data/save points at; "ELSEWHERE" stands for the other folder's path
        bool targetExists;
    } const cases[] = {
        {"absolute link", "ELSEWHERE/real", true},
        {"relative link", "../elsewhere/real", true},
        {"link to a link", "hop", true},
        {"link to a file not there yet", "../elsewhere/real", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder data;
        const TempFolder elsewhere;
        std::string link = c.link;
        if (link.rfind("ELSEWHERE", 0) == 0) {
            // Only the 9 characters of the placeholder are swapped, so "/real" stays at the end of
            // the link.
            link.replace(0, 9, elsewhere.Path());
        } else if (link.rfind("../elsewhere", 0) == 0) {
            // A relative link is resolved from the folder that holds it, so the path is worked out
            // from data. The 12 characters of "../elsewhere" go and "/real" stays.
            link.replace(0, 12, fs::relative(elsewhere.Path(), data.Path()).string());
        }
        if (c.targetExists) {
            elsewhere.Write("real", "old content");
        }
        // Made in every case, though only the third goes through it, so that the listing of data
        // expected below is the same for all four. The link may dangle: in the last case its
        // target does not exist until the write.
        fs::create_symlink(fs::relative(elsewhere.File("real"), data.Path()), data.File("hop"));
        fs::create_symlink(link, data.File("save"));

        const Files::Outcome written = Files::WriteAtomic(data.File("save"), "new content");

        ASSERT_TRUE(written.ok) << written.error;
        EXPECT_TRUE(fs::is_symlink(data.File("save")));
        // Renaming a new file over the link itself would put a regular file here and leave the
        // target with its old bytes.
        EXPECT_EQ(fs::read_symlink(data.File("save")).string(), link);
        EXPECT_EQ(elsewhere.Read("real"), "new content");
        EXPECT_EQ(data.Read("save"), "new content");
        // Both folders are listed, since a temporary file could be left beside the target as well
        // as beside the link.
        EXPECT_EQ(elsewhere.Entries(), std::vector<std::string>{"real"}) << "no temporary file is left";
        EXPECT_EQ(data.Entries(), (std::vector<std::string>{"hop", "save"}));
    }
}

TEST(Files, AWriteThatFailsHalfWayKeepsTheOldFile) {
    const TempFolder folder;
    const std::string old(100, 'o');
    // Written before the limit is set, because these 100 bytes would not fit under 10 either.
    folder.Write("save", old);
    Files::Outcome written;
    {
        // The limit holds for the whole process, so the block ends it before the checks run. Of
        // the 5000 bytes at most 10 can reach a file, so the write starts and then fails.
        const TestSupport::FileSizeLimit fullDisk(10);
        written = Files::WriteAtomic(folder.File("save"), std::string(5000, 'n'));
    }
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find(folder.File("save")), std::string::npos) << written.error;
    EXPECT_EQ(folder.Read("save"), old);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"save"});
}

TEST(Files, AWriteWhereNoFileCanBeCreatedFailsCleanly) {
    const TempFolder folder;
    folder.Write("plain", "a regular file, not a folder");

    // A path that runs through a regular file cannot be created by any user. Taking away
    // permissions instead would not stop root.
    const Files::Outcome written = Files::WriteAtomic(folder.File("plain/save"), "bytes");

    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.empty());
    EXPECT_EQ(folder.Read("plain"), "a regular file, not a folder");
}

TEST(Files, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.File("folder"));

    const Files::ReadResult missing = Files::Read(folder.File("none"));
    // A folder exists but gives no bytes, so it must fail with an error and without the missing
    // flag.
    const Files::ReadResult directory = Files::Read(folder.File("folder"));

    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(directory.ok);
    EXPECT_FALSE(directory.missing);
    EXPECT_FALSE(directory.error.empty());
}

// A FIFO would block the reader until someone writes to it; a device may never end.
TEST(Files, ReadRefusesWhatIsNotARegularFile) {
    const TempFolder folder;
    // Mode 0600 lets the owner read the FIFO, so a refusal comes from its type and not from its
    // permissions.
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder"));
    for (const std::string& path : {folder.File("fifo"), folder.File("folder"), std::string("/dev/zero")}) {
        const Files::ReadResult read = Files::Read(path);
        EXPECT_FALSE(read.ok) << path;
        EXPECT_FALSE(read.missing) << path;
        EXPECT_EQ(read.error, "cannot read " + path + ": not a regular file");
    }
}

TEST(Files, StaleTemporariesOfThatFileAloneAreRemoved) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    // Only the first name is "save.gz.tmp-" followed by something more. The others lack the
    // ending, differ in one letter, belong to another file or are the file itself.
    for (const char* name : {"save.gz.tmp-abc123", "save.gz.tmp-", "save.gz.tmpx-abc123", "other.gz.tmp-abc123",
                             "save.gz"}) {
        folder.Write(name, "x");
        // Set after the write, which would otherwise make the file new again. With all of them
        // equally old, age cannot be what spares the other four.
        fs::last_write_time(folder.File(name), old);
    }
    // Its name and age fit, but it is a folder and has to stay.
    fs::create_directory(folder.File("save.gz.tmp-folder"));
    fs::last_write_time(folder.File("save.gz.tmp-folder"), old);

    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.File("save.gz")), 1);

    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"other.gz.tmp-abc123", "save.gz", "save.gz.tmp-",
                                                          "save.gz.tmp-folder", "save.gz.tmpx-abc123"}));
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.File("gone/save.gz")), 0) << "no folder, nothing to do";
}

TEST(Files, ReadRefusesAFileAboveTheBound) {
    const TempFolder folder;
    // Above one read buffer, so the bound is checked across chunks.
    folder.Write("exact", std::string(100000, 'x'));
    folder.Write("over", std::string(100001, 'x'));

    // The bound is inclusive: 100000 bytes pass a bound of 100000, one byte more does not.
    EXPECT_TRUE(Files::Read(folder.File("exact"), 100000).ok);
    const Files::ReadResult over = Files::Read(folder.File("over"), 100000);
    EXPECT_FALSE(over.ok);
    // The part read before the bound was passed is not handed out.
    EXPECT_TRUE(over.bytes.empty());
}

TEST(Files, RenameNeverReplacesAnExistingFile) {
    const TempFolder folder;
    folder.Write("from", "kept");
    folder.Write("to", "earlier");

    // A plain POSIX rename would replace "to" without a word, so both files are checked after the
    // refusal.
    EXPECT_FALSE(Files::Rename(folder.File("from"), folder.File("to")).ok);
    EXPECT_EQ(folder.Read("to"), "earlier");
    EXPECT_EQ(folder.Read("from"), "kept");

    EXPECT_TRUE(Files::Rename(folder.File("from"), folder.File("other")).ok);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"other", "to"}));
}

TEST(Files, DeleteAndExists) {
    const TempFolder folder;
    folder.Write("file", "x");

    EXPECT_TRUE(Files::Exists(folder.File("file")));
    EXPECT_TRUE(Files::Delete(folder.File("file")).ok);
    EXPECT_FALSE(Files::Exists(folder.File("file")));
    EXPECT_TRUE(Files::Delete(folder.File("file")).ok) << "deleting what is gone is no failure";
}

// Stands in for the device, so that the test decides which preference folder it reports.
class FixedPreferencePath final : public Engine::PlatformBackend {
public:
    explicit FixedPreferencePath(std::string folder) : path(std::move(folder)) {}
    std::string PreferencePath() override { return path; }
    std::vector<std::string> PreferredLocales() override { return {}; }

private:
    std::string path;
};

TEST(Files, DataFolderIsTheSetOneElseTheDevicesWithoutTrailingSlash) {
    const TempFolder folder;
    // The slash at the end is there to be stripped: the folder is expected back without it.
    Engine::Platform::SetBackend(std::make_unique<FixedPreferencePath>(folder.File("pref") + "/"));

    Files::SetDataFolder(folder.File("chosen/deeper") + "/");
    EXPECT_EQ(Files::DataFolder(), folder.File("chosen/deeper"));
    // Neither "chosen" nor "deeper" existed before, so the whole chain of folders has been
    // created.
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("chosen/deeper")));

    Files::SetDataFolder("");
    EXPECT_EQ(Files::DataFolder(), folder.File("pref"));

    Engine::Platform::SetBackend(nullptr);
    Files::SetDataFolder("");
    EXPECT_EQ(Files::DataFolder(), "") << "the null device has no folder";
}

} // namespace

/*
 * Checks that a mapped file shows exactly the bytes on disk, keeps them through moves, and cannot
 * be opened from a missing path or a folder.
 */
#include "TempFolder.h"

#include "engine/platform/MappedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Engine::MappedFile;

std::string Bytes(const MappedFile& file) {
    return {reinterpret_cast<const char*>(file.Data()), file.Size()};
}

TEST(MappedFileTest, GivesTheFilesBytesForAsLongAsItLivesMovedOrNot) {
    TestSupport::TempFolder folder;
    std::string content(70000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        // The pattern repeats every 251 bytes, which does not divide a 4096-byte page, so a
        // misplaced page would show.
        content[i] = static_cast<char>(i * 7 % 251);
    }
    folder.Write("face.ttf", content);
    folder.Write("empty.ttf", "");

    std::optional<MappedFile> file = MappedFile::Open(folder.File("face.ttf"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(Bytes(*file), content);
    MappedFile moved = std::move(*file);
    // Destroying the source first shows that the mapping now belongs to moved.
    file.reset();
    EXPECT_EQ(Bytes(moved), content);
    moved = *MappedFile::Open(folder.File("empty.ttf"));
    EXPECT_EQ(moved.Size(), 0u);

    EXPECT_FALSE(MappedFile::Open(folder.File("missing.ttf")).has_value());
    EXPECT_FALSE(MappedFile::Open(folder.Path()).has_value()); // a folder is no file
}

} // namespace

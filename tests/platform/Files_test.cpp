/*
 * Checks the Files helpers against a fresh temporary folder per test: whole-file writes that go
 * through a temporary file and a rename, read failures and size limits, owner-only permissions,
 * folder listing and creation, and the working and program folders. A test hook runs just before
 * the rename; HookReset clears it when the test ends, even after a failed expectation, so later
 * writes run without it.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

using ysmar::platform::FileError;
using ysmar::platform::Files;
using ysmar::test::bytesOf;
using ysmar::test::TempDir;

namespace {

// listDirectory's order is not relied on; sorting gives a fixed order to compare against.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct HookReset {
    ~HookReset() { Files::setBeforeRenameHookForTest(nullptr); }
};

}  // namespace

TEST(Files, WritesReadsAndReplacesWholeFiles) {
    TempDir dir;
    const auto file = dir / "save001";
    EXPECT_FALSE(Files::exists(file));
    Files::writeFile(file, bytesOf("first"));
    EXPECT_TRUE(Files::exists(file));
    EXPECT_EQ(Files::readFile(file), bytesOf("first"));

    // The std::string overload writes the same bytes, and a shorter or empty write replaces the
    // whole old content.
    Files::writeFile(file, std::string("second, longer"));
    EXPECT_EQ(Files::readFile(file), bytesOf("second, longer"));
    Files::writeFile(file, std::vector<std::uint8_t>{});
    EXPECT_TRUE(Files::readFile(file).empty());
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, ReportsReadAndWriteFailures) {
    TempDir dir;
    EXPECT_THROW(Files::readFile(dir / "missing"), FileError);
    EXPECT_THROW(Files::readFile(dir.path()), FileError);  // a folder is not a file
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_THROW(Files::readFile(dir / "pipe"), FileError);  // refused, not waited on
    EXPECT_THROW(Files::writeFile(dir / "no-such-folder" / "save001", bytesOf("x")), FileError);

    Files::writeFile(dir / "big", std::string(100, 'x'));
    // The second argument is a size limit: a 100-byte file reads with a limit of 100 and throws
    // with 99.
    EXPECT_EQ(Files::readFile(dir / "big", 100).size(), 100u);
    EXPECT_THROW(Files::readFile(dir / "big", 99), FileError);
}

TEST(Files, AWriteInterruptedBeforeTheRenameLeavesTheOldFile) {
    TempDir dir;
    HookReset reset;
    const auto file = dir / "autosave";
    Files::writeFile(file, bytesOf("the good autosave"));

    std::filesystem::path seenTemp;
    // The hook is given the temporary path; throwing from it makes writeFile fail after the data
    // is written but before the rename.
    Files::setBeforeRenameHookForTest([&](const std::filesystem::path& temp) {
        seenTemp = temp;
        // The new bytes are complete on disk, in the same folder, before the rename.
        EXPECT_EQ(temp.parent_path(), dir.path());
        EXPECT_EQ(Files::readFile(temp), bytesOf("half a new autosave"));
        throw std::runtime_error("power cut");
    });
    EXPECT_THROW(Files::writeFile(file, bytesOf("half a new autosave")), std::runtime_error);
    EXPECT_EQ(Files::readFile(file), bytesOf("the good autosave"));
    EXPECT_FALSE(seenTemp.empty());
    // The temporary file is expected to be deleted when the step before the rename throws.
    EXPECT_FALSE(Files::exists(seenTemp));

    // A real crash leaves the temporary file behind: listing the folder must not offer it
    // as a save.
    Files::setBeforeRenameHookForTest([](const std::filesystem::path& temp) {
        // The copy survives the removal of the temporary, like a file left behind by a crash.
        std::filesystem::copy_file(temp, temp.string() + "-left-over");
        throw std::runtime_error("crash");
    });
    EXPECT_THROW(Files::writeFile(file, bytesOf("new")), std::runtime_error);
    // Only "autosave" is listed, so left-over temporaries are kept out of listDirectory.
    EXPECT_EQ(Files::listDirectory(dir.path()), std::vector<std::string>{"autosave"});
}

TEST(Files, PrivateFilesAreOwnerOnly) {
    TempDir dir;
    const auto file = dir / "settings.json";
    Files::writeFile(file, std::string("{}"), Files::Mode::Private);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, ListsAndCreatesFolders) {
    TempDir dir;
    const auto saves = dir / "saves";
    EXPECT_TRUE(Files::listDirectory(saves).empty());  // missing folder: no names
    Files::createDirectory(saves);
    Files::createDirectory(saves);  // already there is fine
    EXPECT_TRUE(std::filesystem::is_directory(saves));
    Files::writeFile(saves / "save001", bytesOf("1"));
    Files::writeFile(saves / "autosave", bytesOf("2"));
    Files::writeFile(saves / "Save002", bytesOf("3"));
    // Folders are left out of the listing, and the names are case-sensitive, so "Save002" sorts
    // before the lowercase names.
    std::filesystem::create_directory(saves / "subfolder");
    EXPECT_EQ(sorted(Files::listDirectory(saves)),
              (std::vector<std::string>{"Save002", "autosave", "save001"}));

    EXPECT_THROW(Files::createDirectory(saves / "save001"), FileError);  // a file is in the way
}

TEST(Files, WorkingAndProgramFolders) {
    TempDir dir;
    const auto before = Files::workingDirectory();
    Files::setWorkingDirectory(dir.path());
    // Both sides are made canonical so a temporary path reached through a symbolic link still
    // compares equal.
    EXPECT_EQ(std::filesystem::canonical(Files::workingDirectory()), std::filesystem::canonical(dir.path()));
    // A relative path resolves against the new working folder.
    Files::writeFile("relative", bytesOf("r"));
    EXPECT_TRUE(Files::exists(dir / "relative"));
    EXPECT_THROW(Files::setWorkingDirectory(dir / "missing"), FileError);
    // Putting the previous folder back keeps later tests' relative paths where they were.
    Files::setWorkingDirectory(before);

    const auto program = Files::programDirectory();
    EXPECT_TRUE(program.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(program));
}

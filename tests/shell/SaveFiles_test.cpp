/*
 * Tests how saves and the custom species file behave on disk, by calling Main's static file
 * functions and then checking the data folder directly. The functions cover which names may be
 * saved or loaded, how saves are listed, the compressed autosave, and keeping the old file when a
 * write fails. They also cover how far a damaged species file is still read, the copy set aside
 * before it is rewritten, and the removal of old unfinished writes. The fixture adds a path to the
 * folder, a raw writer that plants files without going through the game's own write path, and a
 * builder that chains species records into one file.
 */
#include "shell/GameFixture.h"

#include "map/MapRenderer.h"
#include "platform/Files.h"
#include "platform/Zlib.h"

#include <chrono>
#include <fstream>
#include <functional>

using namespace ysmar;
using namespace ysmar::test;
using platform::ByteArray;
namespace fs = std::filesystem;

namespace {

class SaveFilesTest : public GameTest {
protected:
    // The first test shows that Main::getDataDir resolves to this same folder while the fixture's
    // environment is in place.
    fs::path folder() const { return data.path() / "thaloric"; }

    // Creates the folder first because several tests remove it. The bytes go to disk as given, so
    // a test can plant cut, damaged or foreign files.
    void writeRaw(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(folder());
        std::ofstream(folder() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Records follow one another with no count in front, which is the layout getAddTypes reads
    // back record by record.
    static ByteArray speciesFile(const std::vector<std::shared_ptr<FollowerType>>& types) {
        ByteArray bytes;
        for (const auto& t : types) {
            t->write(bytes);
        }
        return bytes;
    }
};

}  // namespace

TEST_F(SaveFilesTest, TheDataFolderFollowsXdgDataHomeOrTheHomeFolder) {
    EXPECT_EQ(Main::getDataDir(), data.path() / "thaloric");
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(Main::getDataDir(), fs::path("/home/someone/.local/share/thaloric"));
    // With the relative value ignored, the folder falls back to HOME plus .local/share, the same
    // as with no XDG_DATA_HOME at all.
    ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(Main::getDataDir(), fs::path("/home/someone/.local/share/thaloric"));
}

TEST_F(SaveFilesTest, OnlyTheAutosaveAndSlotNamesReachTheFileLayer) {
    buildGame(0);
    ByteArray bytes;
    Main::instance->save(bytes);
    // Accepted names are "autosave" or "save" followed by exactly three digits.
    for (const char* name : {"autosave", "save001", "save999"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Main::isSaveName(name));
        EXPECT_TRUE(Main::saveFile(name, bytes));
        EXPECT_TRUE(Main::loadFile(name).has_value());
    }
    // These names fail on digit count, case, a non-digit, a path part or a suffix. A name of
    // another file in the folder, such as custom_followers, is refused as well.
    for (const char* name : {"", "save", "save1", "save0001", "Save001", "save00a", "../save001",
                             "custom_followers", "autosave.tmp", "/etc/passwd", "saves/save001"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Main::isSaveName(name));
        EXPECT_FALSE(Main::saveFile(name, bytes));
        EXPECT_FALSE(Main::loadFile(name).has_value());
    }
    // Nothing was written beside the data folder, so "../save001" did not leave it.
    EXPECT_FALSE(fs::exists(data.path() / "save001"));
    // Only the three accepted names produced files.
    EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"autosave", "save001", "save999"}));
}

TEST_F(SaveFilesTest, ListSavesSortsTheSaveNamesAndIgnoresOtherFiles) {
    // A missing folder gives an empty list rather than a failure.
    EXPECT_TRUE(Main::listSaves().empty());  // no folder yet
    for (const char* name : {"save010", "save002", "custom_followers", "notes.txt", "autosave", "save001"}) {
        // Contents are one byte, since listing looks only at names.
        writeRaw(name, {1});
    }
    // The byte order puts "autosave" before the "save" names, and save010 after save002. notes.txt
    // and custom_followers are left out.
    EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"autosave", "save001", "save002", "save010"}));
}

TEST_F(SaveFilesTest, AutosaveRestoresTheGameAndAnUncompressedRecordStillLoads) {
    // There is no running game before buildGame, so autosave has nothing to write.
    EXPECT_FALSE(Main::autosave());  // no game in play
    buildGame();
    ByteArray record;
    Main::instance->save(record);
    ASSERT_TRUE(Main::autosave());
    auto stored = Main::loadFile("autosave");
    ASSERT_TRUE(stored.has_value());
    // The autosave file holds the zlib-compressed form of the same record that save produced.
    EXPECT_EQ(platform::Zlib::uncompress(stored->bytes()), record.bytes());

    // Starting another game first means a matching snapshot can only come from the load.
    Main::instance->initPlayer("Other", Ysmar::MALE, FollowerType::EVIL, IMP);
    ASSERT_TRUE(Main::loadGame("autosave"));
    EXPECT_EQ(snapshot(), record.bytes());

    // An uncompressed record planted under a slot name loads too, so the loader accepts both
    // forms.
    writeRaw("save003", record.bytes());
    Main::instance->initPlayer("Other", Ysmar::MALE, FollowerType::EVIL, IMP);
    ASSERT_TRUE(Main::loadGame("save003"));
    EXPECT_EQ(snapshot(), record.bytes());
    EXPECT_FALSE(Main::loadGame("save004"));  // missing
}

TEST_F(SaveFilesTest, AFailedWriteIsReportedAndKeepsTheOldSave) {
    buildGame(0);
    ASSERT_TRUE(Main::saveGame("save001"));
    const std::string before = readText(folder() / "save001");
    Main::gold = 1;
    // The hook throws after the new contents are written but before they replace save001. The old
    // file therefore keeps its text, and autosave is never created.
    platform::Files::setBeforeRenameHookForTest(
        [](const fs::path&) { throw platform::FileError("disk pulled out"); });
    EXPECT_FALSE(Main::saveGame("save001"));
    EXPECT_FALSE(Main::autosave());
    platform::Files::setBeforeRenameHookForTest({});
    EXPECT_EQ(readText(folder() / "save001"), before);
    EXPECT_FALSE(fs::exists(folder() / "autosave"));

    // The data folder's place taken by a plain file: nothing can be written there.
    fs::remove_all(folder());
    // A plain file now stands where the folder should be, so the folder cannot be created and
    // every write fails.
    std::ofstream(folder()) << "in the way";
    EXPECT_FALSE(Main::saveGame("save001"));
    EXPECT_FALSE(Main::addFollowerType(customSpecies("Mossback", FollowerType::TOTAL)));
}

TEST_F(SaveFilesTest, TheCustomSpeciesFileGrowsAndKeepsItsWholeRecordsWhenItsTailIsBroken) {
    EXPECT_TRUE(Main::getAddTypes().empty());
    // Each call adds one record to custom_followers, and the ids TOTAL and TOTAL + 1 follow the
    // built-in species.
    ASSERT_TRUE(Main::addFollowerType(customSpecies("Mossback", FollowerType::TOTAL)));
    ASSERT_TRUE(Main::addFollowerType(customSpecies("Thornling", FollowerType::TOTAL + 1)));
    auto types = Main::getAddTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->name, "Mossback");
    EXPECT_EQ(types[1]->name, "Thornling");
    EXPECT_EQ(types[1]->id, FollowerType::TOTAL + 1);

    // A third record cut short, then one with an unknown skill: both tails are dropped.
    ByteArray whole = speciesFile({types[0], types[1], customSpecies("Gloomcap", FollowerType::TOTAL + 2)});
    // Each cut removes 1 to 11 bytes, all taken from the Gloomcap record. That record is dropped
    // while the two whole ones before it are kept.
    for (std::size_t cut = 1; cut < 12; ++cut) {
        std::vector<std::uint8_t> bytes(whole.bytes().begin(), whole.bytes().end() - static_cast<long>(cut));
        writeRaw("custom_followers", bytes);
        auto kept = Main::getAddTypes();
        ASSERT_EQ(kept.size(), 2u) << cut;
        EXPECT_EQ(kept[1]->name, "Thornling");
    }
    ByteArray bad = speciesFile({types[0]});
    auto broken = customSpecies("Broken", FollowerType::TOTAL + 1);
    // The record is whole in length but refused on its content, so only Mossback before it is
    // kept.
    broken->skills[0] = 999;
    broken->write(bad);
    writeRaw("custom_followers", bad.bytes());
    EXPECT_EQ(Main::getAddTypes().size(), 1u);

    // A new game takes the file's species into the species table.
    writeRaw("custom_followers", speciesFile({types[0], types[1]}).bytes());
    // initPlayer appends the file's species after the TOTAL built-in ones, so a species' id is
    // also its index in the list.
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::NEUTRAL, KNIGHT);
    ASSERT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL + 2));
    EXPECT_EQ(FollowerType::list[FollowerType::TOTAL + 1]->name, "Thornling");
}

TEST_F(SaveFilesTest, ACustomSpeciesFileThatCannotBeReadWholeIsKeptAsideBeforeTheNextWrite) {
    auto a = customSpecies("Mossback", FollowerType::TOTAL);
    auto b = customSpecies("Thornling", FollowerType::TOTAL + 1);
    auto c = customSpecies("Gloomcap", FollowerType::TOTAL + 2);
    auto broken = customSpecies("Broken", FollowerType::TOTAL + 1);
    broken->skills[0] = 999;
    const ByteArray middle = speciesFile({a, broken, c});
    ByteArray cut = speciesFile({a, b, c});
    // Dropping the last 3 bytes cuts the Gloomcap record.
    cut.setLength(cut.length() - 3);
    const fs::path file = folder() / "custom_followers";
    // The first name tried when setting a damaged file aside ends in "-1".
    const fs::path aside = folder() / "custom_followers.damaged-1";
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& t : Main::getAddTypes()) {
            out.push_back(t->name);
        }
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> kept;
        bool putAside;
    };
    // The expected results show that reading goes on past a damaged record in the middle, since
    // Gloomcap after it is kept.
    const std::vector<Case> cases = {
        {"a damaged record in the middle", [&] { writeRaw("custom_followers", middle.bytes()); },
         {"Mossback", "Gloomcap"}, true},
        {"a cut tail", [&] { writeRaw("custom_followers", cut.bytes()); }, {"Mossback", "Thornling"}, true},
        {"something unreadable in its place", [&] { fs::create_directories(file); }, {}, true},
        {"a whole file", [&] { writeRaw("custom_followers", speciesFile({a, b}).bytes()); },
         {"Mossback", "Thornling"}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from an empty folder, so an aside copy from an earlier case cannot
        // satisfy this one.
        fs::remove_all(folder());
        k.make();
        const bool wasFile = fs::is_regular_file(file);
        const std::string before = wasFile ? readText(file) : "";
        EXPECT_EQ(names(), k.kept);
        // The write sets a damaged file aside before rewriting, and the new file holds the kept
        // records followed by Newt.
        ASSERT_TRUE(Main::addFollowerType(customSpecies("Newt", FollowerType::TOTAL)));
        auto want = k.kept;
        want.push_back("Newt");
        EXPECT_EQ(names(), want);
        EXPECT_EQ(fs::exists(aside), k.putAside);
        if (k.putAside && wasFile) {
            EXPECT_EQ(readText(aside), before) << "the copy is not the file as it was";
        }
    }
    // A second damaged file goes aside under the next free name.
    for (const char* name : {"custom_followers.damaged-1", "custom_followers.damaged-2"}) {
        writeRaw("custom_followers", middle.bytes());
        ASSERT_TRUE(Main::addFollowerType(customSpecies("Newt", FollowerType::TOTAL)));
        EXPECT_EQ(readText(folder() / name), std::string(middle.bytes().begin(), middle.bytes().end()));
    }
}

TEST_F(SaveFilesTest, WritesLeftUnfinishedAreClearedWhenTheSavesAreListedOrWritten) {
    using namespace std::chrono_literals;
    // Moves the planted file's modification time back by `age`, so files can be made to look old
    // without waiting.
    auto plant = [&](const std::string& name, std::chrono::seconds age) {
        writeRaw(name, {1, 2, 3});
        fs::last_write_time(folder() / name, fs::file_time_type::clock::now() - age);
    };
    buildGame(0);
    // Cleanup runs both from listing and from writing a save, and each path is checked in turn.
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "written");
        plant(".save001.partial-a1b2c3", 2h);
        // The file is just past STALE_AGE, so it counts as stale like the two-hour one.
        plant(".autosave.partial-d4e5f6", platform::Files::STALE_AGE + 5s);
        plant(".save002.partial-g7h8i9", 1s);  // a write of this very moment, elsewhere
        if (listed) {
            // Partial files are not save names, so the list stays empty even though the cleanup
            // leaves one of them.
            EXPECT_TRUE(Main::listSaves().empty());
        } else {
            ASSERT_TRUE(Main::saveGame("save003"));
        }
        EXPECT_FALSE(fs::exists(folder() / ".save001.partial-a1b2c3"));
        EXPECT_FALSE(fs::exists(folder() / ".autosave.partial-d4e5f6"));
        EXPECT_TRUE(fs::exists(folder() / ".save002.partial-g7h8i9"));
        // Removed so that the second round plants all three from the same state.
        fs::remove(folder() / ".save002.partial-g7h8i9");
    }
}

/*
 * Loads each game catalogue from binary data assets and checks the counts that come out. One test
 * writes small test tables into a temporary root, with a manifest naming each file, points Assets
 * at it and loads everything. The other reads the real content folder named by an environment
 * variable, and skips when that folder is absent or unbuilt. The fixture resets the asset root
 * after each test so later tests do not read from the folder left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/TestTables.h"
#include "platform/Assets.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "support/TempDir.h"

using namespace ysmar;
using platform::Assets;

namespace {

// Creates the parent folders first, since the temporary root starts empty, then writes the bytes
// as they are in binary mode.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs every catalogue's init in one fixed order; both tests load through it, so they see the same
// sequence.
void loadAll() {
    skill::Skill::init();
    skill::Spell::init();
    Equipment::init();
    Item::init();
    FollowerType::init();
    Book::init();
}

class Catalogues : public ::testing::Test {
protected:
    void TearDown() override { Assets::resetRoot(); }
};

}  // namespace

TEST_F(Catalogues, LoadFromTheDataAssets) {
    test::TempDir dir;
    Item apple;
    apple.name = "Apple";
    Book book;
    book.name = "Tome";
    book.skill = test::FIREBALL;
    auto species = test::testSpecies();
    for (std::size_t i = 0; i < species.size(); ++i) {
        // Ids are set to match positions before writing, so the loaded species line up with their
        // indices.
        species[i].id = static_cast<int>(i);
    }
    writeFile(dir / "data/skills", test::writeAll(test::testSkills()).bytes());
    writeFile(dir / "data/spells", test::writeAll(test::testSpells()).bytes());
    writeFile(dir / "data/equipment", test::writeAll(test::testWeapons()).bytes());
    writeFile(dir / "data/items", test::writeAll(std::vector<Item>{apple, apple}).bytes());
    writeFile(dir / "data/followers", test::writeAll(species).bytes());
    writeFile(dir / "data/books", test::writeAll(std::vector<Book>{book}).bytes());
    // The manifest lists one asset path per line, matching the files written above.
    std::ofstream(dir / "manifest")
        << "data/skills\ndata/spells\ndata/equipment\ndata/items\ndata/followers\n"
           "data/books\n";
    Assets::setRoot(dir.path());
    loadAll();
    EXPECT_EQ(skill::Skill::list.size(), static_cast<std::size_t>(test::N_TEST_SKILLS));
    EXPECT_EQ(skill::Spell::list.size(), 5u);
    EXPECT_EQ(Equipment::list.size(), 24u);
    EXPECT_EQ(Item::list.size(), 2u);
    EXPECT_EQ(Item::list[1]->id, 1);
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    EXPECT_EQ(Book::list[0]->getDesc(), "Teaches a follower Fireball.");
}

// The game's own tables, when the content build has made them: every record reads, the
// counts match the per-id tables and the names the rules look for are there.
TEST_F(Catalogues, BuiltContentReadsWhole) {
    const char* content = std::getenv("THALORIC_CONTENT_DIR");
    if (content == nullptr || *content == 0) {
        GTEST_SKIP() << "no content folder given";
    }
    const std::filesystem::path root = content;
    if (!std::filesystem::exists(root / "data/followers") || !std::filesystem::exists(root / "manifest")) {
        GTEST_SKIP() << "the data tables are not built";
    }
    Assets::setRoot(root);
    // Every named id is set to -1 first, so the check at the end shows that loading gave each one
    // a real index rather than leaving an earlier value.
    skill::Skill::NOTHING = skill::Skill::EVADE = skill::Skill::BLOCK = skill::Skill::REFLECT =
        skill::Skill::REGENERATE = -1;
    skill::Spell::REINFORCEMENTS = -1;
    loadAll();
    EXPECT_EQ(skill::Skill::list.size(), 99u);
    EXPECT_EQ(skill::Spell::list.size(), 26u);
    EXPECT_EQ(Item::list.size(), 26u);
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    EXPECT_GE(Equipment::list.size(), 22u);
    EXPECT_LE(Equipment::list.size(), 128u);
    EXPECT_FALSE(Equipment::list[Equipment::DEFAULT_MELEE]->ranged);
    EXPECT_TRUE(Equipment::list[Equipment::DEFAULT_RANGED]->ranged);
    for (int id : {skill::Skill::NOTHING, skill::Skill::EVADE, skill::Skill::BLOCK, skill::Skill::REFLECT,
                   skill::Skill::REGENERATE, skill::Spell::REINFORCEMENTS}) {
        EXPECT_GE(id, 0);
    }
}

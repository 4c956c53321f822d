/*
 * Checks the authored content tables end to end: the jsonc sources are loaded, run through
 * TableChecker, and read back into the game's catalogues. The built files on disk must match byte
 * for byte what the tables build, and the asset manifest must name each of them. Breakage cases
 * start from the sources, which must pass every check, break one rule, and look for a fragment of
 * the expected message in the problem list. Smaller tests pin the text-fitting rules, the refusal
 * of a missing file and which files the manifest lists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Assets.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "tables/ContentTables.h"
#include "tables/Manifest.h"
#include "tables/TableChecker.h"

namespace ysmar::tables {
namespace {

// Tables are read from the source tree, not from the built content, so these tests see the
// authored text.
std::filesystem::path sources() {
    return test::sourceDir() / "content" / "tables";
}

// Keyed by each file name ContentTables lists; ContentTables::parse takes this map, which lets a
// test edit one file's text before parsing.
std::map<std::string, std::string> sourceTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& name : ContentTables::fileNames()) {
        texts[name] = test::readText(sources() / name);
    }
    return texts;
}

// Puts each problem on its own line so a failing expectation prints the whole list readably.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) {
        all += l + "\n";
    }
    return all;
}

// A substring match, so an expected message only needs a telling fragment; an empty problem list
// never matches.
bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const auto& p : problems) {
        if (p.find(what) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(AuthoredTables, PassEveryCheckAndReadBackThroughTheGame) {
    const auto tables = ContentTables::load(sources());
    const auto problems = TableChecker::check(tables);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // build() yields the built files by asset path; the round trip reads them back and compares
    // with the tables.
    const auto roundTrip = TableChecker::checkRoundTrip(tables, tables.build());
    EXPECT_TRUE(roundTrip.empty()) << joined(roundTrip);

    // Pins the record counts, so adding or dropping a record must be matched here and in the id
    // checks below.
    EXPECT_EQ(tables.skills.size(), 99u);
    EXPECT_EQ(tables.spells.size(), 26u);
    EXPECT_EQ(tables.followers.size(), 131u);
    EXPECT_EQ(tables.items.size(), 26u);
    EXPECT_EQ(tables.equipment.size(), 42u);
    EXPECT_EQ(tables.books.size(), 30u);

    // The round trip left the game's catalogues loaded: the ids the code looks up by name.
    EXPECT_EQ(skill::Skill::EVADE, 4);
    EXPECT_EQ(skill::Skill::BLOCK, 7);
    EXPECT_EQ(skill::Skill::REFLECT, 10);
    EXPECT_EQ(skill::Skill::REGENERATE, 30);
    EXPECT_EQ(skill::Skill::NOTHING, 98);
    EXPECT_EQ(skill::Spell::REINFORCEMENTS, 8);
    // Every record names where its picture comes from.
    for (const char* table : {"skills", "items", "equipment", "books", "followers", "tiles"}) {
        // at() throws if a table has no picture list, so each named table must have one.
        for (const auto& p : tables.pictures.at(table)) {
            // A picture source must start with one of the two known prefixes; anything else is
            // reported with its table.
            EXPECT_TRUE(p.rfind("crawl:", 0) == 0 || p.rfind("draw:", 0) == 0) << table << ": " << p;
            // The art set's "i-" tiles of potions, scrolls and staffs are marks drawn over a
            // flask, scroll or staff: alone they show an empty frame with a dot in a corner.
            // (A skill's icon is a mark on its element's background.)
            const bool possession = std::string(table) == "items" || std::string(table) == "equipment" ||
                                    std::string(table) == "books";
            // Only the part before the first '+' is checked (all of it when there is no '+'), so
            // "A+B/i-C" passes while "X/i-C" fails: a mark may be layered over a base, not stand
            // first.
            const auto firstTile = p.substr(0, p.find('+'));
            EXPECT_FALSE(possession && firstTile.find("/i-") != std::string::npos)
                << table << ": " << p << " is a mark alone";
        }
    }
}

TEST(AuthoredTables, TileCatalogueRangesAreWhereTheGeneratorsLookForThem) {
    const auto tables = ContentTables::load(sources());
    auto files = tables.build();
    // The tile catalogue is read from the built bytes rather than from disk, so the read position
    // is rewound first.
    auto& bytes = files.at("data/tiles");
    bytes.setPosition(0);
    // Tile::init sets the static range starts checked below from what the tables built.
    world::Tile::init(bytes);
    EXPECT_EQ(world::Tile::UPPER_ST, 92);
    EXPECT_EQ(world::Tile::AUTOTILE_ST, 226);
    EXPECT_EQ(world::Tile::AUTOTILE_ANIM_ST, 250);
    EXPECT_EQ(world::Tile::BRIDGE, 255);
    EXPECT_EQ(world::Tile::TORCH, 257);
    // The cliff pieces are linked to their stair variants.
    for (int k = 0; k < 8; ++k) {
        // The eight cliff pieces sit at UPPER_ST + 32 to + 39, that is tiles 124 to 131.
        const auto& cliff = world::Tile::list[static_cast<std::size_t>(world::Tile::UPPER_ST + 32 + k)];
        ASSERT_NE(cliff->replace, nullptr) << k;
        EXPECT_FALSE(cliff->replace->blocking);
    }
}

TEST(AuthoredTables, LeaveNoEventIdsSpare) {
    const auto tables = ContentTables::load(sources());
    // Equal allowed and used counts mean the tables fill the event id budget exactly, with none
    // left over.
    const auto budget = TableChecker::eventBudget(tables);
    // The sign areas: 20 groups, 7 unique rewards and tips up to 21 leave 98 ids for the floor.
    EXPECT_EQ(budget.allowed, 98);
    EXPECT_EQ(budget.used, 98);
}

TEST(BuiltContent, IsWhatTheTablesBuildAndReadsBackThroughTheGame) {
    const auto tables = ContentTables::load(sources());
    const auto expected = tables.build();
    std::map<std::string, platform::ByteArray> onDisk;
    for (const auto& [path, bytes] : expected) {
        const auto file = test::contentDir() / path;
        // These files come from a separate content build; a missing file stops this case instead
        // of reporting every byte as different.
        ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing: build the content first";
        onDisk[path] = platform::ByteArray(platform::Files::readFile(file));
        // Any difference means the built content was made from older tables.
        EXPECT_EQ(onDisk[path].bytes(), bytes.bytes()) << path << " is out of date";
    }
    // The round trip runs on the bytes read from disk, not on freshly built ones.
    const auto problems = TableChecker::checkRoundTrip(tables, onDisk);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    const auto manifest = platform::Files::readFile(test::contentDir() / "manifest");
    const std::string text(manifest.begin(), manifest.end());
    for (const auto& [path, bytes] : expected) {
        // Searching for the path between newlines demands a whole line, so a path that is only a
        // prefix of a longer entry does not count; a path on the first line would not match, which
        // the manifest's header line avoids.
        EXPECT_NE(text.find("\n" + path + "\n"), std::string::npos) << path << " is not in the asset list";
    }
}

// The game loads each table by its asset path, which the built asset list must name.
TEST(BuiltContent, LoadsThroughTheAssetListAtStartUp) {
    // Points asset loading at the built content; resetRoot afterwards returns it to its usual root
    // for the tests that follow.
    platform::Assets::setRoot(test::contentDir());
    skill::Skill::init();
    skill::Spell::init();
    Item::init();
    Equipment::init();
    Book::init();
    FollowerType::init();
    world::Tile::init();
    platform::Assets::resetRoot();
    EXPECT_EQ(skill::Skill::list.size(), 99u);
    EXPECT_EQ(skill::Spell::list.size(), 26u);
    EXPECT_EQ(Item::list.size(), 26u);
    EXPECT_EQ(Equipment::list.size(), 42u);
    EXPECT_EQ(Book::list.size(), 30u);
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    EXPECT_EQ(world::Tile::TORCH, 257);
}

// Each case breaks one rule in an otherwise sound set of tables.
struct Breakage {
    // Label printed when the case fails.
    const char* name;
    // Breaks exactly one rule in tables that passed every check.
    std::function<void(ContentTables&)> apply;
    // Fragment that must appear in at least one reported problem.
    const char* expected;
};

TEST(BrokenTables, AreRefusedWithTheRuleTheyBreak) {
    // Read once; each case parses its own copy, so no mutation carries over into the next case.
    const auto texts = sourceTexts();
    const std::vector<Breakage> cases = {
        {"a special skill renamed", [](ContentTables& t) { t.skills[7]->name = "Guard"; }, "\"Block\""},
        {"a special name on an attack",
         [](ContentTables& t) { std::swap(t.skills[4]->name, t.skills[5]->name); },
         "only ids 4, 7, 10, 30 and 98 are passive"},
        {"a skill missing", [](ContentTables& t) { t.skills.pop_back(); }, "exactly 99"},
        {"fly too quick", [](ContentTables& t) { t.skills[51]->recharge = 2; }, "(fly)"},
        {"a weapon attack without a weapon", [](ContentTables& t) { t.skills[2]->weapon = 0; },
         "weapon attack"},
        {"a spell before its parent", [](ContentTables& t) { t.spells[3]->parent = 5; }, "earlier spell"},
        {"a costly convert", [](ContentTables& t) { t.spells[0]->mana = 3; }, "Convert"},
        {"a spell capped below a boss's level", [](ContentTables& t) { t.spells[25]->max_level = 3; },
         "which a boss god casts it at"},
        {"reinforcements moved", [](ContentTables& t) { t.spells[8]->name = "Backup"; }, "Reinforcements"},
        {"a long tool name", [](ContentTables& t) { t.items[23]->name = "Torchlight"; }, "is a tool"},
        {"a free ware", [](ContentTables& t) { t.items[5]->cost = 0; }, "sold in a shop"},
        {"a priced story item", [](ContentTables& t) { t.items[21]->cost = 40; }, "needed by the story"},
        {"a description too long", [](ContentTables& t) { t.items[0]->desc = std::string(30, 'x'); },
         "two lines of 24"},
        {"a story name lost", [](ContentTables& t) { t.followers[54]->name = "Dream Man"; }, "\"Sand Man\""},
        {"a difficulty that does not add up", [](ContentTables& t) { t.followers[10]->hp += 5; },
         "states difficulty"},
        {"a species out of its band", [](ContentTables& t) { t.followers[9]->difficulty = 6; },
         "outside the bands"},
        {"an Arcane species short of mana", [](ContentTables& t) { t.followers[2]->mp = 1; },
         "needs at least"},
        {"a long word in a species description",
         [](ContentTables& t) { t.followers[3]->desc = "An extraordinarilylongword."; },
         "over 16 characters"},
        {"no duel pairs",
         [](ContentTables& t) {
             for (auto& f : t.followers) {
                 // With every follower at the same rareness the checker finds no pair for a magic
                 // duel.
                 f->rareness = 7;
             }
         },
         "magic duel"},
        {"a melee weapon among the ranged", [](ContentTables& t) { t.equipment[21]->ranged = false; },
         "must be a ranged weapon"},
        {"a weapon weaker than the one before", [](ContentTables& t) { t.equipment[20]->damage = 1; },
         "weaker or cheaper"},
        {"weapons missing", [](ContentTables& t) { t.equipment.resize(30); }, "ids up to 41"},
        {"a book teaching nothing", [](ContentTables& t) { t.books[0]->skill = 98; }, "\"Nothing\""},
        {"too many books for the event ids",
         [](ContentTables& t) {
             for (int i = 0; i < 3; ++i) {
                 // Three copies of the last book push the book count past what the event ids
                 // allow.
                 t.books.push_back(t.books.back());
             }
         },
         "before its event ids pass 254"},
        {"a blocking tile 0", [](ContentTables& t) { t.tiles[0]->blocking = true; }, "tile 0 must"},
        {"a lower tile among the upper", [](ContentTables& t) { t.tiles[150]->layer = 0; },
         "among the plain upper tiles"},
        {"animated autotiles not last", [](ContentTables& t) { std::swap(t.tiles[230], t.tiles[251]); },
         "animated autotiles must come last"},
        {"too many lower codes",
         [](ContentTables& t) {
             for (int i = 0; i < 10; ++i) {
                 // Ten copies of tile 1 inserted at the front shift every later tile up by ten.
                 t.tiles.insert(t.tiles.begin() + 1, t.tiles[1]);
             }
         },
         "at most 128 fit"},
        {"an object part out of order", [](ContentTables& t) { std::swap(t.tiles[92 + 8], t.tiles[92 + 9]); },
         "parts must follow"},
    };
    for (const auto& c : cases) {
        auto tables = ContentTables::parse(texts);
        // Confirms the untouched tables are sound, so the problem found afterwards comes from the
        // one change.
        ASSERT_TRUE(TableChecker::check(tables).empty()) << c.name;
        c.apply(tables);
        const auto problems = TableChecker::check(tables);
        EXPECT_TRUE(mentions(problems, c.expected)) << c.name << " gave:\n" << joined(problems);
    }
}

// Faults in the source text itself are reported with the file and record they belong to.
TEST(BrokenTables, SourceFaultsNameTheirFileAndRecord) {
    // from is replaced by to in file, and expected must appear among the problems.
    struct TextCase {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    const std::vector<TextCase> cases = {
        {"followers.jsonc", "\"types\": [\"Holy\", \"Air\"]", "\"types\": [\"Holy\", \"Aire\"]",
         "followers.jsonc record 0 (Cherub): has \"types\" \"Aire\""},
        {"skills.jsonc", "\"range\": 1, \"picture\"", "\"range\": 1, \"reach\": 2, \"picture\"",
         "unknown field \"reach\""},
        {"items.jsonc", "\"cost\": 5,", "\"cost\": 5,,", "items.jsonc: "},
        {"books.jsonc", "\"skill\": \"Bash\"", "\"skill\": \"Bashing\"", "unknown skill \"Bashing\""},
        {"equipment.jsonc", "{\"id\": 1,", "{\"id\": 2,", "says id 2 but stands at position 1"},
        {"spells.jsonc", "\"mana\": 1,", "", "lacks the field \"mana\""},
        {"tiles.jsonc", "\"placement\": \"VERT+1\"", "\"placement\": \"VERT+2\"",
         "unknown placement \"VERT+2\""},
    };
    for (const auto& c : cases) {
        auto texts = sourceTexts();
        auto& text = texts[c.file];
        // Only the first occurrence of from is replaced.
        const auto at = text.find(c.from);
        // Fails loudly when the source text no longer contains the snippet, instead of checking
        // unchanged tables.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const auto problems = TableChecker::check(ContentTables::parse(texts));
        EXPECT_TRUE(mentions(problems, c.expected)) << c.file << " gave:\n" << joined(problems);
    }
}

TEST(BrokenTables, TheBuilderRefusesAMissingFile) {
    test::TempDir dir;
    // An empty directory: load records one error per unreadable file instead of throwing, and
    // check still reports problems.
    const auto tables = ContentTables::load(dir.path());
    EXPECT_TRUE(mentions(tables.errors, "skills.jsonc: cannot be read"));
    EXPECT_FALSE(TableChecker::check(tables).empty());
}

TEST(TextRules, TwoLinesOf24AndWrapAt16) {
    // fitsTwoLines allows two lines of at most 24 characters, cut at a blank; 25 letters with no
    // blank cannot be cut.
    EXPECT_TRUE(TableChecker::fitsTwoLines("Short."));
    EXPECT_TRUE(TableChecker::fitsTwoLines("Restores half of a follower's health."));
    EXPECT_FALSE(TableChecker::fitsTwoLines(std::string(25, 'a')));
    // The blank at column 25 is too late; the cut must come at or before column 24.
    EXPECT_FALSE(TableChecker::fitsTwoLines(std::string(25, 'a') + " b"));
    // The first line takes "aaaa", leaving 25 letters that fit no single line.
    EXPECT_FALSE(TableChecker::fitsTwoLines("aaaa " + std::string(25, 'b')));
    // wrappedLines16 counts lines when wrapping at 16 characters and gives -1 when a word alone is
    // longer than that.
    EXPECT_EQ(TableChecker::wrappedLines16("A rat."), 1);
    // "sixteen letters!" is exactly 16 characters and fills the first line, so "and more" goes on
    // the second.
    EXPECT_EQ(TableChecker::wrappedLines16("sixteen letters! and more"), 2);
    EXPECT_EQ(TableChecker::wrappedLines16("seventeen letters"), 2);
    // One 17-character word cannot be wrapped at all, hence -1.
    EXPECT_EQ(TableChecker::wrappedLines16("seventeenletters!"), -1);
}

TEST(Manifest, ListsEveryBuiltAssetAndNothingElse) {
    test::TempDir dir;
    for (const char* f : {"data/skills", "data/core.png", "sound/drop.ogg", "sound/music/Title.ogg",
                          "data/custom_followers", "licenses/art.txt", "thaloric"}) {
        // Makes the parent folders first, since the list holds nested paths.
        platform::Files::createDirectory((dir.path() / f).parent_path());
        platform::Files::writeFile(dir.path() / f, std::string("x"));
    }
    // Of the seven files written, the expected text keeps only four, listed in sorted order under
    // a header line; custom_followers, the licence file and the top-level file are left out.
    const std::string text = Manifest::build(dir.path());
    EXPECT_EQ(text,
              "# Assets of the game, written by the content build.\n"
              "data/core.png\ndata/skills\nsound/drop.ogg\nsound/music/Title.ogg\n");
}

}  // namespace
}  // namespace ysmar::tables

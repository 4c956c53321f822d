/*
 * Tests item effects by calling Item::use on an item list that SetUp writes and reads back, one
 * entry for each ItemFunc id. SetUp points ItemFunc's links at lambdas that record each request in
 * fixture fields. This lets a test see area changes, story progress, dialogs, talks and bestiary
 * views without a real world. FakeArea gives the rope and the tools a map of cell words. Tool
 * items work in two steps: use() returns false and sets world::Followers::onBump, and bump() then
 * runs that pending action on one cell, as the walker would. TearDown restores the default links
 * and clears the static lists and the pending bump, because these are shared by every test.
 */
#include "shell/ShellFixture.h"

#include <map>
#include <optional>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/ItemFunc.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "skill/SkillFunc.h"
#include "ui/DialogBox.h"
#include "ui/PlaceItem.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace ysmar::test {
namespace {

using FollowerPtr = std::shared_ptr<Follower>;

// An area as the rope and the tools see it: cells by position, a party position, and
// counters for what the effects ask of it.
class FakeArea : public ItemFunc::AreaSite {
public:
    // Answer to canUseRope(); when false the rope must refuse.
    bool rope = true;
    platform::Point party{0, 0};
    // Empty until setRope is called, so a test can tell that no return cell was marked.
    std::optional<std::pair<int, int>> ropeCell;
    // Cell words by (x, y). A position not in the map has no cell, and cell() returns null for it.
    std::map<std::pair<int, int>, std::int32_t> cells;
    // Counts refreshChunks calls, used to check that only a changed cell triggers a redraw.
    int refreshed = 0;

    bool canUseRope() const override { return rope; }
    platform::Point partyPosition() const override { return party; }
    void setRope(int x, int y) override { ropeCell = {x, y}; }
    // Returns a pointer into the map, so an effect that writes through it changes the stored word
    // in place. std::map keeps that pointer valid while the entry exists.
    std::int32_t* cell(int x, int y) override {
        auto it = cells.find({x, y});
        return it == cells.end() ? nullptr : &it->second;
    }
    void refreshChunks() override { ++refreshed; }
};

// The tile catalogue of these tests: 0-9 plain ground, 10-49 plain upper tiles (11 on the
// second layer; 45 the drained and 46 the filled pool), 50 a ground autotile, 51-55 animated
// water (54 = AUTOTILE_ANIM_ST + 3, the kind a bucket cannot take from), 56 animated water
// with objects, 57 the bridge (the first upper autotile), then the torches 58 and 59.
void installTiles() {
    // Tiles are written in order and read back by Tile::init, so a tile's id is its position in
    // this sequence.
    platform::ByteArray bytes;
    auto add = [&](int layer, int placement) {
        world::Tile t;
        t.layer = layer;
        t.placement = placement;
        t.write(bytes);
    };
    for (int i = 0; i < 10; ++i) add(0, world::Tile::NORMAL);
    // Tile 11 alone of 10–49 is on layer 2; it is the second-layer case for the torch.
    for (int i = 10; i < 50; ++i) add(i == 11 ? 2 : 1, world::Tile::NORMAL);
    add(0, world::Tile::AUTOTILE);
    for (int i = 51; i < 56; ++i) add(0, world::Tile::AUTOTILE_ANIM);
    add(0, world::Tile::AUTOTILE_ANIM_OBJECTS);
    add(1, world::Tile::AUTOTILE);
    // Rewinds so init reads from the first record.
    bytes.setPosition(0);
    world::Tile::init(bytes);
}

// ground packs a tile into an empty cell word (0). with packs a tile onto an existing word, so
// with(ground(2), 46) puts the pool over ground tile 2.
std::int32_t ground(int tile) { return world::Tile::list[static_cast<std::size_t>(tile)]->pack(0); }
std::int32_t with(std::int32_t cell, int tile) { return world::Tile::list[static_cast<std::size_t>(tile)]->pack(cell); }

class ItemEffectsTest : public ShellTest {
protected:
    // Order matters: the shell and its input are started and run for a few frames before the
    // tables, items and tiles are installed.
    void SetUp() override {
        ShellTest::SetUp();
        store->set("fullscreen", false);
        startMain();
        Main::installInput(*host->stage());
        Main::ct = 1000;
        frames(24);
        installTables();
        platform::ByteArray items;
        // One item per ItemFunc id, so Item::list[id] exists for every effect a test uses.
        for (int i = 0; i < ItemFunc::COUNT; ++i) {
            Item item;
            item.name = "Item" + std::to_string(i);
            item.desc = "Does thing " + std::to_string(i) + ".";
            item.write(items);
        }
        items.setPosition(0);
        Item::init(items);
        installTiles();
        // Stock starts at zero for every item, and tests set only the counts they need.
        Main::item_list.assign(ItemFunc::COUNT, 0);
        // The player is of gender 0 and alignment GOOD; the talk speaker checked in the
        // story-letter test is derived from these two values.
        Main::player = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
        Main::player->name = "Tyrus";
        Main::player->gender = 0;
        Main::player->alignment = FollowerType::GOOD;

        auto& l = ItemFunc::links();
        // Effects see an area only while a test sets inArea. The walker lookup always gets the
        // FakeArea.
        l.currentArea = [this] { return inArea ? area : nullptr; };
        l.walkerArea = [this](const std::shared_ptr<world::Followers>&) { return area; };
        l.leaveArea = [this](bool autosave) { left.push_back(autosave); };
        // The comma operator both counts the call and sets the team, as the real link would.
        l.setActive = [this](const Main::FollowerList& team) { ++activeCalls, Main::player_team = team; };
        l.viewFollower = [this](int id, int level) { viewed.emplace_back(id, level); };
        l.progress = [this] { return progress; };
        l.addProgress = [this](int stage) { stages.push_back(stage); };
        l.setProgressFlag = [this](int i, int v) { flags.emplace_back(i, v); };
        l.showMapPoint = [this](int p) { points.push_back(p); };
        l.createDialog = [this](const std::string& text, ui::DialogBox::Handler h) {
            dialogs.push_back(text);
            return ui::Window::create<ui::DialogBox>(text, std::move(h));
        };
        l.talk = [this](int speaker, const std::string& text, ui::DialogBox::Handler h) {
            talks.emplace_back(speaker, text);
            return ui::Window::create<ui::DialogBox>(text, std::move(h));
        };
        audio->clearEvents();
    }

    void TearDown() override {
        // Restores the links first, so no later test calls into this fixture's lambdas.
        ItemFunc::links() = ItemFunc::defaultLinks();
        // Clears any pending tool action, since onBump is static and would otherwise outlive this
        // test.
        world::Followers::onBump = nullptr;
        Item::list.clear();
        world::Tile::list.clear();
        ShellTest::TearDown();
    }

    // The follower belongs to Main::player, which is the owner used for experience tables.
    FollowerPtr follower(int species = KNIGHT, int level = 3) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list[static_cast<std::size_t>(species)], level);
        f->name = "Rex";
        return f;
    }

    // A null follower is the default, for items that act on the team, the god or the world.
    bool use(int id, const FollowerPtr& f = nullptr) { return Item::list[static_cast<std::size_t>(id)]->use(f); }

    // Only non-music Play events count, each by its file stem: a path such as "a/eat.wav" gives
    // "eat".
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& e : audio->events()) {
            if (e.kind == platform::SilentAudio::Event::Kind::Play && !e.music) {
                auto name = std::filesystem::path(e.path).stem().string();
                out.push_back(name);
            }
        }
        return out;
    }

    // The dialogue boxes added straight to the view, by their texts.
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        auto inner = Main::instance->inner;
        for (int i = 0; i < inner->numChildren(); ++i) {
            if (auto box = std::dynamic_pointer_cast<ui::DialogBox>(inner->getChildAt(i))) {
                out.push_back(box->text());
            }
        }
        return out;
    }

    // As the walker bumps into a cell: takes the pending action, clears it and runs it.
    void bump(int x, int y) {
        // The handler is moved out and the slot cleared before the call, so the handler may set a
        // new one and an empty slot shows the action ran. at() throws if the cell is missing.
        auto handler = std::move(world::Followers::onBump);
        world::Followers::onBump = nullptr;
        ASSERT_TRUE(handler);
        handler(walker, x, y, area->cells.at({x, y}));
    }

    std::shared_ptr<FakeArea> area = std::make_shared<FakeArea>();
    std::shared_ptr<world::Followers> walker = std::make_shared<world::Followers>(nullptr, 0, 0);
    bool inArea = false;
    int progress = 0;
    std::vector<bool> left;
    int activeCalls = 0;
    std::vector<std::pair<int, int>> viewed;
    std::vector<int> stages;
    std::vector<std::pair<int, int>> flags;
    std::vector<int> points;
    std::vector<std::string> dialogs;
    std::vector<std::pair<int, std::string>> talks;
};

// Single-follower effects on hit points and mana: (hp, max_hp, mp, max_mp) before, the
// result, and the values after. The numbers follow the effect table: +3 HP, +2 MP, half the
// maximum, mana rounded half up, random parts drawn from the scripted source.
TEST_F(ItemEffectsTest, HealingAndManaItemsFollowTheirTable) {
    struct Case {
        int id;
        double hp, maxHp;
        int mp, maxMp;
        std::vector<double> draws;
        bool used;
        double hpAfter;
        int mpAfter;
        const char* sound;
    };
    // Worked rows: item 0 at 4 of 20 HP gives 7 (+3); item 1 at 1 MP gives 3 (+2); item 7 at 4 of
    // 21 HP gives 4 + 10.5 = 14.5; item 9 at 1 of 4 MP adds floor(2 + 0.5) = 2, giving 3.
    const Case cases[] = {
        {0, 20, 20, 0, 5, {}, false, 20, 0, nullptr},  // full HP refuses
        {0, 4, 20, 0, 5, {}, true, 7, 0, "eat"},
        {0, 19, 20, 0, 5, {}, true, 20, 0, "eat"},  // capped at the maximum
        {1, 20, 20, 5, 5, {}, false, 20, 5, nullptr},
        {1, 20, 20, 1, 5, {}, true, 20, 3, "eat"},
        {1, 20, 20, 4, 5, {}, true, 20, 5, "eat"},
        {7, 20, 20, 0, 5, {}, false, 20, 0, nullptr},
        {7, 4, 20, 0, 5, {}, true, 14, 0, "eat"},
        {7, 4, 21, 0, 5, {}, true, 14.5, 0, "eat"},
        {9, 20, 20, 5, 5, {}, false, 20, 5, nullptr},
        {9, 20, 20, 1, 5, {}, true, 20, 4, "eat"},  // floor(2.5 + 0.5) = 3
        {9, 20, 20, 1, 4, {}, true, 20, 3, "eat"},
        {10, 20, 20, 5, 5, {}, false, 20, 5, nullptr},  // refused only when both are full
        {10, 20, 20, 1, 5, {0.25, 0.5}, true, 20, 4, "eat"},
        {10, 4, 20, 5, 5, {0.5, 0.05}, true, 14, 5, "eat"},
        {10, 4, 20, 0, 0, {0.125}, true, 6.5, 0, "eat"},  // no mana pool: one draw only
        {12, 20, 20, 5, 5, {}, false, 20, 5, nullptr},
        {12, 4, 20, 5, 5, {}, true, 20, 5, "eat"},
        {12, 20, 20, 0, 5, {}, true, 20, 5, "eat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.id) + " at " + std::to_string(c.hp) + " HP, " + std::to_string(c.mp) +
                     " MP");
        auto f = follower(IMP);
        f->max_hp = c.maxHp;
        f->hp = c.hp;
        f->max_mp = c.maxMp;
        f->mp = c.mp;
        std::size_t next = 0;
        // Scripted draws are handed out in order; once they run out every draw returns 0.99 and
        // `next` stops advancing.
        platform::Random::ScopedSource draws([&] { return next < c.draws.size() ? c.draws[next++] : 0.99; });
        audio->clearEvents();
        EXPECT_EQ(use(c.id, f), c.used);
        // Shows that every scripted draw was taken. Extra draws return 0.99 and are not counted.
        EXPECT_EQ(next, c.draws.size());
        EXPECT_DOUBLE_EQ(f->hp, c.hpAfter);
        EXPECT_EQ(f->mp, c.mpAfter);
        // A refused use must play no sound at all.
        EXPECT_EQ(sounds(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
}

// Growth is kept in twentieths: +3 max HP shows as add_hp +60 (3 × 20), and +2 as +40.
TEST_F(ItemEffectsTest, StatItemsAlwaysSucceedAndKeepTheirGrowthInTwentieths) {
    struct Case {
        int id;
        double dHp, dMaxHp, dSkl, dDef;
        int dMp, dMaxMp;
        int dAddHp, dAddMp, dAddSkl, dAddDef;
    };
    const Case cases[] = {
        {14, 3, 3, 0, 0, 0, 0, 60, 0, 0, 0},
        {15, 0, 0, 0, 0, 2, 2, 0, 40, 0, 0},
        {16, 0, 0, 0, 2, 0, 0, 0, 0, 0, 40},
        {17, 0, 0, 2, 0, 0, 0, 0, 0, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.id));
        auto f = follower(IMP, 4);
        f->fullHeal();  // also at full health
        // A copy taken before the use, so each field can be compared with its old value.
        const Follower before = *f;
        audio->clearEvents();
        EXPECT_TRUE(use(c.id, f));
        EXPECT_DOUBLE_EQ(f->hp, before.hp + c.dHp);
        EXPECT_DOUBLE_EQ(f->max_hp, before.max_hp + c.dMaxHp);
        EXPECT_DOUBLE_EQ(f->skl, before.skl + c.dSkl);
        EXPECT_DOUBLE_EQ(f->def, before.def + c.dDef);
        EXPECT_EQ(f->mp, before.mp + c.dMp);
        EXPECT_EQ(f->max_mp, before.max_mp + c.dMaxMp);
        EXPECT_EQ(f->add_hp, before.add_hp + c.dAddHp);
        EXPECT_EQ(f->add_mp, before.add_mp + c.dAddMp);
        EXPECT_EQ(f->add_skl, before.add_skl + c.dAddSkl);
        EXPECT_EQ(f->add_def, before.add_def + c.dAddDef);
        EXPECT_EQ(sounds(), std::vector<std::string>{"summon"});
        // The growth stays when the stats are worked out again.
        f->updateLevel();
        EXPECT_DOUBLE_EQ(f->max_hp, before.max_hp + c.dMaxHp);
        EXPECT_EQ(f->max_mp, before.max_mp + c.dMaxMp);
    }
}

TEST_F(ItemEffectsTest, CurseLowersSkillAndDefenceByTheScriptedRoll) {
    auto f = follower(KNIGHT, 6);
    const double baseSkl = f->type->getSKL(*f);
    const double baseDef = f->type->getDEF(*f);
    f->skl = baseSkl + 2;
    f->def = baseDef;
    // The first draw picks the roll and the second picks the point in the defence span. 0.75 of
    // the span width 0.72 (2.16 − 1.44), added to 1.44, gives 1.98.
    ScriptedRandom draws{0.5, 0.75};
    EXPECT_TRUE(use(4, f));
    // Roll r of 1.8 spans [1.44, 2.16]; the power (the defence) cancels the division by it.
    EXPECT_DOUBLE_EQ(f->skl, Follower::round(baseSkl + 2 - std::pow(1.25, 2) * 1.8));
    // Defence never drops below 2 from this item.
    EXPECT_DOUBLE_EQ(f->def, Follower::round(std::max(baseDef - (1.44 + 0.75 * 0.72), 2.0)));
    EXPECT_EQ(draws.used(), 2u);
    EXPECT_EQ(sounds(), std::vector<std::string>{"ghost"});
}

TEST_F(ItemEffectsTest, ResetAndRevealItemsNeverFail) {
    auto f = follower(KNIGHT, 4);
    f->hidden = 3;
    // Item 3 clears a hidden count of 3 down to 0.
    EXPECT_TRUE(use(3, f));
    EXPECT_EQ(f->hidden, 0);
    f->setType(FollowerType::list[IMP]);
    EXPECT_TRUE(use(2, f));
    EXPECT_EQ(f->type, FollowerType::list[IMP]);  // keeps a changed species
    Main::player_team = {f};
    f->hp = 1;
    // Item 11 restores the own species (KNIGHT), heals half the maximum and sets the active team
    // once.
    EXPECT_TRUE(use(11, f));
    EXPECT_EQ(f->type, FollowerType::list[KNIGHT]);
    EXPECT_DOUBLE_EQ(f->hp, Follower::round(1 + f->max_hp * 0.5));
    EXPECT_EQ(activeCalls, 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"holy", "eat", "holy"}));
    // Effects that need a follower do nothing without one.
    EXPECT_FALSE(use(0));
    // Items 0 and 18 need a follower and return false for a null one.
    EXPECT_FALSE(use(18));
}

TEST_F(ItemEffectsTest, TeamItemsHealOnlyLivingMembersBelowFullHealth) {
    auto full = follower();
    full->fullHeal();
    auto fainted = follower();
    fainted->hp = 0;
    auto hurt = follower();
    hurt->hp = 4;
    Main::player_team = {full, fainted};
    // With no living member below full health, both team items refuse and play nothing.
    EXPECT_FALSE(use(5));
    EXPECT_FALSE(use(13));
    EXPECT_TRUE(sounds().empty());

    Main::player_team = {full, fainted, hurt};
    EXPECT_TRUE(use(5));
    // Item 5 adds 3 (4 to 7). Item 13 fills to the maximum, and the fainted member stays at 0.
    EXPECT_DOUBLE_EQ(hurt->hp, 7);
    EXPECT_TRUE(use(13));
    EXPECT_DOUBLE_EQ(hurt->hp, hurt->max_hp);
    EXPECT_DOUBLE_EQ(fainted->hp, 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"eat", "eat"}));
}

TEST_F(ItemEffectsTest, ManaPotionFailsOnlyWhenBothPoolsAreFull) {
    auto& god = *Main::player;
    god.max_ysmar = 10;
    god.max_follower = 6;
    god.mp_ysmar = 10;
    god.mp_follower = 6;
    // Refused while both pools are full.
    EXPECT_FALSE(use(8));
    god.mp_ysmar = 8;
    god.mp_follower = 1;
    EXPECT_TRUE(use(8));  // 2 fill the god's own pool, the other 2 go to the followers' pool
    EXPECT_EQ(god.mp_ysmar, 10);
    EXPECT_EQ(god.mp_follower, 3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"charge"});
    Main::player.reset();
    // With no player the potion is refused.
    EXPECT_FALSE(use(8));
}

TEST_F(ItemEffectsTest, LevelUpLetterGivesExactlyTheSpanOfTheCurrentLevel) {
    struct Case {
        int species;
        int level;
        int extraExp;
        bool viewed;
    };
    // Sheep alone is expected not to open the bestiary view.
    const Case cases[] = {{KNIGHT, 0, 0, true}, {IMP, 3, 5, true}, {FollowerType::SHEEP, 2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("species " + std::to_string(c.species) + " level " + std::to_string(c.level));
        auto f = follower(c.species, c.level);
        f->exp += c.extraExp;
        const auto& t = *f->type;
        // Span of the current level: total experience to the next level minus that to the current
        // one, or the whole first total at level 0.
        const int span = t.experienceToNextLevel(c.level, f->owner.get()) -
                         (c.level == 0 ? 0 : t.experienceToNextLevel(c.level - 1, f->owner.get()));
        const int exp = f->exp;
        const int addHp = f->add_hp;
        viewed.clear();
        audio->clearEvents();
        EXPECT_TRUE(use(18, f));
        EXPECT_EQ(f->exp, exp + span);
        EXPECT_EQ(f->level, c.level + 1);
        EXPECT_EQ(f->add_hp, addHp);  // no growth of the additions
        EXPECT_DOUBLE_EQ(f->hp, f->max_hp);
        EXPECT_EQ(viewed.empty(), !c.viewed);
        if (c.viewed) {
            EXPECT_EQ(viewed[0], std::make_pair(c.species, static_cast<int>(f->skills.size())));
        }
        // The notice shows the new level plus one: from level 0 the follower reaches level 1, and
        // the text says LVL 2.
        EXPECT_EQ(notices().back(), "Rex reached LVL " + std::to_string(c.level + 2) + "!");
        EXPECT_EQ(sounds(), std::vector<std::string>{"holy"});
    }
    // Through the game's own bestiary.
    ItemFunc::links().viewFollower = ItemFunc::defaultLinks().viewFollower;
    Main::known_follower.clear();
    auto imp = follower(IMP, 1);
    EXPECT_TRUE(use(18, imp));
    ASSERT_GT(Main::known_follower.size(), static_cast<std::size_t>(IMP));
    EXPECT_EQ(Main::known_follower[IMP], static_cast<int>(imp->skills.size()));
    // At the level cap the letter is used up with no message.
    auto top = follower(KNIGHT, 39);
    const auto shownBefore = notices().size();
    EXPECT_TRUE(use(18, top));
    EXPECT_EQ(top->level, 39);
    EXPECT_EQ(notices().size(), shownBefore);
}

TEST_F(ItemEffectsTest, StoryLetterAdvancesTheStoryOnlyAtStagesOneAndTwo) {
    // Only the stage field counts, so 0x31 reads as stage 1 and moves the story to stage 2.
    progress = 0x30 | 1;  // other fields above the stage do not count
    EXPECT_TRUE(use(19));
    EXPECT_EQ(stages, std::vector<int>{2});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], ItemFunc::firstLetter());
    EXPECT_EQ(dialogs[0].substr(0, 12), "Dear $name,\n");
    EXPECT_TRUE(Main::open_menu);

    progress = 2;
    EXPECT_TRUE(use(19));
    EXPECT_EQ(stages, (std::vector<int>{2, 3}));
    EXPECT_EQ(dialogs.back(), ItemFunc::secondLetter());
    auto letter = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_TRUE(letter && letter->hasOnClose());
    // Closing the letter brings the god's own remark, with the player's portrait.
    EXPECT_TRUE(talks.empty());
    // onClose returns true here, and only then does the god's remark appear.
    EXPECT_TRUE(letter->onClose());
    ASSERT_EQ(talks.size(), 1u);
    // The speaker is gender × 3 + alignment, i.e. 0 × 3 + GOOD for the player set up in SetUp.
    EXPECT_EQ(talks[0], std::make_pair(0 * 3 + FollowerType::GOOD, std::string(ItemFunc::OFFICE_REMARK)));

    progress = 3;
    dialogs.clear();
    EXPECT_TRUE(use(19));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(stages.size(), 2u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(ItemEffectsTest, ForbiddenMagicWaitsForStageNineThenRevealsItsPoint) {
    progress = 8;
    // Before stage 9 the item is refused, and the god explains why through talk.
    EXPECT_FALSE(use(21));
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].first, FollowerType::GOOD);
    EXPECT_EQ(talks[0].second, ItemFunc::FORBIDDEN_REMARK);
    EXPECT_NE(talks[0].second.find("an object of forbidden magic in her domain"), std::string::npos);
    EXPECT_TRUE(flags.empty());
    EXPECT_TRUE(sounds().empty());

    // Closes the remark, so the next uses run with no menu open.
    Main::menus.clear();  // the remark was read
    Main::open_menu.reset();
    progress = 9;
    EXPECT_TRUE(use(21));
    EXPECT_TRUE(use(22));
    // Items 21 and 22 each set one progress flag to 1 and show one map point, in that order.
    EXPECT_EQ(flags, (std::vector<std::pair<int, int>>{{5, 1}, {6, 1}}));
    EXPECT_EQ(points, (std::vector<int>{44, 45}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"earthquake", "earthquake"}));
    // The view shakes and comes back to rest.
    const double x = Main::instance->inner->x();
    bool moved = false;
    // The shake runs over frames: the view's x must change at some point and end where it started.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        moved = moved || Main::instance->inner->x() != x;
    }
    EXPECT_TRUE(moved);
    EXPECT_DOUBLE_EQ(Main::instance->inner->x(), x);
}

TEST_F(ItemEffectsTest, RopeLeavesOnlyAnAreaThatAllowsItAndMarksTheReturnCell) {
    // Outside an area the rope refuses with a notice added straight to the view.
    EXPECT_FALSE(use(6));
    EXPECT_EQ(notices(), std::vector<std::string>{"Can't use ropes here!"});
    inArea = true;
    area->rope = false;
    EXPECT_FALSE(use(6));
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(area->ropeCell);
    EXPECT_TRUE(sounds().empty());

    area->rope = true;
    area->party = {100, 70};
    // The party position (100, 70) gives return cell (3, 2). leaveArea is called with false, so no
    // autosave is asked for.
    EXPECT_TRUE(use(6));
    EXPECT_EQ(area->ropeCell, std::make_pair(3, 2));
    EXPECT_EQ(left, std::vector<bool>{false});
    EXPECT_EQ(sounds(), std::vector<std::string>{"travel"});
}

TEST_F(ItemEffectsTest, ToolsOutsideAnAreaExplainThemselvesAndStayInStock) {
    const std::pair<int, const char*> tools[] = {{20, "You can only place planks in locations."},
                                                 {23, "You can only place torches in locations."},
                                                 {24, "You can only fill buckets in locations."},
                                                 {25, "You can only use full buckets in locations."}};
    // Outside an area each tool shows its own message, keeps its stock and arms no bump.
    for (const auto& [id, message] : tools) {
        Main::item_list[static_cast<std::size_t>(id)] = 1;
        EXPECT_FALSE(use(id));
        EXPECT_EQ(dialogs.back(), message);
        EXPECT_EQ(Main::item_list[static_cast<std::size_t>(id)], 1);
    }
    EXPECT_FALSE(world::Followers::onBump);
}

TEST_F(ItemEffectsTest, AToolInAnAreaOpensThePromptOnlyWhenNoBumpIsPending) {
    inArea = true;
    Main::item_list[20] = 2;
    // In an area the tool opens the placing prompt and arms onBump, but use() still returns false
    // and the stock is not spent yet.
    EXPECT_FALSE(use(20));
    auto prompt = std::dynamic_pointer_cast<ui::PlaceItem>(Main::open_menu);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(world::Followers::onBump);
    Main::open_menu.reset();
    // While a bump is pending, another tool neither opens a prompt nor takes stock.
    EXPECT_FALSE(use(23));  // the planks are still pending
    EXPECT_FALSE(Main::open_menu);
    EXPECT_EQ(Main::item_list[20], 2);
}

// Placing each tool on a cell: the cell before, what the cell and the stock look like after.
TEST_F(ItemEffectsTest, ToolsChangeTheBumpedCellByItsTiles) {
    struct Case {
        const char* what;
        int id;
        std::int32_t cell;
        std::int32_t after;  // the cell word after placing
        int stockAfter;      // of the tool (one before)
        int otherAfter;      // of its bucket partner (none before)
        const char* sound;
    };
    // Animated water with event 7 packed in. The pool is filled tile 46 over ground 2 with event
    // 9; pouring leaves drained tile 45 with no event.
    const std::int32_t water = world::Tile::packEvent(ground(51), 7);
    const std::int32_t pool = world::Tile::packEvent(with(ground(2), 46), 9);
    const Case cases[] = {
        {"planks on water", 20, water, with(water, 57), 0, 0, "drop"},
        {"planks on water with objects", 20, ground(56), with(ground(56), 57), 0, 0, "drop"},
        {"planks on ground", 20, ground(3), ground(3), 1, 0, nullptr},
        {"planks on a covered water cell", 20, with(water, 12), with(water, 12), 1, 0, nullptr},
        {"torch on a free cell", 23, ground(3), with(ground(3), world::Tile::TORCH), 0, 0, "drop"},
        {"torch under a second-layer tile", 23, with(ground(3), 11), with(ground(3), 11), 1, 0, nullptr},
        {"torch over a first-layer tile", 23, with(ground(3), 12), with(with(ground(3), 12), world::Tile::TORCH), 0,
         0, "drop"},
        {"filling from water", 24, water, water, 0, 1, "water"},
        {"filling from the excluded water", 24, ground(54), ground(54), 1, 0, nullptr},
        {"filling from ground", 24, ground(3), ground(3), 1, 0, nullptr},
        {"filling from covered water", 24, with(water, 12), with(water, 12), 1, 0, nullptr},
        {"pouring into the pool", 25, pool, with(ground(2), 45), 0, 1, "water"},
        {"pouring elsewhere", 25, water, water, 1, 0, nullptr},
    };
    inArea = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Buckets 24 and 25 are partners: filling turns an empty bucket into a full one, and
        // pouring does the reverse.
        const int partner = c.id == 24 ? 25 : c.id == 25 ? 24 : -1;
        Main::item_list.assign(ItemFunc::COUNT, 0);
        Main::item_list[static_cast<std::size_t>(c.id)] = 1;
        // A single cell, so the bump always finds the cell it targets.
        area->cells = {{{17, 33}, c.cell}};
        area->refreshed = 0;
        dialogs.clear();
        audio->clearEvents();
        ASSERT_FALSE(use(c.id));
        bump(17, 33);
        EXPECT_EQ(area->cells.at({17, 33}), c.after);
        EXPECT_EQ(Main::item_list[static_cast<std::size_t>(c.id)], c.stockAfter);
        if (partner >= 0) {
            EXPECT_EQ(Main::item_list[static_cast<std::size_t>(partner)], c.otherAfter);
        }
        EXPECT_EQ(sounds(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        // Only a changed cell is redrawn; filling a bucket changes none.
        EXPECT_EQ(area->refreshed, c.after != c.cell ? 1 : 0);
        // Only a successful fill (bucket 24 with a sound) shows a dialog.
        EXPECT_EQ(dialogs.size(), c.id == 24 && c.sound ? 1u : 0u);
        if (!dialogs.empty()) {
            EXPECT_EQ(dialogs[0], "You filled the bucket with water.");
        }
    }
}

TEST_F(ItemEffectsTest, BucketCountsStayWithinASignedByteAndCancelledToolsPlaceNothing) {
    inArea = true;
    area->cells = {{{1, 1}, ground(51)}};
    Main::item_list[24] = 1;
    Main::item_list[25] = 127;
    // The full-bucket count is already 127, so filling spends the empty bucket yet leaves the full
    // count at 127.
    EXPECT_FALSE(use(24));
    bump(1, 1);
    EXPECT_EQ(Main::item_list[24], 0);
    EXPECT_EQ(Main::item_list[25], 127);

    // Escape runs the pending action without a walker: the prompt closes, nothing is placed.
    Main::menus.clear();  // the bucket's message was read
    // Closes the bucket's message so the plank prompt can open.
    Main::open_menu.reset();
    Main::item_list[20] = 1;
    EXPECT_FALSE(use(20));
    frames(2);
    // Escape closes the prompt and clears the pending action; no cell changes and no plank is
    // spent.
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    EXPECT_FALSE(world::Followers::onBump);
    EXPECT_EQ(Main::item_list[20], 1);
    EXPECT_EQ(area->cells.at({1, 1}), ground(51));

    // A tool whose stock ran out meanwhile places nothing.
    EXPECT_FALSE(use(20));
    // Stock is zeroed after the prompt was armed, and the later bump must then place nothing.
    Main::item_list[20] = 0;
    bump(1, 1);
    EXPECT_EQ(area->cells.at({1, 1}), ground(51));
}

}  // namespace
}  // namespace ysmar::test

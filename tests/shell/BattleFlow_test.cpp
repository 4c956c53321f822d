/*
 * Tests what happens when a battle starts and ends: the paging of the report, the battle view and
 * its music, the experience and mana a victory pays, followers moving between the team and the
 * reserves, converted enemies with the window that presents a new species, and game over. Each
 * test sets a battle's teams and result directly and then calls finish. finish passes endBattle
 * two counting callbacks, one for going on and one for game over, then clicks through each dialog
 * box and collects its distinct pages. SetUp creates a fresh player god and an evil enemy god and
 * empties the team, so every test builds its own.
 */
#include "shell/GameFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "platform/KeyboardEvent.h"
#include "screens/ConvertedInfo.h"
#include "skill/Skill.h"
#include "ui/DialogBox.h"

#include <cmath>

using namespace ysmar;
using namespace ysmar::test;

namespace {

// One-character markers that the expected report lines put before and after the amounts, as the
// report text carries them.
const std::string W(1, '\x01');
const std::string G(1, '\x03');
const std::string Y(1, '\x05');

// The learned lines of the report start with four spaces, so this picks them out.
bool indented(const std::string& line) {
    return !line.empty() && line[0] == ' ';
}

// Splits on each newline and keeps the last piece, so "a\n" gives {"a", ""} and an empty text
// gives {""}.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

class BattleFlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Main::installInput(*host->stage());  // the report box pages on a held button
        Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, KNIGHT);
        // The team is emptied so that each test sets up only the followers it needs.
        Main::player_team.clear();
        enemyGod = std::make_shared<Ysmar>(FollowerType::EVIL, 5);
        battle = std::make_shared<Battle>(Main::player, enemyGod);
    }

    // The default hp of -1 keeps the follower's own health. A value of 0 makes it fainted.
    std::shared_ptr<Follower> mine(int species, int level, double hp = -1) {
        auto f = std::make_shared<Follower>(Main::player,
                                            FollowerType::list[static_cast<std::size_t>(species)], level);
        if (hp >= 0) {
            f->hp = hp;
        }
        return f;
    }
    std::shared_ptr<Follower> enemy(int species, int level) {
        return std::make_shared<Follower>(enemyGod, FollowerType::list[static_cast<std::size_t>(species)],
                                          level);
    }

    // Ends the battle and reads the report page by page, clicking through it; the pages'
    // lines, and how often `next` and the game-over function ran.
    std::vector<std::vector<std::string>> finish() {
        Main::instance->endBattle(
            battle, [this] { ++nexts; }, [this] { ++gameOvers; });
        std::vector<std::vector<std::string>> pages;
        // Stops after forty clicks, once no window is left, or when the top window is not a dialog
        // box.
        for (int click = 0; click < 40 && !Main::menus.empty(); ++click) {
            auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
            if (box == nullptr) {
                break;
            }
            const auto lines = split(box->text());
            // A page is recorded only when it differs from the last one, so a click that leaves
            // the box unchanged adds nothing.
            if (pages.empty() || pages.back() != lines) {
                pages.push_back(lines);
            }
            frames(300);  // typed to the end of the page
            // The press and release are a frame apart, at a point away from any window.
            host->mouseDown(10, 400);
            frames(1);
            host->mouseUp(10, 400);
            frames(2);
        }
        frames(10);  // the box slides out
        return pages;
    }

    // The "New Follower Types" window on top, closed by Escape; null when there is none.
    std::shared_ptr<ui::ConvertedInfo> closeConvertedInfo() {
        frames(4);
        // After four frames, the top window is checked for the new-species window.
        auto info = Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::ConvertedInfo>(Main::menus.back());
        if (info) {
            frames(20);  // slid in
            host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
            host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
            frames(20);  // slid out
        }
        return info;
    }

    static int expWorth(const Main::FollowerList& team) {
        int exp = 0;
        for (const auto& f : team) {
            // Sums, for each follower, the experience between its next level and its current one,
            // as the follower type works it out for that follower's owner.
            exp += f->type->experienceToNextLevel(f->level + 1, f->owner.get()) -
                   f->type->experienceToNextLevel(f->level, f->owner.get());
        }
        return exp;
    }

    std::shared_ptr<Ysmar> enemyGod;
    std::shared_ptr<Battle> battle;
    int nexts = 0;
    int gameOvers = 0;
};

}  // namespace

TEST_F(BattleFlowTest, NumLinesKeepsIndentedLinesWithTheLineAboveAndAlwaysMovesOn) {
    std::vector<std::string> nine = {
        "a", "b", "c", "d", "e", "f", "g", "Imp reached LVL 4!", "    learned Bite"};
    // With eight lines to a page, the level line at index 7 and its indented line do not both fit
    // on the first page, so that page takes seven lines and the next takes two.
    EXPECT_EQ(Main::numLines(nine, 0, 8), 7);
    EXPECT_EQ(Main::numLines(nine, 7, 8), 2);
    // A start past the last line gives 0.
    EXPECT_EQ(Main::numLines(nine, 9, 8), 0);
    EXPECT_EQ(Main::numLines({"a", "b"}, 0, 8), 2);
    std::vector<std::string> eightInARow = {"x", "y", "Imp reached LVL 9!"};
    for (int i = 0; i < 9; ++i) {
        eightInARow.push_back("    learned Skill " + std::to_string(i));
    }
    // No page can hold the level line with all its learned lines: cut at a full page.
    EXPECT_EQ(Main::numLines(eightInARow, 0, 8), 2);
    EXPECT_EQ(Main::numLines(eightInARow, 2, 8), 8);
    EXPECT_EQ(Main::numLines(eightInARow, 10, 8), 2);
    // Joins three lines from index 6 with newlines and adds none at the end.
    EXPECT_EQ(Main::createString(nine, 6, 3), "g\nImp reached LVL 4!\n    learned Bite");
}

TEST_F(BattleFlowTest, StartingABattleShowsItsViewWithThePanelAndMusic) {
    battle->team1 = {mine(KNIGHT, 3)};
    battle->team2 = {enemy(IMP, 2), enemy(FollowerType::WALL, 1)};
    Main::known_follower.assign(9, 0);
    Main::instance->startBattle(
        battle, 2, [] {}, true);
    ASSERT_TRUE(Main::isBattle());
    auto view = Main::getBattle();
    EXPECT_EQ(view->battle, battle);
    EXPECT_EQ(view->ui->parent(), Main::instance->inner);
    EXPECT_GT(Main::instance->inner->getChildIndex(view->ui), 0);
    // Meeting a species in battle records its known count as that enemy's skill count. The wall's
    // count stays 0.
    EXPECT_EQ(Main::getKnownFollower(IMP), static_cast<int>(battle->team2[0]->skills.size()));
    EXPECT_EQ(Main::getKnownFollower(FollowerType::WALL), 0);
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Boss"));
}

TEST_F(BattleFlowTest, AVictoryPaysTheGodAndSharesExperienceAmongTheSurvivors) {
    auto a = mine(KNIGHT, 20);
    auto b = mine(ANGEL, 20);
    auto fallen = mine(IMP, 20, 0);
    battle->team1 = {a, fallen, b};
    battle->team2 = {enemy(IMP, 0), enemy(5, 1)};
    battle->result = Battle::TEAM1_VICTORY;
    enemyGod->spell_lvls[0] = 1;
    // The enemies' worth is raised by half. The god gets 10% of it and each survivor 40% split
    // between the two, both rounded half up: a worth of 100 gives g = 10 and share = 20. The
    // fainted imp gets nothing.
    const double exp = expWorth(battle->team2) * 1.5;
    const auto g = static_cast<int>(std::floor(exp * 0.1 + 0.5));
    const auto share = static_cast<int>(std::floor(exp * 0.4 / 2 + 0.5));
    ASSERT_GT(g, 0);
    const int godExp = Main::player->exp;
    const int aExp = a->exp;
    // The god's mana is two short of full, and a victory recharges one point of it, so it ends one
    // below its maximum.
    Main::player->mp_ysmar -= 2;

    const auto pages = finish();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"You gained " + Y + std::to_string(g) + " EXP" + W,
                                                  "    " + G + "1 MP" + W + " recharged.",
                                                  "Knight gained " + Y + std::to_string(share) + " EXP" + W,
                                                  "Angel gained " + Y + std::to_string(share) + " EXP" + W}));
    EXPECT_EQ(Main::player->exp, godExp + g);
    EXPECT_EQ(Main::player->mp_ysmar, Main::player->max_ysmar - 1);
    EXPECT_EQ(a->exp, aExp + share);
    EXPECT_EQ(Main::player_team, (Main::FollowerList{a, b}));
    // The fainted follower leaves the team for the reserves, and the survivors keep their order.
    EXPECT_EQ(Main::player_reserves, (Main::FollowerList{fallen}));
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(gameOvers, 0);
}

TEST_F(BattleFlowTest, AFightWithoutRewardsSaysWhoWonOrWhoFled) {
    // Worth nothing, full mana, no conversion.
    battle->team1 = {mine(KNIGHT, 3)};
    battle->result = Battle::TEAM1_VICTORY;
    // With no enemies, full mana and no conversion, the report is a single line.
    EXPECT_EQ(finish(), (std::vector<std::vector<std::string>>{{"You were victorious!"}}));
    // nexts keeps counting across the finish calls in this test, reaching 1, 2, 3 and then 4.
    EXPECT_EQ(nexts, 1);

    battle = std::make_shared<Battle>(Main::player, enemyGod);
    auto fallen = mine(KNIGHT, 3, 0);
    auto ran1 = mine(IMP, 3);
    auto ran2 = mine(ANGEL, 3);
    battle->team1 = {fallen};
    battle->escape1 = {ran1, ran2};
    battle->result = Battle::TEAM2_VICTORY;
    EXPECT_EQ(finish(), (std::vector<std::vector<std::string>>{{"You escaped with 2 followers."}}));
    // The followers who escaped become the team, and the one who fainted goes to the reserves.
    EXPECT_EQ(Main::player_team, (Main::FollowerList{ran1, ran2}));
    EXPECT_EQ(Main::player_reserves, (Main::FollowerList{fallen}));

    battle = std::make_shared<Battle>(Main::player, enemyGod);
    Main::player_reserves.clear();
    Main::player_team = {mine(KNIGHT, 3)};
    battle->team1 = {mine(KNIGHT, 3)};
    battle->result = Battle::TEAM2_VICTORY;
    EXPECT_EQ(finish(), (std::vector<std::vector<std::string>>{{"You were defeated!"}}));
    // A defeat while a standing follower remains in the team goes on rather than ending the game.
    EXPECT_EQ(nexts, 3);

    // A draw (the tick limit, or nobody able to fight on) says so.
    battle = std::make_shared<Battle>(Main::player, enemyGod);
    Main::player_team = {mine(KNIGHT, 3)};
    battle->team1 = Main::player_team;
    battle->result = Battle::DRAW;
    EXPECT_EQ(finish(), (std::vector<std::vector<std::string>>{{"The battle was a draw."}}));
    EXPECT_EQ(nexts, 4);
}

TEST_F(BattleFlowTest, TheReservesStepInAndTheFaintedFillTheReserves) {
    auto reserve = mine(ANGEL, 3);
    auto reserveDown = mine(ANGEL, 3, 0);
    Main::player_reserves = {reserveDown, reserve};
    auto down1 = mine(KNIGHT, 3, 0);
    auto down2 = mine(IMP, 3, 0);
    battle->team1 = {down1, down2};
    battle->result = Battle::TEAM2_VICTORY;
    finish();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(nexts, 1);
    // Both reserves move into the team in their order, even the fainted one, and the fainted team
    // fills the reserves. Because one reserve is still standing, the game goes on.
    EXPECT_EQ(Main::player_team, (Main::FollowerList{reserveDown, reserve}));
    EXPECT_EQ(Main::player_reserves, (Main::FollowerList{down1, down2}));

    // With five in reserve, one more fainted follower fits; the rest stay in the team.
    battle = std::make_shared<Battle>(Main::player, enemyGod);
    Main::player_reserves = {mine(5, 1), mine(5, 1), mine(5, 1), mine(5, 1), mine(5, 1)};
    auto standing = mine(KNIGHT, 3);
    auto wall = mine(FollowerType::WALL, 3);
    auto f1 = mine(IMP, 3, 0);
    auto f2 = mine(IMP, 3, 0);
    auto f3 = mine(IMP, 3, 0);
    battle->team1 = {standing, wall, f1, f2, f3};
    battle->result = Battle::TEAM1_VICTORY;
    finish();
    // Only f1 fits, making six reserves. f2 and f3 stay in the team, and the wall does not come
    // back into it.
    EXPECT_EQ(Main::player_team, (Main::FollowerList{standing, f2, f3}));
    ASSERT_EQ(Main::player_reserves.size(), 6u);
    EXPECT_EQ(Main::player_reserves.back(), f1);
}

TEST_F(BattleFlowTest, ConvertedEnemiesJoinAndAreReported) {
    Main::player_team = {mine(KNIGHT, 3)};
    battle->team1 = Main::player_team;
    auto imp = enemy(IMP, 4);
    // The converted follower keeps its level and its odd health of 1.5 exactly.
    imp->hp = 1.5;
    battle->team2 = {imp};
    battle->converted = {imp};
    battle->result = Battle::TEAM1_VICTORY;
    // The god's mode is expected to be set back to ATTACK once the battle is over.
    Main::player->mode = Ysmar::RUN;
    ASSERT_EQ(Main::getOwnFollower(IMP), 0);
    const auto pages = finish();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().back(), "Converted 1 new follower!");
    ASSERT_EQ(Main::player_reserves.size(), 1u);
    const auto& joined = *Main::player_reserves[0];
    EXPECT_EQ(joined.type, FollowerType::list[IMP]);
    EXPECT_EQ(joined.owner, Main::player);
    EXPECT_EQ(joined.level, 4);
    EXPECT_EQ(joined.hp, 1.5);
    EXPECT_EQ(Main::getOwnFollower(IMP), 1);
    EXPECT_EQ(Main::player->mode, Ysmar::ATTACK);

    // The species met for the first time is presented; the game goes on once it closes.
    EXPECT_EQ(nexts, 0);
    auto info = closeConvertedInfo();
    ASSERT_TRUE(info);
    // Only one species is new, so the window has a single page.
    EXPECT_EQ(info->getMaxCur(), 0);
    EXPECT_EQ(nexts, 1);

    // Two at once: "followers"; a full reserve sends them to the roster.
    battle = std::make_shared<Battle>(Main::player, enemyGod);
    // Filling the reserves to six with the same follower makes them full, so the converted
    // followers go to player_list instead.
    Main::player_reserves.resize(6, Main::player_reserves[0]);
    battle->team1 = Main::player_team;
    battle->converted = {enemy(IMP, 1), enemy(ANGEL, 1)};
    // Converted followers join even when the battle is lost.
    battle->result = Battle::TEAM2_VICTORY;
    const auto again = finish();
    EXPECT_EQ(again.back().back(), "Converted 2 new followers!");
    EXPECT_EQ(Main::player_list.size(), 2u);
    // Only the angel is new: one page.
    info = closeConvertedInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getMaxCur(), 0);
    EXPECT_EQ(nexts, 2);
}

TEST_F(BattleFlowTest, AVictoryWithoutNewSpeciesGoesOnAtOnce) {
    Main::player_team = {mine(KNIGHT, 3)};
    battle->team1 = Main::player_team;
    // The knight species is already owned, so no new-species window opens and the game goes on at
    // once.
    battle->converted = {enemy(KNIGHT, 2)};
    battle->result = Battle::TEAM1_VICTORY;
    finish();
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(BattleFlowTest, AVictoryWonOnlyBySummonsSharesNothingAndLosesTheGame) {
    // The golem is left standing and the knight has fainted. The golem counts as no survivor, so
    // nothing is reported, the game ends, and only the fainted knight is moved to the reserves.
    battle->team1 = {mine(FollowerType::GOLEM, 3), mine(KNIGHT, 3, 0)};
    battle->team2 = {enemy(IMP, 5)};
    battle->result = Battle::TEAM1_VICTORY;
    const auto pages = finish();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(nexts, 0);
    EXPECT_FALSE(Main::isMap());
    EXPECT_EQ(Main::player_reserves.size(), 1u);  // the fainted knight
}

TEST_F(BattleFlowTest, ALongReportIsPagedWithoutPartingALevelFromWhatWasLearned) {
    for (int i = 0; i < 6; ++i) {
        battle->team1.push_back(mine(5, 0));
        battle->team1.back()->name = "F" + std::to_string(i);
    }
    for (int i = 0; i < 6; ++i) {
        // Six enemies at level 30 against six followers at level 0 pay enough for many level-ups,
        // so the report runs over several pages.
        battle->team2.push_back(enemy(5, 30));
    }
    battle->result = Battle::TEAM1_VICTORY;
    const auto pages = finish();
    ASSERT_GT(pages.size(), 2u);
    std::vector<std::string> all;
    int learned = 0;
    for (const auto& page : pages) {
        EXPECT_LE(page.size(), 8u);
        // No page may start with an indented line, since that would part a learned line from its
        // level line.
        EXPECT_FALSE(indented(page.front())) << page.front();
        for (const auto& line : page) {
            all.push_back(line);
            learned += line.rfind("    learned ", 0) == 0;
        }
    }
    EXPECT_GT(learned, 6);
    EXPECT_EQ(all[0].rfind("You gained ", 0), 0u);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.find(" reached ") != std::string::npos; }),
              7);  // the god and all six
    EXPECT_EQ(nexts, 1);
}

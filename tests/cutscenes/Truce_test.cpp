/*
 * Tests the truce scenes of the two island gods at story stage 1: Lindi's (Scene3) and Tak's
 * (Scene4). `visit` travels to a god's point and waits for that scene. `playBoxes` collects the
 * pages shown, and `linesOf` maps them back to dialog indices, so the tests compare which lines
 * were said rather than the exact text. `setStates` writes both gods' states into the map's
 * progress flags before a visit. The table-driven test then follows each pair of states through
 * the choices, an optional fight and the results: the states afterwards, the gift, the fight, and
 * which map points show. Other tests check the autosave order around the gift and the letter, that
 * a beaten god stays closed, and Tak's box alignment.
 */
#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene1.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"

#include <algorithm>

using namespace ysmar;
using namespace ysmar::test;
using cutscenes::Scene3;
using cutscenes::Scene4;
using map::MapConfrontation;
using map::MapPoint;

namespace {

// Point numbers as passed to `visible()`; each shows while its god's state is below 6.
constexpr int LINDI_POINT = 13;
constexpr int TAK_POINT = 17;

// Newlines become spaces, so a page's text can be found inside its whole dialog line wherever the
// box wrapped it.
std::string flat(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

class TruceTest : public StoryTest {
protected:
    // Travels to Lindi's stand (or Tak's pass) and waits for the scene to start.
    void visit(bool lindi) {
        // An ASSERT in this helper returns only from the helper, so the caller carries on after a
        // failed wait, with the failure recorded.
        lindi ? MapConfrontation::lindi_stand() : MapConfrontation::tak_pass();
        if (lindi) {
            ASSERT_TRUE(waitForScene<Scene3>());
        } else {
            ASSERT_TRUE(waitForScene<Scene4>());
        }
    }

    // The dialogue lines the pages showed, by index (a line paged over several boxes counts once).
    static std::vector<int> linesOf(const std::vector<Page>& pages, const std::vector<std::string>& dialog) {
        std::vector<int> out;
        for (const auto& p : pages) {
            const std::string text = flat(p.text);
            for (int i = 0; i < static_cast<int>(dialog.size()); ++i) {
                if (!text.empty() && flat(cutscenes::Scene1::replaceNames(dialog[static_cast<std::size_t>(i)]))
                                             .find(text) != std::string::npos) {
                    if (out.empty() || out.back() != i) {
                        out.push_back(i);
                    }
                    break;
                }
            }
        }
        return out;
    }

    // Lindi's state goes to progress flag 0 and Tak's to flag 1; the tests read them back through
    // `Scene3::state` and `Scene4::state`.
    static void setStates(int lindi, int tak) {
        MapPoint::setProgressFlag(0, lindi);
        MapPoint::setProgressFlag(1, tak);
    }
};

}  // namespace

TEST_F(TruceTest, AFirstVisitOffersTheTruceAndLeavingKeepsTheOfferOpen) {
    newStory(1);
    ASSERT_TRUE(visible(LINDI_POINT));
    visit(true);
    auto pages = playBoxes();
    ASSERT_EQ(linesOf(pages, Scene3::dialog), (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<std::string> speakers;
    for (const auto& p : pages) {
        speakers.push_back(p.speaker);
        EXPECT_EQ(p.align, 1) << "Lindi's boxes are centred";
    }
    // Runs of pages by one speaker collapse into one entry, so this checks turns of speech, not
    // pages.
    speakers.erase(std::unique(speakers.begin(), speakers.end()), speakers.end());
    EXPECT_EQ(speakers, (std::vector<std::string>{"Lindi", "Nyx", "Lindi", "Nyx", "Lindi"}));
    auto choice = topChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->align(), 1);

    // Dropped first, so the autosave read below can only come from leaving.
    dropAutosave();
    choose(2);
    EXPECT_EQ(linesOf(playBoxes(), Scene3::dialog), (std::vector<int>{7}));
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(Scene3::state, 1);
    EXPECT_EQ(autosaved().progress, MapPoint::getProgress()) << "leaving saves the open offer";

    // The next visit only reminds, and a choice window closed without a choice is "Leave".
    visit(true);
    EXPECT_EQ(linesOf(playBoxes(), Scene3::dialog), (std::vector<int>{9}));
    ASSERT_TRUE(topChoice());
    Main::closeLast();
    EXPECT_EQ(linesOf(playBoxes(), Scene3::dialog), (std::vector<int>{7}));
    EXPECT_EQ(Scene3::state, 1);
    EXPECT_TRUE(showingMap());
}

// Each visit from both gods' states: what is said, the states after, the gift and the fight.
struct Visit {
    const char* label;
    bool lindi;
    int own, other;           // states before
    std::vector<int> answers;  // choice entries picked on the way (-1: closed)
    bool win;                  // the fight, when one starts, is won (else lost)
    std::vector<int> lines;    // the god's scene lines shown
    int ownAfter, otherAfter;
    int gift;                  // gift items received
    bool fought;
};

TEST_F(TruceTest, EveryVisitFollowsBothStatesToItsEnd) {
    const std::vector<Visit> visits = {
        {"accept Lindi's truce", true, 0, 0, {0}, false, {0, 1, 2, 3, 4, 5}, 2, 0, 0, false},
        {"accept Tak's truce after Lindi's: Lindi is betrayed", false, 0, 2, {0}, false, {0, 1, 2, 3, 4, 5, 6}, 2, 3, 0,
         false},
        {"Lindi waits for Tak's defeat", true, 2, 0, {}, false, {10}, 2, 0, 0, false},
        {"Tak waits for Lindi's defeat", false, 2, 3, {}, false, {11}, 2, 3, 0, false},
        {"Lindi keeps her word once Tak is beaten", true, 2, 7, {}, false, {11}, 6, 7, 1, false},
        {"the betrayed Lindi is fought at once", true, 3, 2, {}, true, {12, 8}, 7, 2, 0, true},
        {"Tak beaten first: Lindi thanks, and leaving keeps the thanks open", true, 0, 7, {2}, false, {13, 17}, 4, 7, 0,
         false},
        {"the thanks accepted on a later visit", true, 4, 7, {0}, false, {14, 15}, 6, 7, 1, false},
        {"the thanks refused: a fight", true, 1, 7, {1}, true, {13, 16, 8}, 7, 7, 0, true},
        {"Tak's truce rejected: a fight", false, 0, 0, {1}, true, {0, 1, 2, 3, 4, 5, 7, 9}, 7, 0, 0, true},
        {"a lost fight changes nothing", false, 1, 0, {1}, false, {10, 7}, 1, 0, 0, true},
        {"an allied god has nothing more to say: back to the map", true, 6, 7, {}, false, {}, 6, 7, 0, false},
    };
    for (const auto& v : visits) {
        SCOPED_TRACE(v.label);
        newStory(1);
        const auto& dialog = v.lindi ? Scene3::dialog : Scene4::dialog;
        // Own and other are put back in Lindi-then-Tak order; for example, Tak's visit with own 0
        // and other 2 calls `setStates(2, 0)`.
        setStates(v.lindi ? v.own : v.other, v.lindi ? v.other : v.own);
        // The gift is counted as a difference, so items held before the visit do not count.
        const int gift = v.lindi ? 16 : 17;
        const int before = item(gift);
        // Cleared so that only a fight started during this visit counts.
        fought.clear();
        visit(v.lindi);
        std::vector<Page> pages = playBoxes();
        // Each answer needs a choice window on top; -1 closes it instead of picking an entry.
        for (int answer : v.answers) {
            ASSERT_TRUE(topChoice());
            if (answer < 0) {
                Main::closeLast();
            } else {
                choose(answer);
            }
            auto more = playBoxes();
            pages.insert(pages.end(), more.begin(), more.end());
        }
        // A lost fight skips the reports, which are closed only after a win.
        if (Main::isBattle()) {
            endFight(v.win ? Battle::TEAM1_VICTORY : Battle::TEAM2_VICTORY);
            if (v.win) {
                closeFightReports();
            }
            auto more = playBoxes();
            pages.insert(pages.end(), more.begin(), more.end());
        }
        // Pop-ups over the map, such as the gift's, are no dialog lines, so they are left out
        // before matching.
        std::vector<Page> said;
        for (const auto& p : pages) {
            if (!p.popup) {
                said.push_back(p);
            }
        }
        EXPECT_EQ(linesOf(said, dialog), v.lines);
        EXPECT_EQ(v.lindi ? Scene3::state : Scene4::state, v.ownAfter);
        EXPECT_EQ(v.lindi ? Scene4::state : Scene3::state, v.otherAfter);
        EXPECT_EQ(item(gift) - before, v.gift);
        EXPECT_EQ(!fought.empty(), v.fought);
        // Losing a fight ends on the game-over view instead of the map.
        if (v.fought && !v.win) {
            EXPECT_NE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()), nullptr);
        } else {
            EXPECT_TRUE(showingMap());
        }
        const int point = v.lindi ? LINDI_POINT : TAK_POINT;
        // States 6 and 7 hide the god's point; only 7, a beaten god, shows point 14 or 18.
        EXPECT_EQ(visible(point), v.ownAfter < 6);
        EXPECT_EQ(visible(v.lindi ? 14 : 18), v.ownAfter == 7);
        Main::closeAll();
    }
}

TEST_F(TruceTest, TheGiftIsSavedWithTheAllianceAndShownOverTheMap) {
    newStory(1);
    setStates(2, 7);
    visit(true);
    // Dropped after the visit starts, so the autosave read below was written as the alliance
    // closed.
    dropAutosave();
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0].popup);
    EXPECT_TRUE(pages[1].popup) << "the gift's pop-up over the map";
    EXPECT_NE(pages[1].text.find("Item 16"), std::string::npos);
    const auto saved = autosaved();
    // The three bits above the low four of the saved progress hold Lindi's state, which is 6 after
    // the alliance.
    EXPECT_EQ((saved.progress >> 4) & 7, 6);
    ASSERT_GT(saved.items.size(), 16u);
    EXPECT_EQ(saved.items[16], 1) << "the autosave comes after the gift";
}

// The first island god beaten at stage 1 gives the story's first letter, once; the fight's
// own rewards come first, then the god's last line, then the letter and the autosave.
TEST_F(TruceTest, BeatingAGodAtStageOneGivesTheLetterOnceAfterTheReports) {
    newStory(1);
    visit(false);
    playBoxes();
    choose(1);
    playBoxes();
    ASSERT_TRUE(Main::isBattle());
    // The autosave checked here is the one written just before the fight.
    ASSERT_TRUE(std::filesystem::exists(autosavePath())) << "the fight saves before it starts";
    EXPECT_EQ(autosaved().progress, MapPoint::getProgress());
    const int gold = Main::gold;
    endFight(Battle::TEAM1_VICTORY);
    // The reports and the gold come first, over the fight, with the god's line not yet shown.
    ASSERT_EQ(Main::menus.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ItemPopup>(Main::menus[1])) << "the gold";
    auto report = std::dynamic_pointer_cast<ui::DialogBox>(Main::menus[0]);
    ASSERT_TRUE(report);
    EXPECT_NE(report->text().find("gained"), std::string::npos) << report->text();
    EXPECT_GE(Main::gold - gold, 30);
    EXPECT_LE(Main::gold - gold, 40);
    // While the reports show, Tak's state is still 0; it reaches 7 only after his last line.
    EXPECT_EQ(Scene4::state, 0);
    dropAutosave();
    std::vector<Page> pages = playBoxes();
    // The gold, the report, Tak's last line, then the letter over the map.
    ASSERT_GE(pages.size(), 3u);
    // The second-to-last page is Tak's line, and the last is the letter's pop-up.
    EXPECT_EQ(pages[pages.size() - 2].speaker, "Tak");
    EXPECT_TRUE(pages.back().popup);
    EXPECT_NE(pages.back().text.find("Item 19"), std::string::npos);
    EXPECT_EQ(item(19), 1);
    EXPECT_EQ(Scene4::state, 7);
    EXPECT_TRUE(showingMap());
    const auto saved = autosaved();
    ASSERT_GT(saved.items.size(), 19u);
    EXPECT_EQ(saved.items[19], 1) << "the letter is in the autosave";
    EXPECT_EQ(saved.gold, Main::gold) << "and so is the gold";

    // Beating the other god while the letter is still held gives none.
    MapPoint::setProgressFlag(0, 1);
    visit(true);
    playBoxes();
    choose(1);
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    playBoxes();
    EXPECT_EQ(Scene3::state, 7);
    EXPECT_EQ(item(19), 1);

    // Nor does a victory at another stage.
    Main::item_list[19] = 0;
    // Moves the story off stage 1 before the next victory.
    MapPoint::addProgress(2);
    MapPoint::setProgressFlag(0, 1);
    visit(true);
    playBoxes();
    choose(1);
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    playBoxes();
    EXPECT_EQ(item(19), 0);
}

TEST_F(TruceTest, ABeatenGodCannotBeFoughtAgain) {
    newStory(1);
    visit(true);
    playBoxes();
    choose(1);
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    playBoxes();
    ASSERT_EQ(Scene3::state, 7);
    EXPECT_FALSE(visible(LINDI_POINT));
    // Travelling there anyway (an old map icon) opens nothing, starts no fight and leads
    // back to the map.
    const int gold = Main::gold;
    // The point is hidden, but travelling there directly still runs the scene's check.
    visit(true);
    frames(30);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_TRUE(showingMap());
    EXPECT_FALSE(Main::isBattle());
    EXPECT_EQ(Main::gold, gold);
}

TEST_F(TruceTest, TakSpeaksFromTheBottomAndHisPlayerBreaksOff) {
    newStory(1);
    visit(false);
    auto pages = playBoxes();
    ASSERT_EQ(linesOf(pages, Scene4::dialog), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(pages.front().speaker, "Nyx");
    EXPECT_EQ(pages.back().speaker, "Tak");
    for (const auto& p : pages) {
        EXPECT_EQ(p.align, 2);
    }
    EXPECT_EQ(Scene4::dialog[4].back(), '\xFE');
    // Tak's boxes sit at the bottom (align 2), but his choice window is centred.
    EXPECT_EQ(topChoice()->align(), 1);
}

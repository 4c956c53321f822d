/*
 * Tests the map quiz behind Vysara's trial. It covers questions built from visible map locations
 * and their enemy lists, six answers scored against a pass mark of four, the extra-credit
 * question, giving up with Escape, the fallbacks when too few or no places are shown, and the
 * Scene7 story around the quiz. `QuizTest` starts a `Quiz` whose callback appends to `results`.
 * `answer` then works on whichever quiz `Quiz::latest` still points to, so a quiz must be running
 * before it is called.
 */
#include "cutscenes/TrialFixture.h"

#include "cutscenes/ShippedLines.h"

#include "cutscenes/Quiz.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapLocation.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "shell/MainMenu.h"
#include "support/Golden.h"
#include "world/content/Events.h"

#include <algorithm>

using namespace ysmar;
using namespace ysmar::test;
using cutscenes::Quiz;
using cutscenes::Scene6;
using cutscenes::Scene7;
using map::MapLocation;

namespace {

// Holds the two arguments of one call to the quiz's result callback.
struct Result {
    bool passed;
    bool extra;
};

class QuizTest : public TrialTest {
protected:
    std::shared_ptr<Quiz> startQuiz() {
        auto quiz = Quiz::start([this](bool passed, bool extra) { results.push_back({passed, extra}); });
        frames(2);
        return quiz;
    }

    // Answers the question on top, rightly or not, and reads Vysara's reply.
    void answer(bool right) {
        // `latest` is a weak reference, so the check fails the test if no quiz is alive.
        auto quiz = Quiz::latest.lock();
        ASSERT_TRUE(quiz);
        const int r = quiz->current().right;
        // Answers count from 1 to 4, and r % 4 + 1 picks the next one round, always a wrong one: r
        // = 4 gives 1, and r = 2 gives 3.
        choose(right ? r : r % 4 + 1);
        readBoxes(1);
        frames(10);
    }

    // Six answers, the first `rightOnes` of them right.
    void answerSix(int rightOnes) {
        for (int i = 0; i < Quiz::QUESTIONS; ++i) {
            answer(i < rightOnes);
        }
    }

    // Looks only at the first POINTS map points, and keeps only those that are visible map
    // locations.
    static std::vector<std::shared_ptr<MapLocation>> visibleLocations() {
        std::vector<std::shared_ptr<MapLocation>> out;
        for (int i = 0; i < Quiz::POINTS; ++i) {
            auto l = std::dynamic_pointer_cast<MapLocation>(map::MapPoint::list[static_cast<std::size_t>(i)]);
            if (l && l->isVisible()) {
                out.push_back(l);
            }
        }
        return out;
    }

    std::vector<Result> results;
};

}  // namespace

TEST_F(QuizTest, TheShippedMapHoldsEnoughForAWholeQuizWhenVysaraShows) {
    // At stage 4 Vysara's point is on the map: six questions and the wrong answers of two
    // "where" questions need twelve visible locations, each with three species or more.
    const auto visible = visibleLocations();
    EXPECT_GE(visible.size(), 12u);
    for (const auto& l : visible) {
        // Guards the index before it is used, so a bad events id fails here rather than reading
        // out of range.
        ASSERT_GE(l->events, 0);
        ASSERT_LT(static_cast<std::size_t>(l->events), world::Events::enemies.size()) << l->name;
        EXPECT_GE(world::Events::enemies[static_cast<std::size_t>(l->events)].size(), 3u) << l->name;
    }
}

TEST_F(QuizTest, FourRightOfSixEarnTheExtraCreditAndTheBogIsItsAnswer) {
    platform::Random::seed(1);
    auto quiz = startQuiz();
    // After six answers with four right, no result is reported yet; the extra-credit question
    // comes first.
    answerSix(4);
    EXPECT_EQ(quiz->correct, 4);
    ASSERT_TRUE(results.empty());
    frames(20);
    EXPECT_EQ(labels(), (std::vector<std::string>{"ExtraCredit:Wheredoes", "Caves", "Bog", "Volcano",
                                                  "Tomb"}));
    // Choices count from 1 after the question, so 2 picks "Bog", the right one: the quiz passes
    // with extra credit.
    choose(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].passed);
    EXPECT_TRUE(results[0].extra);
    frames(40);
    EXPECT_EQ(results.size(), 1u) << "the dialog's second report after its slide-out does nothing";
}

TEST_F(QuizTest, AWrongExtraCreditStillPassesAndThreeRightFail) {
    platform::Random::seed(2);
    startQuiz();
    answerSix(5);
    frames(20);
    // Choice 3, "Volcano", is wrong. The quiz still passes, without the extra credit.
    choose(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].passed);
    EXPECT_FALSE(results[0].extra);

    results.clear();
    startQuiz();
    // With three right, the result comes at once as a failure, and no extra-credit question is
    // asked.
    answerSix(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].passed);
    EXPECT_FALSE(results[0].extra);
}

TEST_F(QuizTest, EscapeOnAQuestionGivesUpToTheMapWithTheFailedState) {
    platform::Random::seed(3);
    startQuiz();
    answer(true);
    frames(20);
    pressKey(platform::KeyboardEvent::ESCAPE);
    releaseKey(platform::KeyboardEvent::ESCAPE);
    // Giving up sets state 2 and shows Vysara's retort. The callback is never called, and the map
    // returns.
    frames(20);  // the question slides out, then reports
    EXPECT_EQ(Scene7::state, 2);
    const auto seen = readBoxes(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Giving up so soon?");
    frames(60);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Main::isMap());
}

TEST_F(QuizTest, TheLevelAnswerFollowsTheEventsIdAlone) {
    // 0 and 6 give 0, 7 and 11 give 1, 12 and 13 give 2, and 14 and 40 give 3.
    const std::pair<int, int> cases[] = {{0, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {13, 2}, {14, 3}, {40, 3}};
    for (const auto& [id, answer] : cases) {
        EXPECT_EQ(Quiz::getEnemyLevels(id), answer) << id;
    }
}

TEST_F(QuizTest, TheOddSpeciesNeverLivesInTheAskedLocation) {
    const auto visible = visibleLocations();
    // A quiz built by hand, with no callback, so single questions can be generated and checked.
    auto quiz = std::make_shared<Quiz>(nullptr);
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        platform::Random::seed(seed);
        for (const auto& l : visible) {
            quiz->whereNot(l);
            const auto& q = quiz->current();
            ASSERT_EQ(q.answers.size(), 4u);
            // Icons hold a species as -(id) - 2, so the id is -icon - 2: an icon of -7 means
            // species 5.
            const int odd = -q.icons[static_cast<std::size_t>(q.right)] - 2;
            const auto& list = world::Events::enemies[static_cast<std::size_t>(l->events)];
            EXPECT_EQ(std::count(list.begin(), list.end(), odd), 0) << l->name;
            // Each of the other three answers must appear exactly once in the location's enemy
            // list.
            for (int k = 1; k <= 4; ++k) {
                if (k != q.right) {
                    EXPECT_EQ(std::count(list.begin(), list.end(), -q.icons[static_cast<std::size_t>(k)] - 2), 1);
                }
            }
            // Each generated question is shown, so it is closed before the next one.
            Main::closeAll();
        }
    }
}

TEST_F(QuizTest, AskingWhereASpeciesLivesFallsBackWhenEveryLocationLeftHostsIt) {
    auto quiz = std::make_shared<Quiz>(nullptr);
    const auto visible = visibleLocations();
    ASSERT_FALSE(visible.empty());
    // Only locations with the same enemies are left to be wrong answers.
    const auto asked = visible[0];
    auto twin = std::make_shared<MapLocation>("Twin", "", asked->terrain, asked->events, 0, 0);
    // Both spare locations share the asked location's enemy list, so none can serve as a wrong
    // answer.
    quiz->unused_areas = {twin, twin};
    quiz->whereIs(asked);
    // The text shows the quiz falls back to a "NOT found" question, and the locations taken out
    // are put back.
    EXPECT_EQ(quiz->current().text, "Which follower is NOT found in " + asked->name + "?");
    EXPECT_EQ(quiz->unused_areas.size(), 2u) << "the locations put aside come back";

    // A location without an enemy list cannot be asked about its species at all.
    auto bare = std::make_shared<MapLocation>("Bare", "", 0, 999, 0, 0);
    quiz->whereIs(bare);
    EXPECT_EQ(quiz->current().text, "What enemy levels are in Bare?");
    quiz->whereNot(bare);
    EXPECT_EQ(quiz->current().text, "What enemy levels are in Bare?");
    Main::closeAll();
}

TEST_F(QuizTest, AMapThatShowsTooFewPlacesAsksAboutThemAgainAndKeepsThePassMark) {
    // Six questions and two "where" questions' wrong answers want twelve places; with fewer
    // shown, the places shown are asked about again, and four right of six still pass.
    const auto all = visibleLocations();
    ASSERT_GE(all.size(), 5u);
    struct Case {
        std::size_t shown;
        int right;
        bool passes;
    };
    // Shown places, right answers and the expected pass; every case must still ask all six
    // questions.
    const Case cases[] = {{1, 6, true}, {3, 4, true}, {3, 3, false}, {5, 4, true}, {5, 6, true}};
    std::uint64_t seed = 20;
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Hides every location past the first `shown` of this case.
            all[i]->visible = i < c.shown;
        }
        platform::Random::seed(seed++);
        results.clear();
        auto quiz = startQuiz();
        answerSix(c.right);
        EXPECT_EQ(quiz->ct, Quiz::QUESTIONS) << c.shown;
        EXPECT_EQ(quiz->correct, c.right) << c.shown << " shown: every question was asked";
        if (c.passes) {
            EXPECT_TRUE(results.empty()) << c.shown << " shown, " << c.right << " right";
            frames(20);
            ASSERT_FALSE(labels().empty());
            EXPECT_EQ(labels()[0], "ExtraCredit:Wheredoes") << c.shown << " shown, " << c.right << " right";
            // Passing cases report only after the extra-credit answer, which is chosen here as
            // HYDRA_ANSWER.
            choose(Quiz::HYDRA_ANSWER);
        }
        ASSERT_EQ(results.size(), 1u) << c.shown << " shown, " << c.right << " right";
        EXPECT_EQ(results[0].passed, c.passes) << c.shown << " shown, " << c.right << " right";
        frames(40);
        Main::closeAll();
    }
}

// With nothing visible, all six questions are skipped and the extra-credit question still comes. A
// wrong extra answer then passes, without extra credit.
TEST_F(QuizTest, AMapThatShowsNoPlaceAsksNothingAndFailsNobody) {
    for (auto& p : map::MapPoint::list) {
        p->visible = false;
    }
    platform::Random::seed(4);
    auto quiz = startQuiz();
    EXPECT_EQ(quiz->skipped, Quiz::QUESTIONS);
    EXPECT_TRUE(results.empty()) << "no question asked, so none can be failed";
    frames(20);
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels()[0], "ExtraCredit:Wheredoes");
    choose(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].passed);
    EXPECT_FALSE(results[0].extra);
}

TEST_F(QuizTest, GoldenQuestion) {
    platform::Random::seed(9);
    // Vysara's gate behind the quiz.
    auto backdrop = std::make_shared<platform::Sprite>();
    // Draws the title backdrop into a sprite so the golden image shows the question over it.
    MainMenu::drawBackground(backdrop->graphics(), {0, 0, 2});
    Main::instance->setView(backdrop, false);
    startQuiz();
    frames(30);  // slid in and read: the answers show in full
    EXPECT_TRUE(matchesGolden(wholeScreen(), "tests/cutscenes/golden/quiz_question.png"));
}

// --- The quiz trial -------------------------------------------------------------------------

TEST_F(QuizTest, FromThePointThroughAPassWithExtraCreditAndTheFightToVysarasDefeat) {
    // Progress flag 3 at 0 opens the trial: seven boxes, acceptance, a pass with the hydra answer,
    // then state 3 and item 17.
    platform::Random::seed(12);
    map::MapPoint::setProgressFlag(3, 0);
    map::MapConfrontation::ansitan();
    frames(60);
    ASSERT_TRUE(view<Scene7>());
    EXPECT_EQ(readBoxes().size(), 7u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"AcceptTrial", "Leave"}));
    choose(0);
    EXPECT_EQ(readBoxes(2).size(), 2u);
    answerSix(4);
    frames(20);
    choose(Quiz::HYDRA_ANSWER);
    EXPECT_EQ(Scene7::state, 3);
    readBoxes(1);  // thanks for the tip
    frames(20);
    ASSERT_GT(Main::item_list.size(), 17u);
    EXPECT_EQ(Main::item_list[17], 1);
    readBoxes(2);  // the pop-up, then line 13
    EXPECT_EQ(labels(), (std::vector<std::string>{"Fight", "Leave"}));
    // Fight starts the boss battle at once; winning it sets state 7 and returns to the map.
    choose(0);
    frames(2);
    ASSERT_TRUE(fight) << "Fight starts the boss battle without a reply";
    winFight();
    readBoxes();
    frames(60);
    EXPECT_EQ(Scene7::state, 7);
    EXPECT_TRUE(Main::isMap());
}

TEST_F(QuizTest, APassedTrialIsNeverOfferedAgainAndLeaveKeepsTheState) {
    // With flag 3 at 3 the passed trial is not offered again: one box, then Fight or Leave. Leave
    // keeps state 3.
    map::MapPoint::setProgressFlag(3, 3);
    map::MapConfrontation::ansitan();
    frames(60);
    EXPECT_EQ(readBoxes().size(), 1u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Fight", "Leave"}));
    choose(1);
    frames(60);
    EXPECT_FALSE(fight);
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(Scene7::state, 3);
}

// --- The trials' words ----------------------------------------------------------------------

TEST(TrialWords, EveryLinePagesCleanlyAndNamesOnlyKnownPlaceholders) {
    // Checks every line of both scenes' dialogue with the shared line checker.
    std::vector<std::string> lines(Scene6::dialog.begin(), Scene6::dialog.end());
    lines.insert(lines.end(), Scene7::dialog.begin(), Scene7::dialog.end());
    expectShippedLines(lines);
    // A failed duel's prefix must still fit Ell's line 13 in two boxes.
    EXPECT_LE(cutscenes::Scene1::pages(Scene6::failedText(-10)).size(), 2u);
}

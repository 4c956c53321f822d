/*
 * Tests the element duel behind the elves' trial. Its checks cover the offer of eight elements
 * drawn for each species, the step `_logI` gives a type multiplier, the draw of six species, turns
 * played by dragging or flicking an element onto the enemy figure, giving up from the Escape menu,
 * the Scene6 story around the duel, and the shipped tables it reads. The `Duel` fixture builds a
 * `MagicBattle` whose report callback appends to `reports`, so every test reads the duel's outcome
 * from that vector. The helpers must run after `startDuel`, because they drive frames and drags
 * through the shared host against that duel's buttons and figure.
 */
#include "cutscenes/TrialFixture.h"

#include "cutscenes/DuelMoves.h"

#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/_MagicBattle/SpellTypes.h"
#include "cutscenes/_MagicBattle/TypeButton.h"
#include "model/EType.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "cutscenes/Scene7.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "support/BuiltTables.h"
#include "support/Flick.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "world/content/Events.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace ysmar;
using namespace ysmar::test;
using cutscenes::MagicBattle;
using cutscenes::Scene6;
using cutscenes::_MagicBattle::SpellTypes;
using cutscenes::_MagicBattle::TypeButton;

namespace {

// Builds a bare species with the given pair of types; the cases pass -1 as the second type for a
// one-type species.
std::shared_ptr<FollowerType> speciesOf(int t0, int t1) {
    auto s = std::make_shared<FollowerType>();
    s->name = "Test";
    s->types = {t0, t1};
    return s;
}

// Holds the three arguments of one call to the duel's report callback: score, maximum and whether
// the player gave up.
struct Report {
    int score;
    int max;
    bool gaveUp;
};

class Duel : public TrialTest {
protected:
    void SetUp() override {
        TrialTest::SetUp();
        // The test species are rare; the duel draws only common ones.
        for (const auto& species : FollowerType::list) {
            species->rareness = 3;
        }
    }

    std::shared_ptr<MagicBattle> startDuel() {
        // The callback is the only path into `reports`, and each call appends one entry, so tests
        // count reports by the vector's size.
        auto duel = MagicBattle::create(
            4, [this](int s, int m, bool g) { reports.push_back({s, m, g}); });
        duel->start();
        frames(60);  // the mosaic, then the first figure slides in
        return duel;
    }

    void dragTo(const MagicBattle& duel, int element, platform::Point to) {
        // Each step of the drag advances real frames, so the duel sees the press, the moves and
        // the release as it would in play.
        dragElement(*host, [this](int n) { frames(n); }, duel, element, to);
    }
    void drop(const MagicBattle& duel, int element) {
        // Aims at the origin of the enemy's first child; a drop 60 units below that point misses,
        // as the turn test shows.
        dragTo(duel, element, duel.enemy->getChildAt(0)->localToGlobal({0, 0}));
    }

    // These wrappers are static so that `playAll` can take them as plain function pointers, such
    // as `&Duel::bestOffered`.
    static int stepOf(const MagicBattle& duel, int element) { return duelStep(duel, element); }
    static int bestOffered(const MagicBattle& duel) { return test::bestOffered(duel); }
    static int worstOffered(const MagicBattle& duel) { return test::worstOffered(duel); }

    // Frames until the next species' buttons are up or the duel has reported.
    void waitForTurn(const MagicBattle& duel) {
        // The 800-frame cap keeps a stalled duel from hanging the test; the loop ends early once
        // buttons are up or a report has come. The 12 frames after it run in every case.
        for (int i = 0; i < 800 && duel.spells->numChildren() == 0 && reports.empty(); ++i) {
            frames(1);
        }
        frames(12);
    }

    // Plays every turn with the element `pick` chooses; returns the steps scored.
    std::vector<int> playAll(const MagicBattle& duel, int (*pick)(const MagicBattle&)) {
        std::vector<int> steps;
        // Ends on a report or when no buttons remain. The step is read before the drop because a
        // cast removes the buttons, which `stepOf` needs.
        while (reports.empty() && duel.spells->numChildren() > 0) {
            const int e = pick(duel);
            steps.push_back(stepOf(duel, e));
            drop(duel, e);
            waitForTurn(duel);
        }
        return steps;
    }

    std::vector<Report> reports;
};

}  // namespace

// Each case fixes every random draw and expects the exact sorted offer, the best step on offer and
// the element Ell casts.
TEST(DuelOffer, FollowsItsHighestAndLowestStepPicksForFixedDraws) {
    // Worked by hand from the element chart; a draw of 0.9 never switches a tie, one of 0.1
    // always does.
    struct Case {
        const char* what;
        int t0, t1;
        double draw;
        std::vector<int> offer;
        int best, ell;
    };
    const Case cases[] = {
        {"Fire: Water is the one element above 0; ties keep the first", 1, -1, 0.9, {0, 2, 9, 10, 11, 12, 13, 14}, 1, 2},
        {"Fire: ties always taken, so the later ones win", 1, -1, 0.1, {2, 8, 9, 10, 11, 12, 13, 14}, 1, 2},
        {"Plant/Ice: Fire steps 2, pick 1 takes the best of the rest below 2", 12, 13, 0.9, {0, 1, 2, 3, 5, 6, 9, 15}, 2, 1},
        {"Shard: nothing steps above 0, so Ell casts Normal for nothing", 16, -1, 0.9, {0, 1, 4, 7, 8, 10, 14, 15}, 0, 0},
    };
    for (const auto& c : cases) {
        // Every draw inside this scope returns the case's value, so `chooseOffer` makes the same
        // choices on every run.
        platform::Random::ScopedSource source([d = c.draw] { return d; });
        const auto o = SpellTypes::chooseOffer(*speciesOf(c.t0, c.t1));
        EXPECT_EQ(o.elements, c.offer) << c.what;
        EXPECT_EQ(o.best, c.best) << c.what;
        EXPECT_EQ(o.ellType, c.ell) << c.what;
    }
}

// Runs over every first type and every second type, -1 included. Each offer must hold eight
// sorted, distinct elements, with no CRYSTAL, and `best` must equal the highest step over the
// whole POOL.
TEST(DuelOffer, EveryOfferHoldsEightDistinctElementsInOrderAndTheBestOfThePool) {
    platform::Random::seed(11);
    for (int t0 = 0; t0 < EType::N_TYPE; ++t0) {
        for (int t1 = -1; t1 < EType::N_TYPE; ++t1) {
            auto s = speciesOf(t0, t1);
            const auto o = SpellTypes::chooseOffer(*s);
            ASSERT_EQ(o.elements.size(), 8u);
            EXPECT_TRUE(std::is_sorted(o.elements.begin(), o.elements.end()));
            EXPECT_EQ(std::set<int>(o.elements.begin(), o.elements.end()).size(), 8u);
            EXPECT_EQ(std::count(o.elements.begin(), o.elements.end(), EType::CRYSTAL), 0);
            // Starting at 0 means a pool whose steps are all negative expects `best` 0, as in the
            // Shard case.
            int poolBest = 0;
            for (int e = 0; e < SpellTypes::POOL; ++e) {
                poolBest = std::max(poolBest, MagicBattle::_logI(EType::getMod(e, *s)));
            }
            EXPECT_EQ(o.best, poolBest) << t0 << "/" << t1;
            // Ell's element is checked only when something scores. It must reach `best` and appear
            // exactly once among the eight.
            if (o.best > 0) {
                EXPECT_EQ(MagicBattle::_logI(EType::getMod(o.ellType, *s)), o.best);
                EXPECT_EQ(std::count(o.elements.begin(), o.elements.end(), o.ellType), 1);
            }
        }
    }
}

TEST(DuelOffer, ScoreStepsOfMultipliers) {
    // The expected bands are: 0.25 and 0.49 give -2, 0.5 and 0.75 give -1, 1 gives 0, 1.5 and 2
    // give 1, and 2.01 and 4 give 2. So 2 itself still steps 1, and 0.5 already steps -1.
    const std::pair<double, int> steps[] = {{0.25, -2}, {0.49, -2}, {0.5, -1}, {0.75, -1}, {1, 0},
                                            {1.5, 1},   {2, 1},     {2.01, 2}, {4, 2}};
    for (const auto& [m, step] : steps) {
        EXPECT_EQ(MagicBattle::_logI(m), step) << m;
    }
}

TEST_F(Duel, SixSpeciesOfDistinctTypePairsAndAShorterDuelWhenTheCandidatesRunOut) {
    platform::Random::seed(5);
    // Seeded draw: it expects six ids, each below CANDIDATES and at most MAX_RARENESS, and six
    // distinct type pairs, so no two share a pair.
    const auto ids = MagicBattle::chooseFollowers();
    ASSERT_EQ(ids.size(), 6u);
    std::set<std::pair<int, int>> pairs;
    for (int id : ids) {
        ASSERT_LT(id, MagicBattle::CANDIDATES);
        const auto& s = *FollowerType::list[static_cast<std::size_t>(id)];
        EXPECT_LE(s.rareness, MagicBattle::MAX_RARENESS);
        pairs.insert({s.types[0], s.types[1]});
    }
    EXPECT_EQ(pairs.size(), 6u);

    // Two pairs among all candidates: the draw ends with two species instead of looping.
    for (std::size_t i = 0; i < FollowerType::list.size(); ++i) {
        // Alternates single-type Fire and Water over every species, which leaves exactly two
        // distinct pairs for the draw to find.
        FollowerType::list[i]->types = {i % 2 == 0 ? EType::FIRE : EType::WATER, -1};
    }
    EXPECT_EQ(MagicBattle::chooseFollowers().size(), 2u);
}

TEST_F(Duel, ATurnScoresTheDropAndEllTheBestOnOfferThenTheNextSpeciesComes) {
    platform::Random::seed(3);
    auto duel = startDuel();
    ASSERT_EQ(duel->followers.size(), 6u);
    EXPECT_EQ(duel->enemy->getChildAt(0)->x(), 160) << "the figure has slid in";
    // Kept so the test can check that Ell's total never falls after the turn.
    const int ellBefore = duel->maxScore;
    const int worst = worstOffered(*duel);
    const int expected = stepOf(*duel, worst);

    // A drop beside the figure does nothing.
    dragTo(*duel, worst, duel->enemy->getChildAt(0)->localToGlobal({0, 60}));
    EXPECT_EQ(duel->ct, 0);
    EXPECT_EQ(duel->spells->numChildren(), 8);

    // On the figure the cast counts at once: `ct` becomes 1, and the score equals the step of the
    // element dropped.
    drop(*duel, worst);
    EXPECT_EQ(duel->ct, 1);
    EXPECT_EQ(duel->score, expected);
    EXPECT_EQ(duel->spells->numChildren(), 0) << "the buttons go with the cast";
    waitForTurn(*duel);
    EXPECT_EQ(duel->spells->numChildren(), 8);
    // The next turn belongs to the second drawn species.
    EXPECT_EQ(duel->type->id, duel->followers[1]);
    EXPECT_GE(duel->maxScore, ellBefore);
    EXPECT_TRUE(reports.empty());
}

// An element flicked onto the figure is cast, as after a slow drag: the release on the
// figure's edge towards the buttons, a last move short of it off the figure.
TEST_F(Duel, AnElementFlickedOntoTheFigureIsCast) {
    platform::Random::seed(3);
    // Repeats the cast for each flick style the support code lists; `prepareFlick` sets the host
    // up for that style.
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        auto duel = startDuel();
        const int element = worstOffered(*duel);
        const auto inner = Main::instance->inner;
        const auto from = inner->globalToLocal(duelButton(*duel, element)->localToGlobal({16, 16}));
        const auto centre = inner->globalToLocal(duel->enemy->getChildAt(0)->localToGlobal({0, 0}));
        // Ends 12 units from the figure's centre along the line back to the button. For a button
        // 100 to the right (dx 100, dy 0) the release lands at centre.x + 12.
        const double dx = from.x - centre.x;
        const double dy = from.y - centre.y;
        const double length = std::hypot(dx, dy);
        test::flick(*host, f, from, {centre.x + 12 * dx / length, centre.y + 12 * dy / length}, 14);
        EXPECT_EQ(duel->ct, 1);
        EXPECT_EQ(duel->score, stepOf(*duel, element));
        EXPECT_EQ(duel->enemy->getChildAt(0)->scaleY(), 1) << "the highlight is cleared";
        // An empty view replaces the duel between iterations, so each flick starts against a fresh
        // duel.
        Main::instance->setView(std::make_shared<platform::Sprite>(), false);
        frames(2);
    }
}

// Plays every turn with the best element. It expects six turns and a single report whose score is
// the sum of the steps and whose max is the duel's `maxScore`.
TEST_F(Duel, PlayedToTheEndWithTheBestElementsItReportsEllsScoreOnce) {
    platform::Random::seed(8);
    auto duel = startDuel();
    const auto steps = playAll(*duel, &Duel::bestOffered);
    ASSERT_EQ(steps.size(), 6u);
    ASSERT_EQ(reports.size(), 1u);
    int sum = 0;
    for (int s : steps) {
        sum += s;
    }
    EXPECT_EQ(reports[0].score, sum);
    EXPECT_EQ(reports[0].max, duel->maxScore);
    EXPECT_FALSE(reports[0].gaveUp);
    // Another 300 frames must not bring a second report.
    frames(300);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Duel, GivingUpWhileATextIsInFlightReportsOnceAndCarriesNothingOn) {
    platform::Random::seed(4);
    auto duel = startDuel();
    // The damage text of this cast is still moving when the player opens the menu.
    drop(*duel, bestOffered(*duel));
    frames(10);  // the damage text is on its way

    pressKey(platform::KeyboardEvent::ESCAPE);
    releaseKey(platform::KeyboardEvent::ESCAPE);
    frames(2);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Options", "GiveUp"}));
    // Choice 1 is "GiveUp". The report comes at once with score 0 and max 0, even though this turn
    // had scored.
    choose(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].gaveUp);
    EXPECT_EQ(reports[0].score, 0);
    EXPECT_EQ(reports[0].max, 0);

    ASSERT_GT(duel->maxScore, 0) << "a turn in which Ell would score";
    const int figures = duel->enemy->numChildren();
    // After 600 frames: no further report, no second turn, no new figure, no buttons, and Ell's
    // score text still reads 0.
    frames(600);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(duel->ct, 1);
    EXPECT_LE(duel->enemy->numChildren(), figures) << "no next species";
    EXPECT_EQ(duel->spells->numChildren(), 0);
    EXPECT_EQ(glyphsOf(*duel->ell_score), "0") << "Ell casts nothing";
}

TEST_F(Duel, GoldenTurn) {
    platform::Random::seed(2);
    auto duel = startDuel();
    drop(*duel, bestOffered(*duel));
    frames(45);
    // Compares the whole screen 45 frames after the best drop against the stored image.
    EXPECT_TRUE(matchesGolden(wholeScreen(), "tests/cutscenes/golden/duel_turn.png"));
}

// --- The elves' trial -----------------------------------------------------------------------

TEST(ElvesTrialText, AFailedScoreIsToldWithItsPrefixAndPlural) {
    const std::pair<int, std::string> cases[] = {
        {0, "0 points? "}, {1, "Only 1 point? "}, {2, "Only 2 points? "}, {-3, "-3 points? "}};
    for (const auto& [score, start] : cases) {
        EXPECT_EQ(Scene6::failedText(score), start + Scene6::dialog[13]) << score;
    }
}

class ElvesTrial : public Duel {
protected:
    void SetUp() override {
        Duel::SetUp();
        // Runs after the duel fixture's setup, so every elves' trial test starts from progress
        // flag 2 at 0.
        map::MapPoint::setProgressFlag(2, 0);
    }
};

// The whole trial: five boxes, then the choice to accept. Ell's terms are followed by the rules
// box over the duel, aligned 0. A perfect duel leads to state 3, a gift, the boss fight and state
// 7.
TEST_F(ElvesTrial, FromThePointThroughAPerfectDuelAndTheFightToEllsDefeat) {
    platform::Random::seed(21);
    map::MapConfrontation::keirwood();
    frames(60);
    ASSERT_TRUE(view<Scene6>());
    EXPECT_EQ(readBoxes().size(), 5u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"AcceptTrial", "Leave"}));
    choose(0);
    EXPECT_EQ(readBoxes(2).size(), 2u);  // the player accepts, Ell states the terms

    auto duel = view<MagicBattle>();
    ASSERT_TRUE(duel);
    auto rules = topBox();
    ASSERT_TRUE(rules) << "the rules are shown over the duel";
    EXPECT_EQ(rules->align(), 0);
    frames(30);
    // Still at 360, not the 160 it slides to, while the rules box is open.
    EXPECT_EQ(duel->enemy->getChildAt(0)->x(), 360) << "the duel waits while the rules are open";
    readBoxes(1);

    frames(12);
    // The best element each turn scores Ell's points: a perfect duel.
    playAll(*duel, &Duel::bestOffered);
    frames(40);
    ASSERT_TRUE(view<Scene6>()) << "back in the wood";
    EXPECT_EQ(Scene6::state, 3);
    auto thanks = readBoxes(1);
    ASSERT_EQ(thanks.size(), 1u);
    frames(20);
    // The size guard turns a short item list into a failed comparison instead of an out-of-range
    // read.
    EXPECT_EQ(Main::item_list.size() > 15 ? Main::item_list[15] : 0, 1) << "the apology gift";
    readBoxes(1);  // the gift's pop-up
    EXPECT_EQ(labels(), (std::vector<std::string>{"Fight", "Leave"}));
    choose(0);
    readBoxes(1);
    frames(20);
    ASSERT_TRUE(fight) << "Ell's boss fight";
    winFight();
    readBoxes();  // the battle's reports, then Ell yields
    frames(60);
    EXPECT_EQ(Scene6::state, 7);
    EXPECT_FALSE(view<Scene6>()) << "back on the map";
}

// Giving up sets state 2 and shows one scornful box before the map. The next visit offers a repeat
// after a single box.
TEST_F(ElvesTrial, GivingUpSetsTheFailedStateAndTheNextVisitOffersARepeat) {
    platform::Random::seed(6);
    map::MapConfrontation::keirwood();
    frames(60);
    readBoxes();
    choose(0);
    readBoxes(2);
    frames(40);    // the mosaic into the duel
    readBoxes(1);  // the rules
    ASSERT_TRUE(view<MagicBattle>());
    pressKey(platform::KeyboardEvent::ESCAPE);
    releaseKey(platform::KeyboardEvent::ESCAPE);
    choose(1);
    EXPECT_EQ(Scene6::state, 2);
    auto scorn = readBoxes(1);
    ASSERT_EQ(scorn.size(), 1u);
    frames(40);
    EXPECT_FALSE(view<MagicBattle>());
    EXPECT_FALSE(view<Scene6>()) << "back on the map";

    map::MapConfrontation::keirwood();
    frames(60);
    EXPECT_EQ(readBoxes().size(), 1u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"RepeatTrial", "Leave"}));
    // Escape on the choice is "Leave": the state stays.
    pressKey(platform::KeyboardEvent::ESCAPE);
    releaseKey(platform::KeyboardEvent::ESCAPE);
    readBoxes(1);
    frames(40);
    EXPECT_EQ(Scene6::state, 2);
    EXPECT_FALSE(view<Scene6>());
}

// Leaving at once sets state 1. The next visit shows one box and offers the trial again.
TEST_F(ElvesTrial, LeavingAtTheFirstMeetingDeclinesTheTrial) {
    map::MapConfrontation::keirwood();
    frames(60);
    readBoxes();
    choose(1);
    readBoxes(1);
    frames(40);
    EXPECT_EQ(Scene6::state, 1);
    map::MapConfrontation::keirwood();
    frames(60);
    EXPECT_EQ(readBoxes().size(), 1u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"AcceptTrial", "Leave"}));
}

// --- The shipped data -----------------------------------------------------------------------

TEST(TrialData, TheShippedTablesHoldADuelsSpeciesTheQuizsSpeciesAndTheGifts) {
    // Skips when the built content is absent, since every check below reads the shipped tables.
    if (!test::loadBuiltTables(test::contentDir() / "data")) {
        GTEST_SKIP() << "content not built (make content)";
    }
    std::set<int> keys;
    for (int i = 0; i < MagicBattle::CANDIDATES && i < static_cast<int>(FollowerType::list.size()); ++i) {
        const auto& s = *FollowerType::list[static_cast<std::size_t>(i)];
        if (s.rareness <= MagicBattle::MAX_RARENESS) {
            // Adding 1 maps a missing second type (-1) to 0. For example, Fire alone (1, -1) keys
            // to 1, and (12, 13) keys to 12 + 14 × 17 = 250.
            keys.insert(s.types[0] + (s.types[1] + 1) * 17);
        }
    }
    EXPECT_GE(keys.size(), static_cast<std::size_t>(MagicBattle::TURNS)) << "a duel needs six type pairs";
    // Every species id in every enemy list must be a valid species.
    for (const auto& list : world::Events::enemies) {
        for (int id : list) {
            EXPECT_TRUE(FollowerType::valid(id)) << "species " << id << " of an enemy list";
        }
    }
    platform::ByteArray items(platform::Files::readFile(test::contentDir() / "data" / "items"));
    Item::init(items);
    // Both trials' gift indices must lie inside the loaded item list.
    EXPECT_LT(Scene6::GIFT, static_cast<int>(Item::list.size()));
    EXPECT_LT(cutscenes::Scene7::GIFT, static_cast<int>(Item::list.size()));
    // Clears the static tables so that later tests in the same process do not see the shipped
    // data.
    Item::list.clear();
    FollowerType::list.clear();
    skill::Skill::list.clear();
    skill::Spell::list.clear();
    Equipment::list.clear();
}

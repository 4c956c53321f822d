/*
 * Tests the story-progress word kept by MapPoint. Its low four bits hold the stage, 0 to 15, and
 * above them sit eight fields with widths 3, 3, 3, 3, 4, 1, 1 and 1. addProgress runs each stage
 * step in turn, hiding and showing that step's points, and never lowers the stage. setProgressFlag
 * writes one field, copies fields 0 to 4 into the Scene3, Scene4, Scene6, Scene7 and Scene13
 * states, and shows or hides that field's points. setProgress replays a saved word; titles,
 * objectives and story item effects follow from the stage.
 */
#include "map/OverworldFixture.h"

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapConfrontation.h"
#include "model/ItemFunc.h"

#include <string>

using namespace ysmar;
using namespace ysmar::test;
using map::MapPoint;

namespace {

class StoryProgressTest : public OverworldTest {
protected:
    // Every point hidden except `on`.
    static void showOnly(const std::set<int>& on) {
        // A point's number is its index in MapPoint::list, and it is made visible only when that
        // number is in `on`.
        for (std::size_t i = 0; i < MapPoint::list.size(); ++i) {
            MapPoint::list[i]->visible = on.count(static_cast<int>(i)) > 0;
        }
    }
    static std::set<int> allPoints() {
        std::set<int> all;
        // The step and field tables refer to points 0 to 61, so this set covers every point the
        // story touches.
        for (int i = 0; i < 62; ++i) {
            all.insert(i);
        }
        return all;
    }
    static std::set<int> without(std::set<int> from, const std::set<int>& drop) {
        for (int i : drop) {
            from.erase(i);
        }
        return from;
    }
    // The order matters: entry s is the scene state that field s writes, as the setter test
    // checks.
    static std::array<int*, 5> sceneStates() {
        return {&cutscenes::Scene3::state, &cutscenes::Scene4::state, &cutscenes::Scene6::state,
                &cutscenes::Scene7::state, &cutscenes::Scene13::state};
    }
};

// What one stage step or one field value hides (`hides`) and shows (`shows`).
struct Change {
    std::set<int> hides;
    std::set<int> shows;
};

}  // namespace

TEST_F(StoryProgressTest, EachStageStepHidesAndShowsItsPoints) {
    // steps[k] is the change from stage k to k + 1. For example, step 3 hides point 22 and shows
    // 23 to 25 and 28 to 30, and step 14 changes nothing.
    const Change steps[] = {
        {{10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16, 17}},
        {{}, {19, 20, 21}},
        {{}, {22}},
        {{22}, {23, 24, 25, 28, 29, 30}},
        {{}, {33}},
        {{33}, {34, 35, 36, 37, 38}},
        {{}, {39, 40, 41}},
        {{}, {42, 43}},
        {{}, {46}},
        {{46}, {47, 48, 49, 50, 52}},
        {{}, {60}},
        {{60}, {53, 54, 55, 56}},
        {{}, {57}},
        {{57}, {58, 59, 61}},
        {{}, {}},
    };
    for (int k = 0; k < 15; ++k) {
        const Change& step = steps[k];
        // From a map showing only what the step hides: afterwards exactly what it shows.
        showOnly(step.hides);
        MapPoint::progress = k;
        MapPoint::addProgress(k + 1);
        EXPECT_EQ(visiblePoints(), step.shows) << "step " << k;
        EXPECT_EQ(MapPoint::getProgress(), k + 1);
        // From a map showing everything: only the hidden ones go.
        showOnly(allPoints());
        MapPoint::progress = k;
        MapPoint::addProgress(k + 1);
        EXPECT_EQ(visiblePoints(), without(allPoints(), step.hides)) << "step " << k;
    }
}

TEST_F(StoryProgressTest, AdvancingRunsEveryStepInOrderAndNeverGoesBack) {
    // After resetAll(2), step 0 leaves point 0 visible along with the points that step 0 shows.
    MapPoint::resetAll(2);
    MapPoint::addProgress(1);
    EXPECT_EQ(visiblePoints(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16, 17}));
    EXPECT_EQ(MapPoint::getProgress(), 1);

    // From stage 2 to 5: the road confrontation is shown by one step and hidden by the next.
    MapPoint::addProgress(2);
    // Going from stage 2 to 5 runs steps 2, 3 and 4 in order. Point 22 is shown by step 2 and
    // hidden by step 3, point 30 comes from step 3 and point 33 from step 4.
    MapPoint::addProgress(5);
    auto shown = visiblePoints();
    EXPECT_EQ(shown.count(22), 0u);
    EXPECT_EQ(shown.count(33), 1u);
    EXPECT_EQ(shown.count(30), 1u);
    EXPECT_EQ(MapPoint::getPart(), 5);

    // Not back, not again: the same stage, a lower one, and a hidden point stays hidden.
    MapPoint::list[19]->visible = false;
    // None of these stages is above 5, so no step runs again. That is why point 19, hidden by
    // hand, stays hidden.
    for (int stage : {5, 3, 0, -4}) {
        MapPoint::addProgress(stage);
        EXPECT_EQ(MapPoint::getProgress(), 5) << stage;
    }
    EXPECT_FALSE(MapPoint::list[19]->visible);

    // The stage only changes, never the scene fields.
    MapPoint::setProgressFlag(0, 3);
    MapPoint::addProgress(13);
    MapPoint::addProgress(15);
    EXPECT_EQ(MapPoint::getProgress(), 15 | (3 << 4));
    EXPECT_TRUE(MapPoint::list[58]->visible);
    EXPECT_FALSE(MapPoint::list[57]->visible);
}

TEST_F(StoryProgressTest, StagesBeyondTheLastStopAtTheLastInsteadOfSpillingIntoTheScenes) {
    MapPoint::resetAll(2);
    // Stage 20 would need a fifth bit, which belongs to field 0 (Scene3). It is capped at 15
    // instead, and Scene3's state stays 0.
    MapPoint::addProgress(20);
    EXPECT_EQ(MapPoint::getProgress(), 15);
    EXPECT_EQ(cutscenes::Scene3::state, 0);
}

TEST_F(StoryProgressTest, FieldsSitAboveTheStageAtTheirWidths) {
    // Each shift is the previous one plus the previous width: 4, 7, 10, 13, 16, 20, 21, 22. The
    // top field ends at bit 22, which gives the 23-bit mask 0x7FFFFF.
    const int shift[] = {4, 7, 10, 13, 16, 20, 21, 22};
    ASSERT_EQ(MapPoint::flag_size, (std::array<int, 8>{3, 3, 3, 3, 4, 1, 1, 1}));
    for (int i = 0; i < 8; ++i) {
        const int full = (1 << MapPoint::flag_size[static_cast<std::size_t>(i)]) - 1;
        MapPoint::resetAll(2);
        MapPoint::setProgressFlag(i, full);
        EXPECT_EQ(MapPoint::getProgress(), full << shift[i]) << "field " << i;
        // A value too wide for its field is kept to the field; its neighbours keep theirs.
        MapPoint::progress = 0x7FFFFF & ~(full << shift[i]);
        MapPoint::setProgressFlag(i, (full + 1) | 1);
        EXPECT_EQ(MapPoint::getProgress(), (0x7FFFFF & ~(full << shift[i])) | (1 << shift[i])) << "field " << i;
        // Setting a field leaves the stage as it was.
        MapPoint::progress = 6;
        MapPoint::setProgressFlag(i, 0);
        EXPECT_EQ(MapPoint::getProgress(), 6);
    }
}

TEST_F(StoryProgressTest, EachFieldSetterKeepsItsSceneStateAndShowsAndHidesItsPoints) {
    // For each field and value: the points hidden and shown. For example, field 0 = 7 hides 13 and
    // shows 14, field 0 = 6 only hides 13, and field 0 = 5 does nothing.
    const struct {
        int field;
        int value;
        Change change;
    } cases[] = {
        {0, 7, {{13}, {14}}},  {0, 6, {{13}, {}}},     {0, 5, {{}, {}}},   {1, 7, {{17}, {18}}},
        {1, 6, {{17}, {}}},    {2, 7, {{25}, {26, 27}}}, {2, 6, {{}, {}}}, {3, 7, {{30}, {31, 32}}},
        {3, 2, {{}, {}}},      {4, 15, {{41}, {}}},    {4, 7, {{}, {}}},   {5, 1, {{}, {44}}},
        {6, 1, {{}, {45}}},    {7, 1, {{}, {51}}},     {7, 0, {{}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.field) + " = " + std::to_string(c.value));
        // Every scene state starts at -1, so the one scene state the setter wrote can be told
        // apart from the rest.
        for (int* state : sceneStates()) {
            *state = -1;
        }
        showOnly(c.change.hides);
        MapPoint::progress = 0;
        MapPoint::setProgressFlag(c.field, c.value);
        EXPECT_EQ(visiblePoints(), c.change.shows);
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(*sceneStates()[static_cast<std::size_t>(s)], s == c.field ? c.value : -1) << "scene " << s;
        }
        // Run again over a map with everything visible, the same value may only take away its
        // hidden points.
        showOnly(allPoints());
        MapPoint::setProgressFlag(c.field, c.value);
        EXPECT_EQ(visiblePoints(), without(allPoints(), c.change.hides));
    }
}

TEST_F(StoryProgressTest, ALowerValueNeverUndoesWhatAFieldShowed) {
    MapPoint::resetAll(2);
    // Lowering field 0 from 7 to 2 rewrites both the bits (0x20) and Scene3's state. Point 14,
    // shown by value 7, stays visible, and 13 stays hidden.
    MapPoint::setProgressFlag(0, 7);
    EXPECT_EQ(MapPoint::getProgress(), 0x70);
    MapPoint::setProgressFlag(0, 2);
    EXPECT_EQ(MapPoint::getProgress(), 0x20);
    EXPECT_EQ(cutscenes::Scene3::state, 2);
    EXPECT_TRUE(MapPoint::list[14]->visible);
    EXPECT_FALSE(MapPoint::list[13]->visible);
}

TEST_F(StoryProgressTest, ASavedValueIsReplayedFromTheStartPoints) {
    // Stage 5 with field 0 = 7 and field 4 = 15 (bits 16 to 19), which is 0xF0075.
    const int value = 5 | (7 << 4) | (15 << 16);
    for (int* state : sceneStates()) {
        *state = 3;
    }
    MapPoint::resetAll(2);
    // The bits above the last field are not the story's.
    MapPoint::setProgress(value | (1 << 25));
    EXPECT_EQ(MapPoint::getProgress(), value);
    // The result is the points from steps 0 to 4, with point 13 swapped for 14 by field 0 = 7.
    // Field 4 = 15 hides point 41, which was never shown.
    EXPECT_EQ(visiblePoints(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 19, 20, 21, 23,
                                              24, 25, 28, 29, 30, 33}));
    EXPECT_EQ(cutscenes::Scene3::state, 7);
    EXPECT_EQ(cutscenes::Scene13::state, 15);
    // Fields that are zero in the saved value still write 0 over the 3 set above.
    EXPECT_EQ(cutscenes::Scene4::state, 0);
    EXPECT_EQ(cutscenes::Scene6::state, 0);
    EXPECT_EQ(cutscenes::Scene7::state, 0);

    // Over a later stage the stage stays; the fields are replaced.
    MapPoint::progress = 9;
    // The saved stage 3 is below the current 9, so the stage stays at 9. The fields come from the
    // saved value: bit 21 is field 6, which shows point 45.
    MapPoint::setProgress(3 | (1 << 21));
    EXPECT_EQ(MapPoint::getProgress(), 9 | (1 << 21));
    EXPECT_TRUE(MapPoint::list[45]->visible);
}

TEST_F(StoryProgressTest, TitlesAndObjectivesFollowTheStage) {
    const struct {
        int stage;
        const char* title;
    } titles[] = {{0, "Lower Ysmar"},         {2, "Lower Ysmar"},         {3, "Distinguished Ysmar"},
                  {10, "Distinguished Ysmar"}, {11, "Upper Ysmar"},         {13, "Upper Ysmar"},
                  {14, "Overgod of Aberos"},   {15, "Overgod of Aberos"}};
    for (const auto& t : titles) {
        // Field 0 is set so that the check shows the title depends on the stage alone; it changes
        // at stages 3, 11 and 14.
        MapPoint::progress = t.stage | (7 << 4);
        EXPECT_EQ(MapPoint::getTitle(), t.title) << t.stage;
    }

    // The objective names the god by the player's gender: ysmar_names[1] for a female player and
    // "Ryga" once gender is set to 0.
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, ANGEL);
    ASSERT_EQ(Main::player->gender, 1);
    EXPECT_EQ(MapPoint::getCurrentObjective(),
              "Confront " + map::MapConfrontation::ysmar_names[1] + " at Amber Isle with 4 followers.");
    Main::player->gender = 0;
    EXPECT_EQ(MapPoint::getCurrentObjective(), "Confront Ryga at Amber Isle with 4 followers.");
    // Every stage has some objective text, with no '$' left in it.
    for (int stage = 0; stage < 16; ++stage) {
        MapPoint::progress = stage;
        const std::string objective = MapPoint::getCurrentObjective();
        EXPECT_FALSE(objective.empty()) << stage;
        EXPECT_EQ(objective.find('$'), std::string::npos) << stage;
    }
}

TEST_F(StoryProgressTest, LettersAndForbiddenMagicShowTheirPointsOnTheOpenMap) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, ANGEL);
    MapPoint::addProgress(1);
    const auto view = Main::getMap();
    ASSERT_TRUE(view);
    // The icon count on the map view at stage 1; each later check compares against it.
    const std::size_t before = icons(*view).size();
    const auto effects = ItemFunc::table();

    // The first letter: stage 2, and the three new points get their icons at once.
    EXPECT_TRUE(effects[ItemFunc::STORY_LETTER](nullptr, 0));
    EXPECT_EQ(MapPoint::getPart(), 2);
    auto shown = icons(*view);
    ASSERT_EQ(shown.size(), before + 3);
    EXPECT_EQ(shown[before]->point, MapPoint::list[19]);
    EXPECT_EQ(shown[before + 1]->point, MapPoint::list[20]);
    EXPECT_EQ(shown[before + 2]->point, MapPoint::list[21]);
    Main::closeAll();
    // A second letter moves to stage 3 and adds point 22's icon last.
    EXPECT_TRUE(effects[ItemFunc::STORY_LETTER](nullptr, 0));
    EXPECT_EQ(MapPoint::getPart(), 3);
    shown = icons(*view);
    ASSERT_EQ(shown.size(), before + 4);
    EXPECT_EQ(shown.back()->point, MapPoint::list[22]);
    Main::closeAll();

    // Later steps leave the open map alone; the next view shows their points.
    MapPoint::addProgress(9);
    // addProgress(9) reveals points but adds no icons to the view that is already open.
    EXPECT_EQ(icons(*view).size(), before + 4);

    // Forbidden magic before stage 9 is refused; from stage 9 it unlocks the Overworld.
    MapPoint::progress = 8;
    // Effect 21 fails at stage 8 and leaves point 44 hidden. At stage 9 it sets field 5 (bit 20)
    // and point 44's icon joins the view. Effect 22 then does the same for field 6 and point 45.
    EXPECT_FALSE(effects[21](nullptr, 0));
    EXPECT_FALSE(MapPoint::list[44]->visible);
    Main::closeAll();
    MapPoint::progress = 9;
    EXPECT_TRUE(effects[21](nullptr, 0));
    EXPECT_EQ(MapPoint::getProgress(), 9 | (1 << 20));
    EXPECT_TRUE(MapPoint::list[44]->visible);
    EXPECT_EQ(icons(*view).back()->point, MapPoint::list[44]);
    EXPECT_TRUE(effects[22](nullptr, 0));
    EXPECT_TRUE(MapPoint::list[45]->visible);
    EXPECT_EQ(icons(*view).back()->point, MapPoint::list[45]);
}

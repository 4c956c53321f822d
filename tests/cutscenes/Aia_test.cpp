#include "cutscenes/StoryFixture.h"

#include "cutscenes/Darkness.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene15.h"
#include "support/OggWriter.h"

using namespace ysmar;
using namespace ysmar::test;
using cutscenes::Scene15;

namespace {

// Part two's view with its script held back, for the end alone.
class HeldFinale : public Scene15 {
public:
    HeldFinale() : Scene15(true) {}

protected:
    void startScene() override {}
};

class AiaTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        TempDir dir;
        writeOgg(dir / "ghost.ogg", 2.0);
        addAsset("sound/ghost.ogg", readText(dir / "ghost.ogg"));
    }

    // A jingle of that length as the victory track.
    void victoryTrack(double seconds) {
        TempDir dir;
        writeOgg(dir / "Victory.ogg", seconds);
        addAsset("sound/Victory.ogg", readText(dir / "Victory.ogg"));
    }

    // The darkness behind a box's portrait, if any.
    static std::shared_ptr<cutscenes::Darkness> darknessOf(const ui::DialogBox& box) {
        for (int i = 0; i < box.numChildren(); ++i) {
            if (auto d = std::dynamic_pointer_cast<cutscenes::Darkness>(box.getChildAt(i))) {
                return d;
            }
        }
        return nullptr;
    }

    // Waits for the next box on top and returns it.
    std::shared_ptr<ui::DialogBox> nextBox(int limit = 60) {
        for (int i = 0; i < limit; ++i) {
            if (auto b = topBox(); b && b->parent() && !b->isClosing()) {
                return b;
            }
            frames(1);
        }
        return nullptr;
    }

    // Closes the box on top and waits for the next one.
    std::shared_ptr<ui::DialogBox> closeAndNext() {
        auto box = topBox();
        for (int c = 0; c < 20 && topBox() == box && !box->isClosing(); ++c) {
            clickBox();
            frames(3);
        }
        frames(8);
        return nextBox();
    }

    // Part one and the fight, won: part two on screen.
    std::shared_ptr<Scene15> toPartTwo() {
        newStory(10);
        Scene15::confront();
        if (!waitForScene<Scene15>()) {
            return nullptr;
        }
        playBoxes();
        endFight(Battle::TEAM1_VICTORY);
        closeFightReports();
        return waitForScene<Scene15>();
    }
};

}  // namespace

TEST_F(AiaTest, PartOneAccusesAndFightsWithoutASaveAndOnlyAVictoryLeadsOn) {
    newStory(10);
    dropAutosave();
    Scene15::confront();
    ASSERT_TRUE(waitForScene<Scene15>());
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Cutscene9"));
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 11u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].speaker, i % 2 == 0 ? "Nyx" : "Aia") << i;
        EXPECT_EQ(pages[i].align, 1);
    }
    ASSERT_TRUE(Main::isBattle());
    EXPECT_EQ(Main::getBattle()->battle->enemy->name, "Aia");
    EXPECT_FALSE(std::filesystem::exists(autosavePath())) << "Aia's fight saves nothing first";
    endFight(Battle::TEAM2_VICTORY);
    frames(60);
    EXPECT_NE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()), nullptr);
    EXPECT_EQ(stage(), 10);
}

// The finale played to its end with no sound device: the silent backend stands in, the
// victory track is missing, and the story moves on all the same.
TEST_F(AiaTest, TheFinalePlaysToTheMapWithoutASoundDevice) {
    newStory(10);
    Scene15::confront();
    ASSERT_TRUE(waitForScene<Scene15>());
    playBoxes();
    const int gold = Main::gold;
    endFight(Battle::TEAM1_VICTORY);
    // The reports and the gold come first, over the fight; part two only after them.
    EXPECT_TRUE(Main::isBattle());
    EXPECT_GE(Main::gold - gold, 75);
    EXPECT_LE(Main::gold - gold, 85);
    closeFightReports();
    auto scene = waitForScene<Scene15>();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->part2);
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Boss"));

    // Line 11: the ghost sound comes up with the darkness over 96 frames.
    auto box = nextBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(speakerOf(*box), "Aia");
    auto dark = darknessOf(*box);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->max(), 96);
    ASSERT_TRUE(Scene15::sfx);
    EXPECT_LT(Scene15::sfx->volume(), 0.2);
    frames(100);
    EXPECT_NEAR(Scene15::sfx->volume(), Main::SFX_VOL, 1e-9);

    // Lines 12 to 17: the sound falls silent at 12; darkness behind 13, 14 (fading in over
    // 48 frames) and 16 only.
    struct Step {
        std::string speaker;
        int darkness;  // -1 none, else its fade-in
    };
    const std::vector<Step> steps = {{"Nyx", -1}, {"Aia", 0},  {"Ryga", 48},
                                     {"Nyx", -1}, {"Ryga", 0}, {"Nyx", -1}};
    for (const auto& s : steps) {
        box = closeAndNext();
        ASSERT_TRUE(box);
        EXPECT_EQ(speakerOf(*box), s.speaker);
        auto d = darknessOf(*box);
        EXPECT_EQ(d ? d->max() : -1, s.darkness) << s.speaker;
        if (s.speaker == "Nyx" && s.darkness < 0 && steps.front().speaker == "Nyx") {
            EXPECT_EQ(Scene15::sfx->volume(), 0);
        }
    }

    // Line 18: Aia's cry, straight on the view's layer, under the busy marker while the
    // screen shakes and flashes; no click closes it.
    for (int c = 0; c < 20 && !box->isClosing(); ++c) {
        clickBox();
    }
    for (int i = 0; i < 60 && !(Main::menus.size() == 2 && Main::menus.back() == nullptr); ++i) {
        frames(1);
    }
    ASSERT_EQ(Main::menus.size(), 2u);
    EXPECT_EQ(Main::menus.back(), nullptr);
    auto cry = std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.front());
    ASSERT_TRUE(cry);
    EXPECT_EQ(speakerOf(*cry), "Aia");
    EXPECT_EQ(cry->parent(), Main::instance->inner);
    EXPECT_TRUE(Scene15::sfx->stopped());
    int elapsed = 0;
    for (int i = 0; i < 5; ++i, elapsed += 2) {
        clickBox();
    }
    EXPECT_FALSE(cry->isClosing()) << "input cannot close the cry";
    // The shake (48 frames on average: each frame takes a draw of 0 to 2 off its count), then
    // the white's fade-in (48): the cry hidden; the music changes while the white holds, and
    // every window closes as it fades.
    for (; elapsed < 300 && cry->visible(); ++elapsed) {
        frames(1);
    }
    EXPECT_GE(elapsed, 48 + 48 - 10);
    EXPECT_LE(elapsed, 48 + 48 + 10);
    EXPECT_FALSE(cry->visible());
    EXPECT_TRUE(Scene15::flash->visible());
    EXPECT_FALSE(cry->isClosing());
    for (int i = 0; i < 200 && !cry->isClosing(); ++i) {
        frames(1);
    }
    EXPECT_TRUE(cry->isClosing()) << "the flash closes every window";
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Cutscene5"));

    // The aftermath: the Academy Head arrives.
    auto pages = playBoxes();
    std::vector<std::string> who;
    for (const auto& p : pages) {
        who.push_back(p.speaker);
    }
    EXPECT_EQ(who, (std::vector<std::string>{"Nyx", "Ryga", "AcademyHead", "Ryga", "AcademyHead", "Ryga",
                                             "AcademyHead", "Ryga", "Nyx", "AcademyHead", "Nyx",
                                             "AcademyHead", "Nyx", "AcademyHead"}));
    // Then the jingle (missing here): the story goes on, at the latest after a bounded wait.
    for (int i = 0; i < Scene15::JINGLE_WAIT + 10 && stage() == 10; ++i) {
        frames(1);
    }
    EXPECT_EQ(stage(), 11);
    EXPECT_TRUE(showingMap());
    EXPECT_TRUE(visible(60)) << "the aftermath's point";
    EXPECT_EQ(autosaved().progress & 15, 11);
}

// How the end waits for the victory jingle: its real end when it has one, at once when the
// music ignores the request, a bounded wait when the track cannot be read.
TEST_F(AiaTest, TheEndWaitsForTheJingleButNeverForEver) {
    struct Case {
        const char* label;
        double seconds;  // the track's length; 0 none
        bool fading;     // a music fade still running
        int notBefore;   // frames after the last box without the stage
        int by;          // frames after the last box with it
    };
    const std::vector<Case> cases = {
        {"a one-second jingle", 1.0, false, 20, 40},
        {"a request ignored during a fade", 1.0, true, 0, 3},
        {"a jingle that never reports its end in time", 60.0, false, Scene15::JINGLE_WAIT - 20,
         Scene15::JINGLE_WAIT + 10},
        {"a missing track", 0, false, 0, Scene15::JINGLE_WAIT + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        newStory(10);
        if (c.seconds > 0) {
            victoryTrack(c.seconds);
        }
        Main::music_cache.clear();
        Main::instance->setView(std::make_shared<HeldFinale>(), false);
        Main::openMenuLater(cutscenes::Scene1::talk(Scene15::HEAD, "Done.", &Scene15::endScene, 1));
        frames(30);
        Main::fade_music = c.fading;
        auto box = topBox();
        ASSERT_TRUE(box);
        for (int k = 0; k < 20 && !box->isClosing(); ++k) {
            clickBox();
        }
        // Counted from the slide-out's end.
        for (int k = 0; k < 20 && box->parent(); ++k) {
            frames(1);
        }
        int frame = 0;
        for (; frame < c.notBefore; ++frame) {
            ASSERT_EQ(stage(), 10) << "frame " << frame;
            frames(1);
        }
        for (; frame < c.by && stage() == 10; ++frame) {
            frames(1);
        }
        EXPECT_EQ(stage(), 11);
        EXPECT_TRUE(showingMap());
        Main::fade_music = false;
        // Only once: a late end of the jingle changes nothing more.
        const auto stamp = autosaveStamp();
        frames(Scene15::JINGLE_WAIT);
        EXPECT_EQ(autosaveStamp(), stamp);
    }
}

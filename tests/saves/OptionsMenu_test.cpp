#include "saves/SlotFixture.h"

#include "battle/BattleRenderer.h"
#include "platform/FileSettingsStore.h"
#include "platform/FixedFileChooser.h"
#include "platform/Zlib.h"
#include "saves/AudioControl.h"
#include "support/Flick.h"
#include "saves/OptionsMenu.h"
#include "saves/SpeedSlider.h"
#include "shell/Screens.h"
#include "support/FakeProgram.h"
#include "support/ReadCap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

using namespace ysmar;
using namespace ysmar::test;
using platform::FileChooser;
using platform::FixedFileChooser;
using ui::OptionsMenu;
namespace fs = std::filesystem;

namespace {

class OptionsTest : public SlotTest {
protected:
    void TearDown() override {
        FileChooser::setInstance(nullptr);
        SlotTest::TearDown();
    }

    // The options window as the in-game menu or the title opens it.
    std::shared_ptr<OptionsMenu> options(bool inGame) {
        auto w = std::dynamic_pointer_cast<OptionsMenu>(Screens::optionsMenu(inGame));
        EXPECT_TRUE(w);
        Main::openMenuLater(w);
        frames(12);
        return w;
    }

    // A press, moves and release at points of an object's own coordinates.
    void pressAt(const platform::DisplayObject& o, double x, double y) {
        auto p = o.localToGlobal({x, y});
        host->mouseDown(p.x, p.y);
    }
    void moveTo(const platform::DisplayObject& o, double x, double y) {
        auto p = o.localToGlobal({x, y});
        host->mouseMove(p.x, p.y);
    }
    void releaseAt(const platform::DisplayObject& o, double x, double y) {
        auto p = o.localToGlobal({x, y});
        host->mouseUp(p.x, p.y);
    }
    void clickAt(const platform::DisplayObject& o, double x, double y) {
        pressAt(o, x, y);
        releaseAt(o, x, y);
        frames(2);
    }

    static int lit(const ui::AudioControl& c) {
        int n = 0;
        for (const auto& b : c.bars) {
            n += b->visible() ? 1 : 0;
        }
        return n;
    }
    static bool marked(const ui::Text& line) { return line.getChildAt(0)->visible(); }

    // A new run of the game: a new window and stage, the statics as at start, the same settings.
    void restart() {
        if (auto p = Main::instance->parent()) {
            p->removeChild(Main::instance);
        }
        window.reset();
        host.reset();
        Main::resetStatics();
        host = std::make_unique<platform::StageHost>(640, 448);
        window = std::make_unique<platform::HeadlessDriver>(*host, 640, 448);
        host->stage()->setWindowControl(window.get());
        startMain();
        Main::installInput(*host->stage());
        Main::ct = 1000;
        frames(24);
    }

    // Installs a chooser that answers with the path.
    std::shared_ptr<FixedFileChooser> chooser(std::optional<std::string> answer, bool available = true) {
        auto c = std::make_shared<FixedFileChooser>(std::move(answer), available);
        FileChooser::setInstance(c);
        return c;
    }

    static std::vector<std::uint8_t> fileBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // What the player would notice of the game in play.
    static std::string inPlay() {
        if (!Main::player) {
            return "no game";
        }
        return Main::player->name + "/" + std::to_string(Main::gold) + "/" +
               std::to_string(Main::player_team.size()) + "/" + (Main::isMap() ? "map" : "other");
    }
};

}  // namespace

TEST_F(OptionsTest, TheWindowShowsTheSettingsInForceAndTheActionLineByWhereItWasOpened) {
    Main::BGM_VOL = 0.5;
    Main::SFX_VOL = 0;
    Main::SHOW_HELP = 5;
    Main::fullscreen_mode = false;
    BattleRenderer::FRAME_RATE = 36;

    // At the title: import, always available.
    auto title = options(false);
    EXPECT_EQ(lines(*title)[0], "GameOptions");
    EXPECT_EQ(lit(*title->music), 3);  // floor(2.5 + 0.5)
    EXPECT_EQ(lit(*title->sound), 0);
    EXPECT_TRUE(marked(*title->tutorial));
    EXPECT_FALSE(marked(*title->fullscreen));
    EXPECT_DOUBLE_EQ(title->speed->thumb->x(), 104 - 20 * 104 / 32.0);
    ASSERT_TRUE(title->link);
    EXPECT_EQ(glyphs(*title->link), "ImportCharacter");
    title->beginClose();
    frames(12);

    // In a game on the map: export; in an area: export, grey and dead.
    newGame("Kel", {0}, 10);
    frames(60);
    ASSERT_TRUE(Main::isMap());
    auto onMap = options(true);
    ASSERT_TRUE(onMap->link);
    EXPECT_EQ(glyphs(*onMap->link), "ExportCharacter");
    onMap->beginClose();
    frames(12);

    Main::instance->setView(std::make_shared<platform::Sprite>());
    auto c = chooser(std::string((data.path() / "never").string()));
    auto elsewhere = options(true);
    EXPECT_FALSE(elsewhere->link);
    EXPECT_EQ(glyphs(*elsewhere->action), "ExportCharacter");
    clickAt(*elsewhere->action, 108, 5);
    EXPECT_EQ(c->calls(), 0);
    EXPECT_FALSE(fs::exists(data.path() / "never"));
}

TEST_F(OptionsTest, VolumeBarsFollowThePointerAndStoreTheVolumeAtOnce) {
    Main::BGM_VOL = 1;
    Main::SFX_VOL = 1;
    auto w = options(false);
    EXPECT_EQ(lit(*w->music), 5);

    // Where the press lands decides how many bars light: below x 3 none, from 51 all.
    struct Case {
        double x;
        int bars;
    };
    for (Case c : {Case{1, 0}, Case{3, 1}, Case{16, 2}, Case{40, 4}, Case{51, 5}, Case{57, 5}}) {
        audio->clearEvents();
        pressAt(*w->sound, c.x, 8);
        EXPECT_EQ(lit(*w->sound), c.bars) << "x " << c.x;
        EXPECT_DOUBLE_EQ(Main::SFX_VOL, c.bars / 5.0) << "x " << c.x;
        EXPECT_EQ(store->getFloat("sfx_vol"), c.bars / 5.0);
        EXPECT_EQ(played("click"), 0);  // the click is the release's
        releaseAt(*w->sound, c.x, 8);
        EXPECT_EQ(played("click"), 1);
    }

    // A drag across the music bars, ending outside the control, sets each step in passing.
    pressAt(*w->music, 57, 8);
    moveTo(*w->music, 27, 8);
    EXPECT_EQ(lit(*w->music), 3);
    EXPECT_DOUBLE_EQ(Main::BGM_VOL, 0.6);
    moveTo(*w->music, -40, 30);
    EXPECT_EQ(lit(*w->music), 0);
    releaseAt(*w->music, -40, 30);
    EXPECT_EQ(store->getFloat("bgm_vol"), 0.0);
    // Released: further moves change nothing.
    moveTo(*w->music, 57, 8);
    EXPECT_EQ(lit(*w->music), 0);
    EXPECT_TRUE(Main::menus.back() == w);
}

// Flicked: the volume bars and the speed thumb take the release point, as after a slow drag.
TEST_F(OptionsTest, FlickedVolumeBarsAndSpeedThumbTakeTheReleasePoint) {
    auto w = options(false);
    const auto logical = [](const platform::DisplayObject& o, double x, double y) {
        return Main::instance->inner->globalToLocal(o.localToGlobal({x, y}));
    };
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        frames(1);
        // Music from five bars to two (x 16); a last move short of it would light three.
        test::flick(*host, f, logical(*w->music, 57, 8), logical(*w->music, 16, 8), 12);
        EXPECT_EQ(lit(*w->music), 2);
        EXPECT_EQ(store->getFloat("bgm_vol"), 2 / 5.0);
        // Speed: pressed on the bar, let go at the place of 32 frames a tick.
        BattleRenderer::FRAME_RATE = 36;
        test::flick(*host, f, logical(*w->speed, 90, 3), logical(*w->speed, 52, 3), 20);
        EXPECT_EQ(BattleRenderer::FRAME_RATE, 32);
        EXPECT_DOUBLE_EQ(w->speed->thumb->x(), 52);
        EXPECT_FALSE(w->speed->isDragging());
        // Back to full volume for the next flick.
        test::flick(*host, {f.scale, 1, false, f.coalesce}, logical(*w->music, 57, 8), logical(*w->music, 57, 8), 0);
    }
}

TEST_F(OptionsTest, TheSpeedThumbSnapsToItsPlacesFromSlowestToFastest) {
    BattleRenderer::FRAME_RATE = 36;
    auto w = options(false);
    auto& s = *w->speed;
    // Pressed on the bar, dragged to either end and between.
    pressAt(s, 90, 3);  // on the bar, clear of the thumb
    moveTo(s, -30, 3);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 48);
    EXPECT_DOUBLE_EQ(s.thumb->x(), 0);
    moveTo(s, 200, 3);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 16);
    EXPECT_DOUBLE_EQ(s.thumb->x(), 104);
    moveTo(s, 52, 3);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 32);
    EXPECT_DOUBLE_EQ(s.thumb->x(), 52);
    releaseAt(s, 52, 3);
    EXPECT_EQ(store->getInt("battle_speed"), 32);

    // The mapping itself: 33 places, each a whole speed.
    for (int rate = 16; rate <= 48; ++rate) {
        EXPECT_EQ(ui::SpeedSlider::frameRateAt(104, ui::SpeedSlider::thumbX(104, rate)), rate);
    }
    EXPECT_EQ(ui::SpeedSlider::frameRateAt(104, 1.5), 48);
    EXPECT_EQ(ui::SpeedSlider::frameRateAt(104, 2), 47);
}

TEST_F(OptionsTest, TheCheckLinesToggleHintsAndFullScreenAndStoreThem) {
    Main::SHOW_HELP = 5;
    Main::fullscreen_mode = false;
    auto w = options(false);
    clickAt(*w->tutorial, 60, 5);
    EXPECT_EQ(Main::SHOW_HELP, 999);
    EXPECT_FALSE(marked(*w->tutorial));
    EXPECT_EQ(store->getInt("help"), 999);
    clickAt(*w->tutorial, 60, 5);
    EXPECT_EQ(Main::SHOW_HELP, 0);  // hints start again from the first
    EXPECT_TRUE(marked(*w->tutorial));

    clickAt(*w->fullscreen, 60, 5);
    EXPECT_TRUE(Main::fullscreen_mode);
    EXPECT_TRUE(marked(*w->fullscreen));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(store->getBool("fullscreen"), true);
    clickAt(*w->fullscreen, 60, 5);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(store->getBool("fullscreen"), false);
    EXPECT_EQ(played("click"), 0);
    EXPECT_TRUE(Main::menus.back() == w);  // the window stays open

    // While another window is on top, the options window does not act.
    auto other = open<CountingWindow>(100, 40, 2);
    clickAt(*w->tutorial, 60, 5);
    EXPECT_EQ(Main::SHOW_HELP, 0);
    (void)other;
}

TEST_F(OptionsTest, OptionsSurviveARestart) {
    TempDir config;
    platform::SettingsStore::setOpener(
        [&](const std::string& name) -> std::shared_ptr<platform::SettingsStore> {
            return std::make_shared<platform::FileSettingsStore>(name, config.path());
        });
    restart();  // on the file store

    auto w = options(false);
    pressAt(*w->music, 16, 8);
    releaseAt(*w->music, 16, 8);
    pressAt(*w->sound, 40, 8);
    releaseAt(*w->sound, 40, 8);
    pressAt(*w->speed, 0, 3);
    releaseAt(*w->speed, 0, 3);
    clickAt(*w->tutorial, 60, 5);
    clickAt(*w->fullscreen, 60, 5);
    const bool full = Main::fullscreen_mode;

    restart();
    EXPECT_DOUBLE_EQ(Main::BGM_VOL, 0.4);
    EXPECT_DOUBLE_EQ(Main::SFX_VOL, 0.8);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 48);
    EXPECT_EQ(Main::SHOW_HELP, 999);
    EXPECT_EQ(Main::fullscreen_mode, full);
}

TEST_F(OptionsTest, ExportThenImportThroughTheDialogProgramBringBackTheSameRecord) {
    newGame("Kel", {0, 1, 2}, 4321, 100);
    frames(60);
    const auto saved = record().bytes();
    fs::create_directories(data.path() / "exports");
    const auto target = data.path() / "exports" / "kel";  // no extension is added
    // The dialog program a fresh machine gets with the game's packages, as a stand-in that
    // answers with the target: the game finds it on $PATH and runs it without a shell.
    TempDir bin;
    const auto args = bin / "args";
    fakeProgram(bin / "yad", args, target.string() + "\n");
    ScopedEnv path("PATH", bin.path().string());
    FileChooser::setInstance(nullptr);
    Main::fullscreen_mode = true;
    host->stage()->setFullScreen(true);
    const auto cwd = fs::current_path();

    auto w = options(true);
    clickAt(*w->link, 108, 5);
    EXPECT_EQ(readText(args), "--file\n--title=Thaloric\n--save\n--confirm-overwrite\n");
    EXPECT_EQ(fs::current_path(), cwd);
    EXPECT_TRUE(window->isFullScreen());  // left for the dialog, then back
    frames(2);
    EXPECT_EQ(noticeText(), "Game Successfully Exported");
    // The exported file is exactly a slot file's bytes: the compressed record.
    auto exported = fileBytes(target);
    EXPECT_EQ(platform::Zlib::uncompress(exported), saved);

    // Another game in play, then the import from the title brings the exported one back.
    Main::closeAll();
    newGame("Ama", {5}, 7, 3);
    frames(60);
    auto t = options(false);
    clickAt(*t->link, 108, 5);
    EXPECT_EQ(readText(args), "--file\n--title=Thaloric\n");
    frames(60);
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(Main::player->name, "Kel");
    EXPECT_EQ(record().bytes(), saved);
}

TEST_F(OptionsTest, AnExportTouchesNoOtherFileOfTheFolderAndMakesNoFolder) {
    using namespace std::chrono_literals;
    newGame("Kel", {0}, 10);
    frames(60);
    const auto folder = data.path() / "mine";
    fs::create_directories(folder);
    const auto target = folder / "kel";
    auto plant = [&](const std::string& name) {
        std::ofstream(folder / name) << "the player's own";
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - 2h);
    };
    // The player's files that only look like the game's unfinished writes, and one that is one:
    // a write of this very export, killed half-way an hour ago.
    const std::vector<std::string> theirs = {".x.partial-y", ".kel.partial-y", ".notes.partial-abcdefghij",
                                             ".kel.partial-ABCDEFGHIJ", ".kel.partial-abcdefghijk"};
    for (const auto& name : theirs) {
        plant(name);
    }
    plant(".kel.partial-0a1b2c3d4e");

    chooser(target.string());
    auto w = options(true);
    clickAt(*w->link, 108, 5);
    frames(2);
    EXPECT_EQ(noticeText(), "Game Successfully Exported");
    for (const auto& name : theirs) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    EXPECT_FALSE(fs::exists(folder / ".kel.partial-0a1b2c3d4e"));
    Main::closeAll();
    frames(2);

    // A folder that is not there is refused like one that cannot be written, and not made.
    const auto missing = data.path() / "no-such-folder" / "kel";
    chooser(missing.string());
    w = options(true);
    clickAt(*w->link, 108, 5);
    frames(2);
    EXPECT_EQ(noticeText(), "Unable to Export Game!");
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(OptionsTest, AnImportReadsNoMoreThanItsLimitWhateverTheFileSaysOfItsSize) {
    // A file that says it holds nothing and holds far more than the limit: the size a check
    // before the read would have seen is no guide, as with a file that grows after the check.
    const fs::path endless = "/proc/self/pagemap";
    struct stat st {};
    if (::stat(endless.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 ||
        !std::ifstream(endless, std::ios::binary).good()) {
        GTEST_SKIP() << "no readable " << endless;
    }
    newGame("Kel", {0, 1}, 55);
    frames(60);
    const auto before = inPlay();
    const auto bytesBefore = record().bytes();
    {
        // Cut short far past the limit: an import that ignores it fails here at once instead
        // of reading until the memory runs out.
        const std::uint64_t cap = 4 * OptionsMenu::MAX_IMPORT_BYTES;
        ReadCap endsFarPastTheLimit(endless, cap);
        EXPECT_FALSE(OptionsMenu::importFrom(endless));
        EXPECT_FALSE(endsFarPastTheLimit.cut()) << "the import read more than " << cap
                                                << " bytes; its limit is " << OptionsMenu::MAX_IMPORT_BYTES;
    }
    EXPECT_EQ(inPlay(), before);
    EXPECT_EQ(record().bytes(), bytesBefore);
}

TEST_F(OptionsTest, AnImportOfWhatIsNotASaveIsRefusedWithTheGameUnchanged) {
    newGame("Kel", {0, 1}, 55);
    frames(60);
    platform::ByteArray whole = record();
    Main::compress(whole);
    const auto& good = whole.bytes();
    fs::create_directories(data.path() / "in");

    const auto text = data.path() / "in" / "notes.txt";
    std::ofstream(text) << "just some notes\n";
    const auto cut = data.path() / "in" / "cut";
    writeBytes(cut,
               std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
    // A cut record that still inflates: the whole record's end is missing.
    const auto cutPlain = data.path() / "in" / "cut-plain";
    {
        auto plain = record().bytes();
        plain.resize(plain.size() - 7);
        writeBytes(cutPlain, platform::Zlib::compress(plain));
    }
    const auto huge = data.path() / "in" / "huge";
    {
        std::ofstream(huge).put('x');
        fs::resize_file(huge, std::uintmax_t{100} << 20);  // 100 MB, sparse
    }
    const auto folderPath = data.path() / "in";
    const auto missing = data.path() / "in" / "missing";

    for (const auto& path : {text, cut, cutPlain, huge, folderPath, missing}) {
        SCOPED_TRACE(path.filename().string());
        const auto before = inPlay();
        const auto bytesBefore = record().bytes();
        chooser(path.string());
        auto w = options(false);
        clickAt(*w->link, 108, 5);
        frames(2);
        EXPECT_EQ(noticeText(), "Unable to Import Game!");
        frames(60);
        EXPECT_EQ(inPlay(), before);
        EXPECT_EQ(record().bytes(), bytesBefore);
        Main::closeAll();
        frames(2);
    }
}

TEST_F(OptionsTest, ExportFailuresCancelAndAMissingDialogAreEachReportedOrSilent) {
    newGame("Kel", {0}, 10);
    frames(60);
    const auto blocker = data.path() / "file";
    std::ofstream(blocker) << "x";
    struct Case {
        std::optional<std::string> path;
        bool available;
        std::string notice;
    };
    const Case cases[] = {
        {(blocker / "below").string(), true, "Unable to Export Game!"},  // a file where a folder must be
        {std::nullopt, true, ""},                                        // cancelled: nothing
        {std::nullopt, false, "No file dialog is installed."},
    };
    for (const auto& c : cases) {
        auto ch = chooser(c.path, c.available);
        auto w = options(true);
        clickAt(*w->link, 108, 5);
        frames(2);
        EXPECT_EQ(ch->calls(), c.available ? 1 : 0);
        EXPECT_EQ(noticeText(), c.notice);
        Main::closeAll();
        frames(2);
    }
    EXPECT_EQ(std::ifstream(blocker).get(), 'x');
}

TEST_F(OptionsTest, GoldenOptionsWindow) {
    Main::BGM_VOL = 0.6;
    Main::SFX_VOL = 1;
    Main::SHOW_HELP = 3;
    Main::fullscreen_mode = false;
    BattleRenderer::FRAME_RATE = 36;
    options(false);
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/saves/golden/options.png"));
}

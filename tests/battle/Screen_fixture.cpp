#include "battle/ScreenFixture.h"

#include <cmath>

#include "platform/Matrix.h"
#include "ui/Frame.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace ysmar::test {

namespace {

// Fills a rectangle given in whole pixels; the bitmap call itself takes doubles.
void rect(platform::BitmapData& b, int x, int y, int w, int h, std::uint32_t argb) {
    b.fillRect({double(x), double(y), double(w), double(h)}, argb);
}

// Gives an opaque colour whose channels each lie between 60 and 255 and vary with k by their
// multiplier; k=1 with a=37 gives a red of 97.
std::uint32_t shade(int k, int a, int b, int c) {
    return 0xFF000000 | (std::uint32_t(60 + (k * a) % 196) << 16) | (std::uint32_t(60 + (k * b) % 196) << 8) |
           std::uint32_t(60 + (k * c) % 196);
}

}  // namespace

void writeBattleSheets(const std::filesystem::path& folder) {
    // Core sheet: every cell a coloured square with a dark rim and marks in two corners.
    platform::BitmapData core(1024, 128, true, 0);
    // Lays out 128 cells of 32 pixels, 32 to a row over four rows, exactly filling the 1024 by 128
    // sheet; cell 33 sits at (32, 32).
    for (int k = 0; k < 128; ++k) {
        const int x = (k % 32) * 32;
        const int y = (k / 32) * 32;
        rect(core, x + 1, y + 1, 30, 30, 0xFF202020);
        rect(core, x + 2, y + 2, 28, 28, shade(k, 37, 71, 113));
        rect(core, x + 4, y + 4, 6, 6, 0xFFFFFFFF);
        rect(core, x + 22, y + 22, 6, 6, 0xFF000000);
    }
    core.savePng(folder / "core.png");
    // Font: 102 hollow glyphs with their number in dots.
    platform::BitmapData font(1020, 10, true, 0);
    // Draws the low six bits of glyph i as a 3 by 2 dot grid; glyph 5 (bits 0 and 2) gets dots at
    // x+2 and x+6 in the top row.
    for (int i = 0; i < 102; ++i) {
        const int x = 10 * i;
        rect(font, x + 1, 1, 8, 1, 0xFFFFFFFF);
        rect(font, x + 1, 8, 8, 1, 0xFFFFFFFF);
        rect(font, x + 1, 1, 1, 8, 0xFFFFFFFF);
        rect(font, x + 8, 1, 1, 8, 0xFFFFFFFF);
        for (int bit = 0; bit < 6; ++bit) {
            if ((i >> bit) & 1) {
                rect(font, x + 2 + 2 * (bit % 3), 3 + 2 * (bit / 3), 2, 2, 0xFFFFFFFF);
            }
        }
    }
    font.savePng(folder / "font.png");
    platform::BitmapData bg(8, 8, false, 0xFF203060);
    rect(bg, 4, 0, 4, 4, 0xFF304080);
    bg.savePng(folder / "ui-bg.png");
    // Backgrounds: 4 by 4 pictures; each location a sky band over a ground with stripes, the
    // light pictures soft discs, the last row's small pieces plain blocks.
    platform::BitmapData backs(1280, 640, true, 0);
    // Lays out 14 pictures of 320 by 160 in a four-wide grid. The first ten get sky and ground.
    // Pictures 10 to 13 get nested squares whose alpha rises as they shrink: r=60 gives 20 and
    // r=12 gives 164.
    for (int p = 0; p < 14; ++p) {
        const int x = (p % 4) * 320;
        const int y = (p / 4) * 160;
        if (p < 10) {
            rect(backs, x, y, 320, 40, shade(p + 3, 29, 53, 97));
            rect(backs, x, y + 40, 320, 120, shade(p + 11, 41, 67, 23));
            for (int s = 0; s < 320; s += 40) {
                rect(backs, x + s, y + 40 + (s / 40) * 12 % 100, 20, 4, 0xFF303030);
            }
        } else {
            for (int r = 60; r > 0; r -= 12) {
                const std::uint32_t a = static_cast<std::uint32_t>(200 - 3 * r) << 24;
                rect(backs, x + 160 - r, y + 80 - r, 2 * r, 2 * r, a | 0x00FFE8A0);
            }
        }
    }
    // Fills the rest of the last row, from x 640, with plain blocks. The run of 303 ends at 1263,
    // where five 17 by 32 blocks fill the last 17 columns.
    rect(backs, 640, 480, 160, 160, 0x80FFFFFF);
    rect(backs, 800, 480, 160, 160, 0x80202040);
    rect(backs, 960, 480, 303, 160, 0x60FFC040);
    for (int j = 0; j < 5; ++j) {
        rect(backs, 1263, 480 + 32 * j, 17, 32, shade(j + 20, 61, 17, 5));
    }
    backs.savePng(folder / "backgrounds.png");
    // The slider's thumb: a light knob with a dark rim.
    platform::BitmapData thumb(24, 24, true, 0);
    rect(thumb, 4, 0, 16, 24, 0xFF202020);
    rect(thumb, 5, 1, 14, 22, 0xFFE0D8B0);
    thumb.savePng(folder / "thumb.png");
    // Noise: a 64 by 64 grey pattern.
    platform::BitmapData noise(64, 64, true, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Keeps v between 28 and 228, since sin times cos stays within -1 and 1.
            const auto v = static_cast<std::uint32_t>(128 + 100 * std::sin(x * 0.4) * std::cos(y * 0.3));
            noise.setPixel32(x, y, 0xFF000000 | (v << 16) | (v << 8) | v);
        }
    }
    noise.savePng(folder / "noise.png");
}

namespace {

// The pictures the toolkit keeps once loaded (the battle's own go with the game's statics).
void forgetSheets() {
    ui::Text::tilesheet.reset();
    ui::Frame::bg.reset();
    ui::Slider::THUMB.reset();
    map::MapLocation::cur_location = 0;
}

}  // namespace

void ScreenTest::SetUp() {
    ShellTest::SetUp();
    forgetSheets();
    // Registers the sheets under data/ before startMain, so the game loads these pictures.
    writeBattleSheets(sheets.path());
    for (const char* name : {"core.png", "font.png", "ui-bg.png", "backgrounds.png", "noise.png", "thumb.png"}) {
        addAsset(std::string("data/") + name, readText(sheets.path() / name));
    }
    Main::computeCategoryStarts(2, 1, 1, 1, 12, 1, 1000);
    store->set("fullscreen", false);
    // The tutorial is over unless a test starts it.
    store->set("help", 999);
    startMain();
    Main::installInput(*host->stage());
    Main::ct = 1000;
    frames(24);
    installTables();
    // Gives each spell its id as its image; a test may set other images after this.
    for (const auto& s : skill::Spell::list) {
        s->image = s->id;
    }
    player = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
    enemy = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
    enemy->spell_lvls.assign(enemy->spell_lvls.size(), 0);
    player->mp_ysmar = player->max_ysmar;
    player->mp_follower = player->max_follower;
    Main::player = player;
    battle = std::make_shared<Battle>(player, enemy);
    // Clears the sound events recorded during startup, so a test's checks see only its own.
    audio->clearEvents();
}

// Releases the view and the fight before the shell goes down. It then forgets the kept pictures,
// so the next SetUp loads new ones.
void ScreenTest::TearDown() {
    view.reset();
    battle.reset();
    ShellTest::TearDown();
    forgetSheets();
}

std::shared_ptr<Follower> ScreenTest::add(Battle::Team& team, int species, double hp, const std::string& name,
                                          int level) {
    // Gives followers added to team1 to the player and those on any other team to the enemy.
    auto god = &team == &battle->team1 ? player : enemy;
    auto f = std::make_shared<Follower>(god, FollowerType::list[static_cast<std::size_t>(species)], level);
    f->max_hp = f->hp = hp;
    // Names an unnamed follower F plus its index in the team, so the first one is F0.
    f->name = name.empty() ? "F" + std::to_string(team.size()) : name;
    team.push_back(f);
    return f;
}

void ScreenTest::show(int location) {
    // Counts each run of the end function in ended; tests expect it to reach 1.
    view = BattleRenderer::create(battle, location, [this] { ++ended; });
    Main::instance->setView(view, true);
    // Adds the panel to inner next to the view, so snapshot draws both.
    Main::instance->inner->addChild(view->ui);
}

std::shared_ptr<FollowerRenderer> ScreenTest::figure(bool first, int i) const {
    return std::dynamic_pointer_cast<FollowerRenderer>((first ? view->team1 : view->team2)->getChildAt(i));
}

// Draws each child of inner with its own matrix onto a black 320 by 224 image, which is half the
// 640 by 448 stage.
platform::BitmapData ScreenTest::snapshot() const {
    platform::BitmapData image(320, 224, false, 0xFF000000);
    const auto& inner = Main::instance->inner;
    for (int i = 0; i < inner->numChildren(); ++i) {
        const auto child = inner->getChildAt(i);
        const platform::Matrix m = child->matrix();
        image.draw(*child, &m);
    }
    return image;
}

}  // namespace ysmar::test

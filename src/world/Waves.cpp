/*
 * Draws a one-cell-high strip of animated autotile quarters into three frame sprites, then shows
 * one at a time from the global frame count. The constructor fills one draw list per frame and
 * create() attaches the frames. Stage events start and stop the per-frame check.
 */
#include "world/Waves.h"

#include "shell/Main.h"
#include "world/Tile.h"

namespace ysmar::world {

Waves::Waves(int width, int tile) {
    ListSet lists;
    for (int i = 0; i < width; ++i) {
        pushTile(tile, i, 0, lists);
    }
    for (std::size_t c = 0; c < anim.size(); ++c) {
        anim[c] = std::make_shared<platform::Sprite>();
        if (!lists[c].empty()) {
            Main::drawCore(anim[c]->graphics(), lists[c]);
        }
        anim[c]->setVisible(c == 0);
    }
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Waves::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Waves::destroy);
}

std::shared_ptr<Waves> Waves::create(int width, int tile) {
    auto waves = std::make_shared<Waves>(width, tile);
    for (const auto& frame : waves->anim) {
        waves->addChild(frame);
    }
    return waves;
}

Waves::~Waves() {
    removeAllEventListeners();
}

void Waves::pushTile(int tile, double x, double y, ListSet& lists) {
    // The tile index steps three ids per autotile, one per frame, at 24 draw ids each; pushData
    // then adds 24 c for frame c.
    const int base = Main::AUTO_TILE_ST + 24 * (Tile::AUTOTILE_ANIM_ST + 3 * tile - Tile::AUTOTILE_ST);
    pushData(x * 32 + 0.5, y * 32 + 0.5, base + 20, lists);
    pushData((x + 0.5) * 32 + 0.5, y * 32 + 0.5, base + 17, lists);
    pushData(x * 32 + 0.5, (y + 0.5) * 32 + 0.5, base + 22, lists);
    pushData((x + 0.5) * 32 + 0.5, (y + 0.5) * 32 + 0.5, base + 19, lists);
}

void Waves::pushData(double x, double y, int id, ListSet& lists) {
    for (std::size_t c = 0; c < lists.size(); ++c) {
        lists[c].insert(lists[c].end(), {x, y, static_cast<double>(id + 24 * static_cast<int>(c))});
    }
}

int Waves::frameAt(int ct) {
    // The double modulo keeps negative counts in 0 to 47, so ct = -1 gives 47. Over each 48 frames
    // the strip shows frame 1 at 11, 2 at 23, 1 at 35 and 0 at 47, a 0-1-2-1 cycle.
    switch (((ct % 48) + 48) % 48) {
        case 11:
        case 35:
            return 1;
        case 23:
            return 2;
        case 47:
            return 0;
        default:
            return -1;
    }
}

void Waves::init(platform::Event& e) {
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &Waves::enter_frame);
}

void Waves::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &Waves::enter_frame);
}

void Waves::enter_frame(platform::Event&) {
    // Reads the shared Main::ct rather than a count of its own, so all strips switch on the same
    // frames.
    const int f = frameAt(Main::ct);
    if (f >= 0) {
        show(f);
    }
}

void Waves::show(int frame) {
    for (std::size_t c = 0; c < anim.size(); ++c) {
        anim[c]->setVisible(static_cast<int>(c) == frame);
    }
}

}  // namespace ysmar::world

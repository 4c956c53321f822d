/*
 * Draws one fairy picture at the centre of a map cell. Each frame it moves the fairy a fixed step
 * per axis towards a point 32 pixels left of and above the last child of the followers, then lifts
 * it by a small bob. create adds the fairy to the followers' parent.
 */
#include "world/quest/Fairy.h"

#include <cmath>
#include <cstdlib>

#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Followers.h"

namespace ysmar::world::quest {

Fairy::Fairy(const std::shared_ptr<Followers>& followers, int x, int y, int kind)
    : curx(x * 32 + 16), cury(y * 32 + 16), followers_(followers) {
    // The picture index lies 12 + kind past the last book and item index counted from ITEM_ST.
    const int F = Main::ITEM_ST + static_cast<int>(Book::list.size() + Item::list.size());
    Main::drawCore(graphics(), {-15.5, -15.5, static_cast<double>(F + 12 + kind)});
}

std::shared_ptr<Fairy> Fairy::create(const std::shared_ptr<Followers>& followers, int x, int y, int kind) {
    auto fairy = std::make_shared<Fairy>(followers, x, y, kind);
    if (followers) {
        if (auto parent = followers->parent()) {
            parent->addChild(fairy);
        }
    }
    return fairy;
}

void Fairy::enter_frame(platform::Event& /*e*/) {
    auto followers = followers_.lock();
    if (!followers || followers->numChildren() == 0) {
        return;
    }
    const auto c = followers->getChildAt(followers->numChildren() - 1);
    const int tx = static_cast<int>(std::floor(c->x())) - 32;
    const int ty = static_cast<int>(std::floor(c->y())) - 32;
    // The step doubles while any menu is open.
    const int step = Main::menus.empty() ? 4 : 8;
    // Within one step of the target it snaps there, so it never overshoots: at step 4, 101 towards
    // 103 lands on 103.
    auto approach = [step](int& v, int target) {
        if (std::abs(v - target) < step) {
            v = target;
        } else {
            v += v < target ? step : -step;
        }
    };
    approach(curx, tx);
    approach(cury, ty);
    ++ct;
    setX(curx);
    // (ct % 16) / 16 - 0.5 runs from -0.5 to 0.4375, so the lift is at most 2.5 pixels and repeats
    // every 16 frames.
    setY(cury - std::abs((ct % 16) / 16.0 - 0.5) * 5);
}

}  // namespace ysmar::world::quest

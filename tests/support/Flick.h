#pragma once

// Quick drags as a player's flick gives them: a press, one, two or eight motion events and
// the release, all before the next frame, in windows that show the logical screen at one to
// four times its size; the release either where the last motion event was or past it; with the game loop's
// one pointer move a frame (StageHost::setCoalesceMoves) or without.

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/Point.h"
#include "shell/Main.h"

namespace ysmar::test {

struct Flick {
    int scale;      // window pixels per logical pixel
    int moves;      // motion events between the press and the release
    bool beyond;    // the release lies past the last motion event
    bool coalesce;  // at most one pointer move a frame reaches the stage

    friend std::ostream& operator<<(std::ostream& out, const Flick& f) {
        return out << "scale " << f.scale << ", " << f.moves << " moves" << (f.beyond ? ", released beyond" : "")
                   << (f.coalesce ? ", one move a frame" : "");
    }
};

// Every combination: scales 1 to 4, 1, 2 and 8 moves, released at or past the last move, with
// and without the game loop's coalescing.
inline std::vector<Flick> flicks() {
    std::vector<Flick> out;
    for (int scale = 1; scale <= 4; ++scale) {
        for (int moves : {1, 2, 8}) {
            for (bool beyond : {false, true}) {
                for (bool coalesce : {false, true}) {
                    out.push_back({scale, moves, beyond, coalesce});
                }
            }
        }
    }
    return out;
}

// Sizes the window for the flick's scale (the game fits its screen to it) and sets the
// host's coalescing.
template <class Host>
void prepareFlick(Host& host, const Flick& f) {
    host.setCoalesceMoves(f.coalesce);
    host.resize(320 * f.scale, 224 * f.scale);
}

// A point of the logical screen on the stage.
inline platform::Point onStage(platform::Point logical) {
    return Main::instance->inner->localToGlobal(logical);
}

// The flick between two points of the logical screen: the press at `from`, the motion events
// evenly along the way to `last` (to `to` unless released beyond), the release at `to`. No
// frame passes in between; `afterPress` runs right after the press (to look at what the press
// made).
template <class Host, class AfterPress>
void flickVia(Host& host, const Flick& f, platform::Point from, platform::Point last, platform::Point to,
              AfterPress afterPress) {
    const auto a = onStage(from);
    const auto b = onStage(f.beyond ? last : to);
    const auto c = onStage(to);
    host.mouseDown(a.x, a.y);
    afterPress();
    for (int i = 1; i <= f.moves; ++i) {
        host.mouseMove(a.x + (b.x - a.x) * i / f.moves, a.y + (b.y - a.y) * i / f.moves);
    }
    host.mouseUp(c.x, c.y);
}

// The flick on the straight way from `from` to `to`; released beyond, the motion events stop
// `shortBy` logical pixels before `to`.
template <class Host, class AfterPress>
void flick(Host& host, const Flick& f, platform::Point from, platform::Point to, double shortBy,
           AfterPress afterPress) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double k = length > 0 ? shortBy / length : 0;
    flickVia(host, f, from, {to.x - dx * k, to.y - dy * k}, to, afterPress);
}

template <class Host>
void flick(Host& host, const Flick& f, platform::Point from, platform::Point to, double shortBy) {
    flick(host, f, from, to, shortBy, [] {});
}

}  // namespace ysmar::test

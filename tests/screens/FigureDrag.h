#pragma once

// Drags as a player makes them: a press, a walk in short steps (a frame each), the release.

#include "platform/DisplayObject.h"
#include "platform/Point.h"
#include "platform/Sprite.h"
#include "shell/Main.h"

namespace ysmar::test {

// A press on the stage point `from`, a walk in eight steps to `to`, and the release there.
template <class Host, class Frames>
void dragAlong(Host& host, Frames frames, platform::Point from, platform::Point to) {
    host.mouseDown(from.x, from.y);
    frames(1);
    for (int i = 1; i <= 8; ++i) {
        host.mouseMove(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        frames(1);
    }
    host.mouseUp(to.x, to.y);
    frames(2);
}

// Drags a figure by its middle so that its top-left corner ends near `origin`, a point in
// `into`'s coordinates, moving the pointer in short steps (a frame each); the release can be
// left out.
template <class Host, class Frames>
void dragFigureTo(Host& host, Frames frames, const platform::DisplayObject& figure, const platform::Sprite& into,
                  platform::Point origin, bool drop = true) {
    const double s = Main::scale;
    const auto start = figure.localToGlobal({16, 16});
    host.mouseDown(start.x, start.y);
    // The drag starts 16 pixels away; the figure keeps the distance to the pointer it had at
    // the press.
    host.mouseMove(start.x, start.y + 16 * s);
    const auto goal = into.localToGlobal(origin);
    const platform::Point end{goal.x + 16 * s, goal.y + 16 * s};
    const platform::Point at{start.x, start.y + 16 * s};
    for (int step = 1; step <= 8; ++step) {
        host.mouseMove(at.x + (end.x - at.x) * step / 8, at.y + (end.y - at.y) * step / 8);
        frames(1);
    }
    if (drop) {
        host.mouseUp(end.x, end.y);
        frames(1);
    }
}

}  // namespace ysmar::test

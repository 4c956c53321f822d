/*
 * Moves a guide light sprite in straight legs between cell centres. The constructor aims it at the
 * last waypoint pair. Each frame it advances one step of the current leg while the area is the
 * view and no menu is open. At a leg's end it waits until the party's leader comes near, then
 * drops that pair and aims at the new last one. write and read carry the position and the
 * waypoints as single bytes.
 */
#include "world/quest/WillWisp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

namespace ysmar::world::quest {

WillWisp::WillWisp(int x, int y, std::vector<int> points) : curx(x), cury(y), waypoints(std::move(points)) {
    // With fewer than two entries, the leg has zero length and the light stays where it starts.
    if (waypoints.size() >= 2) {
        setEnd(waypoints[waypoints.size() - 2], waypoints[waypoints.size() - 1]);
    } else {
        endX = stX = curx;
        endY = stY = cury;
    }
    Main::drawCore(graphics(), {-15.5, -15.5, static_cast<double>(Main::CUSTOM_FOLLOWER_ST + 3)});
    place();
}

void WillWisp::setEnd(int cx, int cy) {
    endX = cx * 32 + 16;
    endY = cy * 32 + 16;
    stX = curx;
    stY = cury;
    interp = 0;
    // The leg takes one frame per four pixels, rounded. A 100-pixel leg takes 25 frames.
    total = static_cast<int>(std::floor(std::sqrt(square(endX - curx) + square(endY - cury)) * 0.25 + 0.5));
}

void WillWisp::place() {
    setX(curx);
    // Bobs with a 16-frame period, up to 2.5 pixels above its true y.
    setY(cury - std::abs((ct % 16) / 16.0 - 0.5) * 5);
}

void WillWisp::enter_frame(platform::Event& /*e*/) {
    if (Main::menus.empty() && Main::isArea()) {
        if (interp < total) {
            ++interp;
            curx = static_cast<int>(std::floor(static_cast<double>(endX - stX) * interp / total + stX + 0.5));
            cury = static_cast<int>(std::floor(static_cast<double>(endY - stY) * interp / total + stY + 0.5));
        } else {
            curx = endX;
            cury = endY;
            auto view = Main::getArea();
            std::shared_ptr<platform::DisplayObject> leader;
            // The leader is taken as the last child of the view's first child.
            if (view && view->object && view->object->numChildren() > 0) {
                if (auto walker = std::dynamic_pointer_cast<platform::Sprite>(view->object->getChildAt(0));
                    walker && walker->numChildren() > 0) {
                    leader = walker->getChildAt(walker->numChildren() - 1);
                }
            }
            // More than one pair must remain, so the first pair, the final stop, is never dropped.
            if (leader && waypoints.size() > 2 && square(leader->x() - curx) + square(leader->y() - cury) < NEAR) {
                waypoints.resize(waypoints.size() - 2);
                setEnd(waypoints[waypoints.size() - 2], waypoints[waypoints.size() - 1]);
            }
        }
    }
    ++ct;
    place();
}

void WillWisp::write(platform::ByteArray& out) const {
    out.writeInt(curx);
    out.writeInt(cury);
    // The count and each entry keep only their low 8 bits.
    out.writeByte(static_cast<int>(waypoints.size()) & 255);
    for (int v : waypoints) {
        out.writeByte(v & 255);
    }
}

std::shared_ptr<WillWisp> WillWisp::read(platform::ByteArray& in, int widthPixels, int heightPixels) {
    // Nine bytes are needed: two 32-bit ints for the position and one byte for the count.
    if (in.bytesAvailable() < 9) {
        throw AreaRecordError("the guide light is cut short");
    }
    const int x = in.readInt();
    const int y = in.readInt();
    const int n = in.readUnsignedByte();
    if (n < 2 || n % 2 != 0) {
        throw AreaRecordError("the guide light has " + std::to_string(n) + " waypoint entries");
    }
    if (in.bytesAvailable() < static_cast<std::size_t>(n)) {
        throw AreaRecordError("the guide light's waypoints are cut short");
    }
    std::vector<int> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        points.push_back(in.readUnsignedByte());
    }
    // The position is clamped into the map; max(0, …) keeps the range valid for a map of zero
    // size.
    return std::make_shared<WillWisp>(std::clamp(x, 0, std::max(0, widthPixels - 1)),
                                      std::clamp(y, 0, std::max(0, heightPixels - 1)), std::move(points));
}

}  // namespace ysmar::world::quest

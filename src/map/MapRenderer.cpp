/*
 * A draggable overworld map. create adds an icon for each visible point and may start the
 * tutorial, and the constructor paints the shared picture and restores the static camera. While
 * the view is on stage, a press adds a stage MOUSE_MOVE listener, and each move or release feeds
 * follow, which adds to the velocities. enter_frame then glides the view by those velocities,
 * clamped between 0 and the screen size minus the picture size, and writes the position back to
 * mapX and mapY.
 */
#include "map/MapRenderer.h"

#include "map/MapPoint.h"
#include "map/PointRenderer.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "shell/help/BounceHelp.h"

#include <algorithm>
#include <cmath>

namespace ysmar::map {

using platform::Event;
using platform::MouseEvent;

std::shared_ptr<MapRenderer> MapRenderer::create() {
    auto view = std::make_shared<MapRenderer>();
    for (const auto& point : MapPoint::list) {
        if (point->isVisible()) {
            view->addChild(PointRenderer::create(point));
        }
    }
    // The tutorial starts only while SHOW_HELP is below 1, and it passes -48 in place of the
    // default -16.
    if (Main::SHOW_HELP < 1) {
        view->startHelp(-48);
    }
    return view;
}

MapRenderer::MapRenderer() {
    // The picture is loaded once and shared by every later view through the static map.
    if (!map) {
        map = Main::loadImage("data/map.png", Main::WIDTH, Main::HEIGHT);
    }
    Main::playBGM("Map");
    auto& g = graphics();
    g.beginBitmapFill(map);
    g.drawRect(0, 0, map->width(), map->height());
    g.endFill();
    // A camera that is no number (a damaged save) would never show the map again, even
    // after a drag: it is placed anew instead.
    if (!std::isfinite(mapX) || !std::isfinite(mapY)) {
        mapX = -1;
    }
    if (mapX == -1) {
        // The first view shows the left edge, centred vertically.
        mapX = 0;
        mapY = (Main::HEIGHT - map->height()) * 0.5;
    }
    setX(mapX);
    setY(mapY);
    addEventListener(Event::ADDED_TO_STAGE, this, &MapRenderer::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &MapRenderer::destroy);
}

MapRenderer::~MapRenderer() {
    // The stage can outlive the view, so the listeners it holds for this view are removed here as
    // well as in destroy.
    if (auto s = listeningStage_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &MapRenderer::mouse_up);
    }
    removeEventListener(Event::ENTER_FRAME, this, &MapRenderer::enter_frame);
}

void MapRenderer::showPoint(const std::shared_ptr<MapPoint>& point) {
    if (point && Main::isMap()) {
        Main::getMap()->addChild(PointRenderer::create(point));
    }
}

void MapRenderer::startHelp(int ct) {
    Main::setHelp(1);
    const auto& spot = MapPoint::list.empty() ? nullptr : MapPoint::list.front();
    const int x = spot ? spot->x - 5 : 0;
    const int y = spot ? spot->y + 5 : 0;
    // The hint's callback holds only a weak pointer, so it does not keep the view alive and does
    // nothing once the view is gone. shared_from_this needs the view to be owned by a shared_ptr,
    // as create arranges.
    std::weak_ptr<MapRenderer> self = std::static_pointer_cast<MapRenderer>(shared_from_this());
    addChild(std::make_shared<help::BounceHelp>(
        help::BounceHelp::getArrow(0) + help::BounceHelp::help_text.at(0), 0, x, y,
        [self] {
            if (auto view = self.lock()) {
                view->nextHelp();
            }
        },
        ct));
}

void MapRenderer::nextHelp() {
    // Returns at once when SHOW_HELP is above 1, so the second hint is added only while it is 1 or
    // less.
    if (Main::SHOW_HELP > 1) {
        return;
    }
    Main::setHelp(2);
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(std::make_shared<help::BounceHelp>(
            help::BounceHelp::getArrow(4) + help::BounceHelp::help_text.at(1), 4, 32, 11, nullptr));
    }
}

bool MapRenderer::isMoving() const {
    return last.has_value() && (moved > 16 || travel >= 16);
}

void MapRenderer::init(Event& e) {
    // Clearing first keeps a repeated ADDED_TO_STAGE from registering the handlers twice.
    destroy(e);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &MapRenderer::mouse_down);
    if (auto s = stage()) {
        s->addEventListener(MouseEvent::MOUSE_UP, this, &MapRenderer::mouse_up);
        listeningStage_ = s;
    }
    addEventListener(Event::ENTER_FRAME, this, &MapRenderer::enter_frame);
}

void MapRenderer::destroy(Event&) {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &MapRenderer::mouse_down);
    if (auto s = listeningStage_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &MapRenderer::mouse_up);
    }
    listeningStage_.reset();
    removeEventListener(Event::ENTER_FRAME, this, &MapRenderer::enter_frame);
}

platform::Point MapRenderer::pointerInParent(const MouseEvent& e) const {
    const platform::Point at(e.stageX, e.stageY);
    auto p = parent();
    return p ? p->globalToLocal(at) : at;
}

void MapRenderer::mouse_down(MouseEvent& e) {
    if (!Main::menus.empty()) {
        return;
    }
    if (auto s = listeningStage_.lock()) {
        // Move and release are heard on the stage rather than on the view, and the move listener
        // lives only from press to release.
        s->addEventListener(MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
    }
    last = pointerInParent(e);
    moved = 0;
    travel = 0;
}

void MapRenderer::mouse_move(MouseEvent& e) {
    if (!last) {
        if (auto s = listeningStage_.lock()) {
            s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
        }
        return;
    }
    follow(e);
}

void MapRenderer::follow(const MouseEvent& e) {
    if (!last) {
        return;
    }
    const platform::Point p = pointerInParent(e);
    // Half of each step goes into the speed: a 10-pixel move to the right adds 5 to velocityX.
    velocityX += (p.x - last->x) * 0.5;
    velocityY += (p.y - last->y) * 0.5;
    travel += std::abs(p.x - last->x) + std::abs(p.y - last->y);
    last = p;
}

void MapRenderer::mouse_up(MouseEvent& e) {
    follow(e);
    if (auto s = listeningStage_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &MapRenderer::mouse_move);
    }
    last.reset();
}

double MapRenderer::glide(double& velocity, double coordinate, double least) {
    if (velocity == 0) {
        return coordinate;
    }
    if (std::abs(velocity) < 1) {
        velocity = 0;
        return coordinate;
    }
    moved += std::abs(velocity);
    // Adds the floored speed and clamps the result between least and 0. A velocity of 10 at -100
    // moves to -90, and the next frame's 7.5 gives -83, while a velocity of -2.5 floors to -3.
    // Each frame keeps three quarters of the speed until it falls below 1 and is set to zero.
    const double next = std::min(std::max(std::floor(velocity) + coordinate, least), 0.0);
    velocity *= 0.75;
    return next;
}

void MapRenderer::enter_frame(Event&) {
    if (velocityX != 0) {
        setX(glide(velocityX, x(), Main::WIDTH - map->width()));
        // The camera is written back every frame, so the next view starts where this one stopped.
        mapX = x();
    }
    if (velocityY != 0) {
        setY(glide(velocityY, y(), Main::HEIGHT - map->height()));
        mapY = y();
    }
}

}  // namespace ysmar::map

#pragma once

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"

#include <memory>
#include <optional>

namespace ysmar::map {

class MapPoint;

// The overworld map view: the large map picture "data/map.png" with an icon for every
// visible point. The player drags it with the mouse; the pointer only adds to the scroll
// speed, and the view glides on after a release, slowing down by a quarter every frame.
// The camera survives view changes and is stored in the saved game.
class MapRenderer : public platform::Sprite {
public:
    // The map picture, loaded by the first view and kept for the run.
    static inline std::shared_ptr<platform::BitmapData> map;
    // The camera: the view's position on the screen (0 or negative); -1, -1 until it has
    // been placed, and again for a new game.
    static inline double mapX = -1;
    static inline double mapY = -1;

    // The pointer position of the previous drag event in the parent's coordinates; empty
    // when no drag is under way.
    std::optional<platform::Point> last;
    // How far the view has scrolled since the last press.
    double moved = 0;
    // How far the pointer has travelled since the last press (the sum of its steps).
    double travel = 0;
    // The scroll speed in pixels per frame.
    double velocityX = 0;
    double velocityY = 0;

    // A view with an icon for every visible point of the table.
    static std::shared_ptr<MapRenderer> create();
    MapRenderer();
    ~MapRenderer() override;

    // When the map is the current view, gives the point an icon on it at once.
    static void showPoint(const std::shared_ptr<MapPoint>& point);

    // The first two tutorial hints: next to the Food Stand (scrolling with the map), then
    // at the quick-menu button.
    virtual void startHelp(int ct = -16);
    virtual void nextHelp();
    // A drag is under way and has scrolled the view more than 16 pixels, or the pointer has
    // travelled 16 pixels (a quick drag, released before the view had a frame to scroll):
    // its release is not a click.
    virtual bool isMoving() const;
    // Takes the pointer's position during a drag into the scroll speed: each step adds half
    // its length. The release is a step too, so a drag let go past its last move counts whole.
    void follow(const platform::MouseEvent& e);

protected:
    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void mouse_down(platform::MouseEvent& e);
    virtual void mouse_move(platform::MouseEvent& e);
    virtual void mouse_up(platform::MouseEvent& e);
    virtual void enter_frame(platform::Event& e);

private:
    // The event's stage position in the coordinates of the view's parent, so that the view's
    // own motion does not disturb the measure.
    platform::Point pointerInParent(const platform::MouseEvent& e) const;
    // Moves one axis by its speed; returns the new coordinate.
    double glide(double& velocity, double coordinate, double least);

    std::weak_ptr<platform::Stage> listeningStage_;
};

}  // namespace ysmar::map

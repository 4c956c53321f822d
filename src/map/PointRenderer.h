#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

#include <memory>

namespace ysmar::map {

class MapPoint;

// The icon of one map point on the map view: its tile (none for shops) and its caption,
// over an invisible hit area that takes clicks on both. A click that is not the end of a
// drag opens the point's information window.
class PointRenderer : public platform::Sprite {
public:
    std::shared_ptr<MapPoint> point;

    // An icon at the point's place on the map picture, with its caption.
    static std::shared_ptr<PointRenderer> create(std::shared_ptr<MapPoint> point);
    explicit PointRenderer(std::shared_ptr<MapPoint> point);
    ~PointRenderer() override;

    virtual void onClick(platform::MouseEvent& e);
};

}  // namespace ysmar::map

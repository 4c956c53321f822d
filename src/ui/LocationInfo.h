#pragma once

#include "platform/Sprite.h"
#include "ui/Window.h"

#include <memory>
#include <optional>
#include <string>

namespace ysmar::ui {

// The information window of one overworld map point: its icon, name, type, an optional
// detail line and its description, with a "Travel" button that enters the point (shops
// show only a close button).
class LocationInfo : public Window {
public:
    // What the window reads of a map point (the map's points provide it).
    class Point {
    public:
        virtual ~Point() = default;
        virtual std::string name() const = 0;
        virtual int type() const = 0;
        virtual std::string desc() const = 0;
        // The name of the point's type (map.MapPoint.type_names).
        virtual std::string typeName() const = 0;
        // The rival's name for the player's gender (map.MapConfrontation.ysmar_names).
        virtual std::string rivalName(int gender) const = 0;
        virtual void drawIcon(platform::Sprite& into) = 0;
        virtual std::optional<std::string> getDetail() const = 0;
        virtual void enter() = 0;
    };
    static constexpr int SHOP = 3;

    explicit LocationInfo(std::shared_ptr<Point> point);

    // The description's lines with their places: beside the icon while y < 76, below it after.
    struct Line {
        std::string text;
        double x;
        double y;
    };
    static std::vector<Line> layoutDescription(const std::string& desc, double y);

private:
    std::shared_ptr<Point> point_;
};

}  // namespace ysmar::ui

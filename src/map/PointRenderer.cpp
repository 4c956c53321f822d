/*
 * Builds the clickable icon of a map point and opens that point's information window when the icon
 * is clicked. PointInfo adapts a MapPoint to the interface that LocationInfo reads and forwards
 * each call to the point, which it keeps alive through a shared_ptr. create builds the icon and
 * adds its caption in one or two lines. The constructor draws the tile and a hit area, places the
 * icon at the point's map position and registers onClick for mouse releases. onClick ignores
 * clicks while a menu is open and lets the parent map view finish a drag before it opens any
 * window.
 */
#include "map/PointRenderer.h"

#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "ui/LocationInfo.h"
#include "ui/Text.h"

#include <optional>
#include <string>
#include <utility>

namespace ysmar::map {

namespace {

// What the information window reads of a map point.
class PointInfo : public ui::LocationInfo::Point {
public:
    explicit PointInfo(std::shared_ptr<MapPoint> point) : point_(std::move(point)) {}
    std::string name() const override { return point_->name; }
    int type() const override { return point_->type; }
    std::string desc() const override { return point_->desc; }
    std::string typeName() const override {
        const auto& names = MapPoint::type_names;
        // A type outside `type_names` gives an empty name rather than an out-of-range read.
        return point_->type >= 0 && static_cast<std::size_t>(point_->type) < names.size()
                   ? names[static_cast<std::size_t>(point_->type)]
                   : std::string();
    }
    std::string rivalName(int gender) const override {
        // Gender 1 picks the second name; any other value picks the first.
        return MapConfrontation::ysmar_names.at(gender == 1 ? 1u : 0u);
    }
    // For a shop, this call also adds its Buy and Sell rows to the window that holds `into`.
    void drawIcon(platform::Sprite& into) override { point_->drawIcon(into, 3, 3); }
    std::optional<std::string> getDetail() const override {
        std::string detail = point_->getDetail();
        // An empty detail string becomes nullopt, so the window can tell "no detail" from text.
        return detail.empty() ? std::nullopt : std::optional<std::string>(std::move(detail));
    }
    void enter() override { point_->enter(); }

private:
    std::shared_ptr<MapPoint> point_;
};

std::shared_ptr<ui::Text> caption(const std::string& line, double x, double y) {
    // White text at size 10; position and text are set afterwards.
    auto text = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0);
    text->setText(line);
    text->setX(x);
    text->setY(y);
    return text;
}

}  // namespace

std::shared_ptr<PointRenderer> PointRenderer::create(std::shared_ptr<MapPoint> point) {
    auto icon = std::make_shared<PointRenderer>(std::move(point));
    const std::string label = icon->point->getLabel();
    // LOCATION captions start at x 0, and those of all other point types start at x 4.
    const double x = icon->point->type == MapPoint::LOCATION ? 0 : 4;
    // Only the first space splits the label: "Old Stone Bridge" gives "Old" at y -5 and "Stone
    // Bridge" at y 7.
    const auto blank = label.find(' ');
    if (blank == std::string::npos) {
        icon->addChild(caption(label, x, -5));
    } else {
        icon->addChild(caption(label.substr(0, blank), x, -5));
        icon->addChild(caption(label.substr(blank + 1), x, 7));
    }
    return icon;
}

PointRenderer::PointRenderer(std::shared_ptr<MapPoint> p) : point(std::move(p)) {
    auto& g = graphics();
    if (point->type != MapPoint::SHOP) {
        // Shops get no tile here because MapShop::drawIcon supplies their picture. Labs use tile
        // 12 and other types use 32 plus the type, so type 2 draws tile 34 at (-8, -8).
        const int tile = point->type == MapPoint::LAB ? 12 : 32 + point->type;
        Main::drawCore(g, {-8, -8, static_cast<double>(tile)});
    }
    // A rectangle at alpha 0.01 is filled so the icon takes mouse events over a 54 by 24 area from
    // (-12, -12), covering both the tile and the caption.
    g.beginFill(0x000000, 0.01);
    g.drawRect(-12, -12, 54, 24);
    g.endFill();
    setX(point->x);
    setY(point->y);
    addEventListener(platform::MouseEvent::MOUSE_UP, this, &PointRenderer::onClick);
}

PointRenderer::~PointRenderer() = default;

void PointRenderer::onClick(platform::MouseEvent& e) {
    // While any menu is open, clicks on map icons do nothing.
    if (!Main::menus.empty()) {
        return;
    }
    // The icon hears the release before the stage does, so a drag that ends here is still
    // under way; the way to the release point counts with it.
    if (auto view = std::dynamic_pointer_cast<MapRenderer>(parent())) {
        // The release is passed to the view first; if the view still reports movement, the click
        // ended a drag and opens no window.
        view->follow(e);
        if (view->isMoving()) {
            return;
        }
    }
    // The window is added only when the shell and its inner container exist, but the click sound
    // plays either way.
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(ui::Window::create<ui::LocationInfo>(std::make_shared<PointInfo>(point)));
    }
    Main::playSFX("click");
}

}  // namespace ysmar::map

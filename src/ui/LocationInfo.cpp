/*
 * Builds the information window for one map point. A framed 76-pixel icon sits at the top left. To
 * its right is a column with the name, the type, an optional detail line and the "DESCRIPTION:"
 * heading. The description follows, wrapped by layoutDescription. Before wrapping, "$rival" in the
 * description is replaced with the rival name for the player's gender. Points of any type but SHOP
 * also get Travel and Close buttons along the bottom.
 */
#include "ui/LocationInfo.h"

#include "model/Ysmar.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/LineBreak.h"
#include "ui/Text.h"

namespace ysmar::ui {

namespace {

std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    // The next search starts after the inserted text, so a replacement that itself contains `what`
    // is not replaced again.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) {
        s.replace(at, what.size(), with);
    }
    return s;
}

}  // namespace

std::vector<LocationInfo::Line> LocationInfo::layoutDescription(const std::string& desc, double y) {
    std::vector<Line> lines;
    std::size_t i = 0;
    while (i < desc.size()) {
        // A line is placed beside the icon only if it starts above y 76. For example, starting at
        // 61 gives lines at 61 and 74 beside the icon, then 87 below it.
        bool beside = y < 76;
        // Beside the icon a line holds 19 characters at x 84. Below it a line holds 27 characters
        // at x 4.
        auto [end, next] = breakLine(desc, i, beside ? 19 : 27);
        lines.push_back({desc.substr(i, end - i), beside ? 84.0 : 4.0, y});
        // `next` skips the blank the line broke at. The loop ends once `next` reaches the end of
        // the text.
        i = next;
        y += 13;
    }
    return lines;
}

LocationInfo::LocationInfo(std::shared_ptr<Point> point)
    : Window(280, 156, 1, true, 2, point && point->type() == SHOP), point_(std::move(point)) {
    auto icon = std::make_shared<platform::Sprite>();
    icon->setX(4);
    icon->setY(4);
    Frame::drawFrame(icon->graphics(), 0, 0, 76, 76, true);
    addPart(icon, 0);
    if (!point_) {
        return;
    }
    point_->drawIcon(*icon);
    addPart(Text::label("NAME: " + point_->name(), 84, 9));
    addPart(Text::label("TYPE: " + point_->typeName(), 84, 22));
    auto detail = point_->getDetail();
    if (detail) {
        addPart(Text::label(*detail, 84, 35));
    }
    addPart(Text::label("DESCRIPTION:", 84, detail ? 48 : 35));
    // With no player, gender 0 chooses the rival name.
    int gender = Main::player ? Main::player->gender : 0;
    std::string desc = replaceAll(point_->desc(), "$rival", point_->rivalName(gender));
    for (const auto& line : layoutDescription(desc, detail ? 61 : 48)) {
        addPart(Text::label(line.text, line.x, line.y));
    }
    if (point_->type() != SHOP) {
        auto travel = Button::create("Travel", [this] {
            // The point is held in a local, so enter() does not read the member after the window
            // has begun closing.
            auto p = point_;
            markReported();
            beginClose();
            p->enter();
        });
        travel->setX(8);
        travel->setY(130);
        addPart(travel);
        auto close = Button::create("Close", [this] { beginClose(); });
        close->setX(194);
        close->setY(130);
        addPart(close);
    }
}

}  // namespace ysmar::ui

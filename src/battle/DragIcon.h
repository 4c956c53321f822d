#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"

namespace ysmar {

class BattleRenderer;
class FollowerRenderer;

namespace ui {
class Text;
}

// The icon of a spell (code >= 0) or item (code < 0, item -1 - code) dragged over the battle:
// it highlights the figures it can act on by the code's target kind, names the action in a
// caption on the panel, and on release casts or uses on the target; dropped on the hotbar
// it puts the code into that place. A press that hardly moves is a click.
class DragIcon : public platform::Sprite {
public:
    using Cast = std::function<void(int, const std::shared_ptr<FollowerRenderer>&)>;
    using Instant = std::function<void(platform::MouseEvent&)>;

    static constexpr double SELECTED_SCALE = 1.25;

    std::weak_ptr<BattleRenderer> battle;
    int spell;
    std::shared_ptr<FollowerRenderer> target;
    std::shared_ptr<ui::Text> text;
    bool canUse = false;
    Cast doCast;
    bool darken = false;
    Instant instantFunc;
    double moved = 0;
    platform::Point last;
    std::string desc;

    DragIcon(const std::shared_ptr<BattleRenderer>& screen, int code, Cast doCast, double alpha = 0.75,
             Instant instantFunc = {});
    ~DragIcon() override;
    static std::shared_ptr<DragIcon> create(const std::shared_ptr<BattleRenderer>& screen, int code, Cast doCast,
                                            double alpha = 0.75, Instant instantFunc = {});

    // Starts the drag at the press.
    virtual void init(platform::MouseEvent& e);
    virtual void end(platform::MouseEvent* e);
    virtual bool containsPoint(const platform::Sprite& layer, double x, double y) const;
    // Aims at the figure under the icon; with no event only the target is tested again.
    virtual void move(platform::MouseEvent* e);
    virtual void clearHighlight();

    static void setSel(platform::DisplayObject& figure, bool selected);

private:
    void onMove(platform::MouseEvent& e);
    void onUp(platform::MouseEvent& e);
    // Adds the pointer's travel to `moved`; once it reaches the threshold the press is a drag.
    void travel(const platform::MouseEvent& e);
    void stop();
    void caption(const std::string& s);
    platform::Point stagePoint() const;
    // Name, target kind and mana cost of the code, and the verb of its caption.
    struct Action {
        std::string name;
        int kind = 0;
        int cost = 0;
        std::string verb;
    };
    Action action() const;
    bool castable(int cost) const;
};

}  // namespace ysmar

#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/Sprite.h"
#include "ui/Window.h"

namespace ysmar {
class SpellButtons;
class Ysmar;
}
namespace ysmar::skill {
class Spell;
}

namespace ysmar::ui {

class Text;
namespace _SpellSelect {
class SpellIcon;
}

// The spell book: the god's spells as a tree of icons in wings (a wing per alignment; a
// neutral god sees three, a good or evil god its own and the neutral one), the common
// spells beside them and the unspent spell points. A click on an icon opens the spell's
// detail window, where spells are learnt and raised; in a battle a learnt spell is dragged
// from here onto a follower. Outside a battle the book also shows the god's hotbar below the
// wings: dragging a button to another place rearranges it, a click opens its detail window
// (in a battle the panel's own hotbar lies below the book).
class SpellSelect : public Window {
public:
    // Icon places of the six tree spells of a wing: two roots above a row of four, and each
    // root with its two children to its right.
    static constexpr std::array<int, 12> pos = {16, 0, 84, 0, 0, 50, 34, 50, 68, 50, 102, 50};
    static constexpr std::array<int, 12> pos2 = {0, 0, 140, 0, 50, 0, 50, 34, 190, 0, 190, 34};

    std::shared_ptr<Ysmar> ysmar;
    int spells = 0;
    std::shared_ptr<Text> text;
    std::shared_ptr<platform::Sprite> arrows;
    std::shared_ptr<Text> skills;
    // The hotbar shown outside a battle (null in a battle).
    std::shared_ptr<SpellButtons> hotbar;

    // The room below the wings that the hotbar takes, and where it stands.
    static constexpr int HOTBAR_ROOM = 36;
    static constexpr int HOTBAR_X = 12;

    // link: the status window's "Manage Spells" text, rewritten with the points left.
    SpellSelect(std::shared_ptr<Ysmar> ysmar, std::shared_ptr<Text> link);
    void created() override;

    // The first spell id of a wing (1 neutral, 2 good, 0 evil).
    static int wingBase(int wing);
    // The god's learnt level of a spell (0 when not learnt).
    static int levelOf(const Ysmar& god, int spell);
    // Whether the god meets the spell's prerequisite.
    static bool requirementMet(const Ysmar& god, const skill::Spell& spell);

    virtual void selectSpell(_SpellSelect::SpellIcon& icon);
    // Opens the detail window of a spell as a click on its icon does (a spell the book does
    // not show still keeps the points, the link and the hotbar in step).
    void selectSpell(int id);
    virtual void addWing(int wing, double x, double y, bool extended, const std::array<int, 12>& offsets);
    virtual void updateArrows();
    virtual void addArrows(int wing, double x, double y, bool extended, bool narrow);

    // Opens the spell's detail window for the god: with the learn action when points are left,
    // the spell is below its highest level and its prerequisite is met; otherwise naming the
    // prerequisite when it is not met. onLearn hears the points left after a learning.
    static void _selectSpell(const std::shared_ptr<Ysmar>& ysmar, const std::shared_ptr<skill::Spell>& spell,
                             int points, std::function<void(int)> onLearn);

    // The icons of the window, in the order they were added.
    const std::vector<std::shared_ptr<_SpellSelect::SpellIcon>>& icons() const { return icons_; }

private:
    void addIcon(int id, double x, double y);
    std::vector<std::shared_ptr<_SpellSelect::SpellIcon>> icons_;
};

}  // namespace ysmar::ui

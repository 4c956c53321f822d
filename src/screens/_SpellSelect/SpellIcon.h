#pragma once

#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar::skill {
class Spell;
}

namespace ysmar::ui {
class SpellSelect;
class Text;
}  // namespace ysmar::ui

namespace ysmar::ui::_SpellSelect {

// One spell of the spell book: its picture on its element's background with the mana cost
// and the learnt level, darkened while not learnt. A click opens the detail window; in a
// battle a press on a learnt spell starts a drag icon.
class SpellIcon : public platform::Sprite {
public:
    std::weak_ptr<SpellSelect> select;
    std::shared_ptr<skill::Spell> spell;

    SpellIcon(std::shared_ptr<SpellSelect> select, std::shared_ptr<skill::Spell> spell, bool enabled);
    ~SpellIcon() override;
    static std::shared_ptr<SpellIcon> create(const std::shared_ptr<SpellSelect>& select,
                                             std::shared_ptr<skill::Spell> spell, bool enabled, double x, double y);

    bool isEnabled() const { return enabled_; }
    // After the spell was learnt or raised: the learnt look, the new cost and level labels.
    virtual void enable();
    virtual void mouse_up(platform::MouseEvent& e);
    virtual void mouse_down(platform::MouseEvent& e);

private:
    void drawBackground(bool enabled);
    void listen(bool press);
    bool enabled_ = false;
    std::shared_ptr<Text> cost_;
    std::shared_ptr<Text> level_;
};

}  // namespace ysmar::ui::_SpellSelect

#pragma once

#include "platform/Graphics.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar {
class Equipment;
class Follower;
}  // namespace ysmar

namespace ysmar::ui {

// The status sheet of one follower: figure, name, bars, species, stats, the link to its
// skills and the weapons in use. On an editable sheet (the player's own follower) the name,
// the weapons in use and the skills can be changed; a read-only sheet only shows.
// Also the painters of bars and weapon rows that the other screens reuse.
class FollowerInfo : public Window {
public:
    // The widest name the sheet shows; a longer one is cut off at the sheet's edge.
    static constexpr int NAME_WIDTH = 170;

    std::shared_ptr<Follower> follower;
    bool canEdit;
    std::shared_ptr<Text> fname;  // null on a read-only sheet
    std::shared_ptr<Text> type;
    std::shared_ptr<Text> skills;

    explicit FollowerInfo(std::shared_ptr<Follower> follower, bool canEdit = true, int height = 172);

    // Draws the sheet into target at (x, y) and sets fname, type and skills.
    virtual void addInfo(const std::shared_ptr<Follower>& follower, platform::Sprite& target, double x, double y,
                         bool canEdit);
    // The weapon row of one kind (1 melee, 2 ranged) in a container of its own, showing
    // `weapon` (null: no weapon in use). On an editable sheet a click opens the change of
    // weapon, and the choice redraws the row. Returns the container.
    virtual std::shared_ptr<platform::Sprite> _addEquipment(const std::shared_ptr<Equipment>& weapon, int kind,
                                                            platform::Sprite& target, double x, double y,
                                                            bool canEdit);

    // The weapon rows as drawn (their containers; empty when the follower cannot use that kind).
    const std::shared_ptr<platform::Sprite>& meleeRow() const { return meleeRow_; }
    const std::shared_ptr<platform::Sprite>& rangedRow() const { return rangedRow_; }

    // --- Painters ------------------------------------------------------------------------
    // n as text, with a leading "0" below 10.
    static std::string padZero(int n);
    // A one-pixel outline just outside (x, y, w, h) in the graphics' current fill.
    static void drawRect(platform::Graphics& g, double x, double y, double w, double h);
    static void addBarHP(platform::Sprite& target, double x, double y, double width, const std::string& text,
                         double fraction);
    static void addBarMP(platform::Sprite& target, double x, double y, double width, const std::string& text,
                         double fraction);
    static void addBarEXP(platform::Sprite& target, double x, double y, double width, const std::string& text,
                          double fraction);
    // A weapon's icon on its element background with its name (count < 0: the detail form,
    // " (stun)" after a stunning weapon's name) and its count; returns the icon sprite.
    static std::shared_ptr<platform::Sprite> addIcon(const Equipment& weapon, platform::Sprite& target, double x,
                                                     double y, int count, bool highlight, bool showName = true,
                                                     bool alwaysCount = false);
    // addIcon plus the description; with onClick the icon answers a click.
    static std::shared_ptr<platform::Sprite> addEquipment(const Equipment& weapon, platform::Sprite& target,
                                                          double x, double y, std::function<void()> onClick = nullptr,
                                                          int count = 0, bool alwaysCount = false);
    // The row of a follower that cannot use weapons of that kind ("melee" or "ranged").
    static void addNoEquipment(platform::Sprite& target, const std::string& kind, double x, double y);
    // The row of a follower that can use weapons of that kind but has none in use; with
    // onClick the icon answers a click. Returns the icon sprite.
    static std::shared_ptr<platform::Sprite> addEmptyEquipment(platform::Sprite& target, const std::string& kind,
                                                               double x, double y,
                                                               std::function<void()> onClick = nullptr);

protected:
    void created() override;
    void mouse_up(platform::MouseEvent& e) override;

private:
    void drawWeaponRow(const std::shared_ptr<platform::Sprite>& row, const std::shared_ptr<Equipment>& weapon,
                       int kind, bool canEdit);

    std::shared_ptr<platform::Sprite> meleeRow_;
    std::shared_ptr<platform::Sprite> rangedRow_;
};

}  // namespace ysmar::ui

#pragma once

#include "platform/Sprite.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace ysmar {
class Follower;
}

namespace ysmar::ui {

// The skills of one follower, in three forms:
// - toggle (no onSelect, canToggle): a click on a skill switches it on or off for battle;
//   switched-off skills are dimmed;
// - view (no onSelect, !canToggle): the list only shows (an enemy's follower);
// - replace (onSelect given): the window asks which skill `newSkill` should replace, and a
//   click on one of the follower's skills calls onSelect with its index. The caller decides
//   what follows (a book learns the skill and closes its windows).
// At most four rows show; each row is kept by reference, so toggling never depends on the
// window's child order.
class ShowSkills : public Window {
public:
    static constexpr int ROWS = 4;

    std::shared_ptr<Follower> follower;

    explicit ShowSkills(std::shared_ptr<Follower> follower, std::function<void(int)> onSelect = nullptr,
                        int newSkill = 0, bool canToggle = true);

    // Flips bit i of the follower's skills_enabled and updates row i's look.
    virtual void enableSkill(int i);

    // Whether a click on a skill row acts (toggle or replace mode).
    bool clickable() const { return onSelect_ != nullptr || canToggle_; }
    bool replaceMode() const { return onSelect_ != nullptr; }
    // Row i's container (icon, name and description), null for a row without a skill.
    std::shared_ptr<platform::Sprite> row(int i) const;
    // Row i's clickable part (background, icon and name), null for a row without a skill.
    std::shared_ptr<platform::Sprite> rowButton(int i) const;
    // The row of the skill offered in replace mode (null in the other modes).
    const std::shared_ptr<platform::Sprite>& newSkillRow() const { return newSkillRow_; }

protected:
    void created() override;

private:
    struct Row {
        std::shared_ptr<platform::Sprite> container;
        std::shared_ptr<platform::Sprite> button;
        std::shared_ptr<platform::DisplayObject> neutral;
    };
    void rowClicked(int i);
    void showEnabled(int i);

    std::function<void(int)> onSelect_;
    int newSkill_;
    bool canToggle_;
    std::vector<Row> rows_;
    std::shared_ptr<platform::Sprite> newSkillRow_;
};

}  // namespace ysmar::ui

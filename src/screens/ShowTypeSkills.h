#pragma once

#include "ui/Window.h"

#include <optional>

namespace ysmar {
class FollowerType;
}

namespace ysmar::ui {

// A species' four learnable skills with the level each is learnt at (1, 5, 10, 15); the
// ones the player has not unlocked yet show as "Unknown".
class ShowTypeSkills : public Window {
public:
    // Without a count, the player's knowledge of the species decides how many show.
    explicit ShowTypeSkills(const FollowerType& species, std::optional<int> count = std::nullopt);

    // How many skills show for the species (known level + 1, at most 4).
    static int knownCount(const FollowerType& species);

protected:
    void created() override;

private:
    const FollowerType& species_;
    int count_;
};

}  // namespace ysmar::ui

#pragma once

#include <memory>
#include <string>

#include "ui/Window.h"

namespace ysmar {
class Follower;
}

namespace ysmar::ui {

// The status sheet of one follower, opened by a click on its figure.
// TODO(FollowerInfo): the figure panel, name, bars, species and stats lines, the skills link
// and the weapon rows, editable for the player's own followers.
class FollowerInfo : public Window {
public:
    std::shared_ptr<Follower> follower;
    bool canEdit;

    explicit FollowerInfo(std::shared_ptr<Follower> follower, bool canEdit = true, int height = 172);

    // n as text, with a leading "0" below 10.
    static std::string padZero(int n);
};

}  // namespace ysmar::ui

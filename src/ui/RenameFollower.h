#pragma once

#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <memory>

namespace ysmar {
class Follower;
}

namespace ysmar::ui {

// Renames one follower in place and shows the new name in the caller's label. An empty
// name keeps the old one; either way the window closes.
class RenameFollower : public Window {
public:
    RenameFollower(std::shared_ptr<Follower> follower, std::shared_ptr<Text> label);

    void confirm();
    const std::shared_ptr<TextField>& field() const { return field_; }

private:
    std::shared_ptr<Follower> follower_;
    std::shared_ptr<Text> label_;
    std::shared_ptr<TextField> field_;
};

}  // namespace ysmar::ui

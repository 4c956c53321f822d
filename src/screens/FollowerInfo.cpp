#include "screens/FollowerInfo.h"

#include "model/Follower.h"

namespace ysmar::ui {

FollowerInfo::FollowerInfo(std::shared_ptr<Follower> follower, bool canEdit, int height)
    : Window(280, height, 1, true, 2, true), follower(std::move(follower)), canEdit(canEdit) {}

std::string FollowerInfo::padZero(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace ysmar::ui

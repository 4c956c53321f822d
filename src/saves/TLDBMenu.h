#pragma once

#include "ui/ScrollList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::tldb {

// The online account's menu from the in-game menu: "Welcome, <name>" over the service's
// actions ("Upload Save") and "Logout" below them.
class TLDBMenu : public ui::ScrollList {
public:
    static const std::vector<std::string> options;
    static const std::vector<std::function<void()>> handler;

    TLDBMenu();

    std::vector<std::shared_ptr<ui::Text>> rows;
    std::shared_ptr<ui::Text> logoutLine;

    virtual void logout();

protected:
    void created() override;
    void mouse_up(platform::MouseEvent& e) override;

private:
    int shown_;
};

}  // namespace ysmar::tldb

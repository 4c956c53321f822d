/*
 * Builds the account menu: rows for options appear only while TLDB::logged_in holds, and created()
 * frames a "Welcome" title above them and a Logout footer below. Row i runs handler[i], so the two
 * tables must stay the same length. A release that hits neither Logout nor a row is passed on to
 * ScrollList.
 */
#include "saves/TLDBMenu.h"

#include "saves/TLDB.h"
#include "shell/Main.h"
#include "ui/Frame.h"

#include <algorithm>

namespace ysmar::tldb {

namespace {

constexpr int kMenuWidth = 248;
constexpr std::uint32_t kLogoutColor = 0xFFAD81;

// Logged out, no rows are built, so the list is only 2 pixels high.
int shownRows() {
    return TLDB::logged_in ? static_cast<int>(TLDBMenu::options.size()) : 0;
}

}  // namespace

const std::vector<std::string> TLDBMenu::options = {"Upload Save"};
const std::vector<std::function<void()>> TLDBMenu::handler = {&TLDB::doUploadSave};

TLDBMenu::TLDBMenu() : ScrollList(kMenuWidth, 16 * shownRows() + 2, true), shown_(shownRows()) {
    for (int i = 0; i < shown_; ++i) {
        auto row = ui::Text::label(options[static_cast<std::size_t>(i)], 4, 16 * i + 4, Main::LINK_COLOR);
        inner_->addChild(row);
        rows.push_back(row);
    }
}

void TLDBMenu::created() {
    // Child 1, when present, is treated as the close button and nudged 10 pixels right before the
    // two frames are inserted ahead of it.
    if (numChildren() > 1) {
        auto close = getChildAt(1);
        close->setX(close->x() + 10);
    }
    auto title = std::make_shared<platform::Sprite>();
    ui::Frame::drawFrame(title->graphics(), 0, 0, kMenuWidth, 22);
    title->setY(-20);
    auto welcome =
        std::make_shared<ui::Text>(0xFFFFFF, 10, kMenuWidth, 1, "Welcome, " + TLDB::username.value_or(""));
    welcome->setY(6);
    title->addChild(welcome);
    addChildAt(title, 1);

    auto footer = std::make_shared<platform::Sprite>();
    ui::Frame::drawFrame(footer->graphics(), 0, 0, kMenuWidth, 22);
    // With the one option shown this gives min(181, 15) = 15, just below the row.
    footer->setY(std::min(181, 16 * shown_ - 1));
    logoutLine = std::make_shared<ui::Text>(kLogoutColor, 10, kMenuWidth, 1, "Logout");
    logoutLine->setY(6);
    footer->addChild(logoutLine);
    addChildAt(footer, 1);
}

void TLDBMenu::mouse_up(platform::MouseEvent& e) {
    if (!isPaused() && !isClosing() && !isMoving()) {
        // A release on Logout returns here, before ScrollList::mouse_up is reached.
        if (ui::Text::containsPoint(*logoutLine, e.stageX, e.stageY, 16)) {
            logout();
            return;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (ui::Text::containsPoint(*rows[i], e.stageX, e.stageY, 16)) {
                handler.at(i)();
                Main::playSFX("click");
                break;
            }
        }
    }
    ScrollList::mouse_up(e);
}

void TLDBMenu::logout() {
    if (isPaused() || isMoving()) {
        return;
    }
    beginClose();
    TLDB::logout();
    Main::playSFX("click");
}

}  // namespace ysmar::tldb

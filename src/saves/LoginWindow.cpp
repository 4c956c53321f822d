/*
 * Builds the TLDB/Net login window and handles its input. created makes the fields and button with
 * handlers holding a weak pointer, so Enter or a click after the window is gone does nothing.
 * Enter in the name queues a one-frame wait through a stage ENTER_FRAME listener. login hands the
 * name, password and check-box state to TLDB::login, whose reply closes the window and runs
 * onLogin only on success.
 */
#include "saves/LoginWindow.h"

#include "platform/Stage.h"
#include "platform/WebPage.h"
#include "saves/SaveGame.h"
#include "saves/TLDB.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"

#include <algorithm>

namespace ysmar::tldb {

namespace {

constexpr int kWidth = 226;
constexpr int kHeight = 154;
constexpr int kMaxLen = 14;

}  // namespace

LoginWindow::LoginWindow(std::function<void()> then)
    : Window(kWidth, kHeight, 1, true, 2, true), onLogin(std::move(then)) {
    auto title = std::make_shared<ui::Text>(0xFFFFFF, 10, kWidth, 1, "TLDB/Net Login");
    title->setY(4);
    addPart(title);
    ui::Frame::drawWhiteDivider(graphics(), 4, 16, kWidth - 8);
    addPart(ui::Text::label("Name:", 4, 32));
    addPart(ui::Text::label("Pass:", 4, 60));

    // The leading spaces leave room for the check box drawn at the line's left edge.
    auto_ = ui::Text::label("   Save Password?", 4, 88, Main::LINK_COLOR);
    ui::Frame::drawFrame(auto_->graphics(), 0, -5, 20, 20, true);
    auto mark = std::make_shared<platform::Sprite>();
    auto& g = mark->graphics();
    g.beginFill(0xEAEAEA, 1);
    g.drawRect(7, 2, 7, 7);
    g.endFill();
    g.beginFill(0x000000, 1);
    g.drawRect(7, 1, 7, 1);
    g.drawRect(7, 9, 7, 1);
    g.drawRect(6, 2, 1, 7);
    g.drawRect(14, 2, 1, 7);
    g.endFill();
    // The mark, a light square with a black outline, starts hidden, so the box starts unchecked;
    // savePassword and mouse_up read it as the line's child 0.
    mark->setVisible(false);
    auto_->addChild(mark);
    addPart(auto_);

    create = std::make_shared<ui::Text>(Main::LINK_COLOR, 10, kWidth, 1, "Create TLDB Account");
    create->setY(108);
    addPart(create);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::created() {
    // The fields' Enter handlers reach the window only while it lives.
    std::weak_ptr<LoginWindow> self = std::static_pointer_cast<LoginWindow>(shared_from_this());
    uname = ui::TextField::create(kMaxLen, [self] {
        if (auto w = self.lock()) {
            w->changeFocus();
        }
    });
    uname->wide = true;
    uname->setX(64);
    uname->setY(32);
    addChild(uname);
    pass = ui::TextField::create(
        kMaxLen,
        [self] {
            if (auto w = self.lock()) {
                w->login();
            }
        },
        "", true, true);
    pass->wide = true;
    pass->setX(64);
    pass->setY(60);
    addChild(pass);
    auto button = ui::Button::create(
        "Login",
        [self] {
            if (auto w = self.lock()) {
                w->login();
            }
        },
        true);
    button->setX((kWidth - 94) / 2 + 4);
    button->setY(130);
    addChild(button);
}

bool LoginWindow::savePassword() const {
    return auto_->numChildren() > 0 && auto_->getChildAt(0)->visible();
}

void LoginWindow::changeFocus() {
    // The window ignores input for one frame, then the password field takes the keys.
    if (waiting_.lock()) {
        return;
    }
    auto s = stage();
    if (!s) {
        return;
    }
    // This null entry is the one doChangeFocus later erases, as the first null it finds in
    // Main::menus.
    Main::menus.push_back(nullptr);
    s->addEventListener(platform::Event::ENTER_FRAME,
                        std::static_pointer_cast<LoginWindow>(shared_from_this()),
                        &LoginWindow::doChangeFocus);
    waiting_ = s;
}

void LoginWindow::doChangeFocus(platform::Event&) {
    auto it = std::find(Main::menus.begin(), Main::menus.end(), nullptr);
    if (it != Main::menus.end()) {
        Main::menus.erase(it);
    }
    if (auto s = waiting_.lock()) {
        s->removeEventListener(platform::Event::ENTER_FRAME, this, &LoginWindow::doChangeFocus);
    }
    waiting_.reset();
    // No focus is given if the window has begun closing in the meantime.
    if (pass && !isClosing()) {
        pass->grabFocus(nullptr);
    }
}

void LoginWindow::login() {
    if (isPaused() || isClosing() || TLDB::loginPending()) {
        return;  // one login at a time
    }
    const std::string name = uname->getText();
    const std::string password = pass->getText();
    // The name is checked before the password, so with both empty only the username notice shows.
    if (name.empty()) {
        ui::SaveGame::notice("You must enter a username.", 0);
        return;
    }
    if (password.empty()) {
        ui::SaveGame::notice("You must enter a password.", 0);
        return;
    }
    std::weak_ptr<LoginWindow> self = std::static_pointer_cast<LoginWindow>(shared_from_this());
    TLDB::login(name, password, savePassword(), [self](bool ok) {
        if (auto w = self.lock()) {
            w->onLoggedIn(ok);
        }
    });
}

void LoginWindow::onLoggedIn(bool ok) {
    // A failed login leaves the window open with its fields as typed.
    if (!ok || isClosing()) {
        return;
    }
    beginClose();
    if (onLogin) {
        // Called through a copy, so the function stays alive while it runs even if it replaces
        // onLogin.
        auto then = onLogin;
        then();
    }
}

void LoginWindow::mouse_up(platform::MouseEvent& e) {
    if (!isPaused() && !isClosing()) {
        // The check-box line is tested before the account link; a hit toggles the mark that
        // savePassword reads.
        if (ui::Text::containsPoint(*auto_, e.stageX, e.stageY, 24)) {
            auto mark = auto_->getChildAt(0);
            mark->setVisible(!mark->visible());
        } else if (ui::Text::containsPoint(*create, e.stageX, e.stageY, 16)) {
            // With no account page, nothing is opened.
            if (auto page = TLDB::accountPage()) {
                platform::WebPage::open(*page);
            }
        }
    }
    // The base handler runs for every release, paused or not.
    Window::mouse_up(e);
}

}  // namespace ysmar::tldb

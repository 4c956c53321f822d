#pragma once

#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <functional>
#include <memory>

namespace ysmar::tldb {

// "TLDB/Net Login": name and password (masked), "Save Password?", the account-creation link
// and the Login button. Enter in the name moves to the password on the next frame; Enter in
// the password logs in. The window stays open until a login succeeds, then runs onLogin.
// Both fields take any letter, not only the font's: a name or password outside ASCII is sent
// as UTF-8.
class LoginWindow : public ui::Window {
public:
    explicit LoginWindow(std::function<void()> onLogin);
    ~LoginWindow() override;

    std::shared_ptr<ui::TextField> uname;
    std::shared_ptr<ui::TextField> pass;
    std::shared_ptr<ui::Text> auto_;
    std::function<void()> onLogin;
    std::shared_ptr<ui::Text> create;

    virtual void changeFocus();
    virtual void doChangeFocus(platform::Event& e);
    virtual void login();
    virtual void onLoggedIn(bool ok);

    bool savePassword() const;

protected:
    void created() override;
    void mouse_up(platform::MouseEvent& e) override;

private:
    std::weak_ptr<platform::Stage> waiting_;
};

}  // namespace ysmar::tldb

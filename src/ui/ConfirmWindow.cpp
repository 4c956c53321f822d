/*
 * Builds a yes/no question window. The question is broken by DialogBox::breakLines at width 27,
 * and each line becomes its own Text, with two buttons below. Yes closes the window and then runs
 * the caller's action, while No only closes it.
 */
#include "ui/ConfirmWindow.h"

#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

#include <sstream>

namespace ysmar::ui {

int ConfirmWindow::lineCount(const std::string& question) {
    std::string out;
    return DialogBox::breakLines(out, question, 27);
}

ConfirmWindow::ConfirmWindow(const std::string& question, std::function<void()> onYes)
    : Window(280, lineCount(question) * 14 + 38, 1, true, 2, false) {
    std::string broken;
    int n = DialogBox::breakLines(broken, question, 27);
    std::istringstream lines(broken);
    std::string line;
    for (int i = 0; i < n && std::getline(lines, line); ++i) {
        auto text = std::make_shared<Text>(0xFFFFFF, 10, 280, 1, line);
        text->setY(4 + 14 * i);
        addPart(text);
    }
    // The buttons live inside this window, so the window outlives their actions.
    auto yes = Button::create("Yes", [this, onYes = std::move(onYes)] {
        beginClose();
        if (onYes) {
            onYes();
        }
    });
    yes->setX(8);
    yes->setY(14 * n + 12);
    auto no = Button::create("No", [this] { beginClose(); });
    no->setX(224);
    no->setY(14 * n + 12);
    addPart(yes);
    addPart(no);
}

}  // namespace ysmar::ui

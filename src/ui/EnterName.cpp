/*
 * Runs the modal new-game window for the god's name and gender and reports them once through
 * onSelect. Two portraits drawn at the same place share the window, and which one is visible is
 * the gender state. The gender button swaps them, and Ok or Enter in the field reports.
 */
#include "ui/EnterName.h"

#include "shell/Screens.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

namespace {

// Places a part and returns it, so the part can be created, placed and stored in one expression.
template <class T>
std::shared_ptr<T> at(std::shared_ptr<T> object, double x, double y) {
    object->setX(x);
    object->setY(y);
    return object;
}

}  // namespace

EnterName::EnterName(OnSelect onSelect) : Window(206, 114, 1, true, 0), onSelect_(std::move(onSelect)) {
    male_ = std::make_shared<platform::Sprite>();
    Screens::drawYsmar(male_->graphics(), {0.5, -49.5, 1});
    female_ = std::make_shared<platform::Sprite>();
    Screens::drawYsmar(female_->graphics(), {0.5, -49.5, 4});
    female_->setVisible(false);
    auto panel = std::make_shared<platform::Sprite>();
    Frame::drawFrame(panel->graphics(), -4, 46, 214, 102);
    addPart(male_);
    addPart(female_);
    addPart(panel);
    addPart(Text::label("Gender:", 4, 62));
    addPart(Text::label("Name:", 4, 92));
    // The window owns its parts, and they call back into it: they hold it by a plain pointer.
    field_ = at(TextField::create(12, [this] { confirm(); }, names[0]), 64, 92);
    addPart(field_);
    gender_ = at(Button::create(genders[0], [this] { toggleGender(); }), 94, 58);
    addPart(gender_);
    addPart(at(Button::create("Cancel", [this] { beginClose(); }), 110, 119));
    addPart(at(Button::create("Ok", [this] { confirm(); }), 8, 119));
}

// The gender is read from which portrait is visible, so toggleGender must keep exactly one of them
// shown.
int EnterName::gender() const {
    return male_->visible() ? 0 : 1;
}

void EnterName::toggleGender() {
    int to = 1 - gender();
    gender_->setText(genders[to]);
    male_->setVisible(to == 0);
    female_->setVisible(to == 1);
    // The name is replaced only while it is still the other gender's default, so a typed name
    // survives the toggle.
    if (field_->getText() == names[1 - to]) {
        field_->setText(names[to]);
    }
}

void EnterName::confirm() {
    if (isClosing() || !onSelect_) {
        return;
    }
    beginClose();
    int g = gender();
    std::string name = field_->getText();
    // An empty field reports the default name of the chosen gender.
    if (name.empty()) {
        name = names[g];
    }
    markReported();
    // The handler is moved out before it runs, so a later Ok or Enter finds none and reports
    // nothing.
    auto report = std::move(onSelect_);
    onSelect_ = nullptr;
    report(name, g);
}

}  // namespace ysmar::ui

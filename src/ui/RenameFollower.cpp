/*
 * Builds the rename window: a text field prefilled with the follower's current name, plus Rename
 * and Close buttons. The field's callback and the Rename button both go to confirm(), which
 * applies the name and closes.
 */
#include "ui/RenameFollower.h"

#include "model/Follower.h"
#include "ui/Button.h"

namespace ysmar::ui {

RenameFollower::RenameFollower(std::shared_ptr<Follower> follower, std::shared_ptr<Text> label)
    : Window(206, 78, 1, true, 2), follower_(std::move(follower)), label_(std::move(label)) {
    addPart(Text::label("Rename Follower:", 4, 4));
    // With no follower the field starts empty.
    field_ = TextField::create(14, [this] { confirm(); }, follower_ ? follower_->name : std::string());
    field_->setX(33);
    field_->setY(25);
    addPart(field_);
    auto close = Button::create("Close", [this] { beginClose(); });
    close->setX(120);
    close->setY(52);
    addPart(close);
    auto rename = Button::create("Rename", [this] { confirm(); });
    rename->setX(8);
    rename->setY(52);
    addPart(rename);
}

void RenameFollower::confirm() {
    // Once closing has begun, further confirms are ignored. This covers the field callback and the
    // button both firing.
    if (isClosing()) {
        return;
    }
    markReported();
    std::string name = field_->getText();
    // An empty name, or no follower, leaves the name unchanged. The caller's label is updated only
    // when one was given.
    if (!name.empty() && follower_) {
        follower_->name = name;
        if (label_) {
            label_->setText(name);
        }
    }
    beginClose();
}

}  // namespace ysmar::ui

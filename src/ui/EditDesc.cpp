/*
 * Runs the modal description editor, whose Ok button reports the edited text once through onSelect
 * and closes it. Cancel only closes the editor.
 */
#include "ui/EditDesc.h"

#include "ui/Button.h"
#include "ui/Text.h"

namespace ysmar::ui {

EditDesc::EditDesc(std::function<void(const std::string&)> onSelect, const std::string& desc)
    : Window(184, 144, 1, true, 2), onSelect_(std::move(onSelect)) {
    addPart(Text::label("Description:", 4, 4));
    editor_ = TextField::create<TextArea>(7, 16, desc);
    editor_->setX(12);
    editor_->setY(24);
    addPart(editor_);
    auto cancel = Button::create("Cancel", [this] { beginClose(); });
    cancel->setX(88);
    cancel->setY(120);
    addPart(cancel);
    auto ok = Button::create("Ok", [this] { confirm(); });
    ok->setX(8);
    ok->setY(120);
    addPart(ok);
}

void EditDesc::created() {
    // The editor takes the keyboard from any other field at once, without a sound.
    editor_->grabFocus(nullptr);
}

// Closing, or a handler already used, makes a second Ok do nothing. The handler is moved out
// before it runs, so it reports at most once.
void EditDesc::confirm() {
    if (isClosing() || !onSelect_) {
        return;
    }
    markReported();
    beginClose();
    auto report = std::move(onSelect_);
    onSelect_ = nullptr;
    report(editor_->getText());
}

}  // namespace ysmar::ui

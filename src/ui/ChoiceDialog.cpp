/*
 * Builds a window of labelled choices with icons. The window is sized from the labels, and then
 * each choice adds its label and its icon as parts in choice order, which entryParts relies on to
 * find them again by index. A click tests each enabled choice's icon and label and reports that
 * index. With a close box, the window also starts closing and drops its callback, so onClose,
 * which reports -1, finds none to call.
 */
#include "ui/ChoiceDialog.h"

#include "model/FollowerType.h"
#include "shell/Main.h"

#include <algorithm>

namespace ysmar::ui {

namespace {

// Where a label longer than 24 characters breaks: its last blank at or before index 24,
// or -1 without one.
int labelBreak(const std::string& label) {
    // rfind from position 24 searches indexes 0 to 24, so a blank right at 24 still counts.
    auto b = label.rfind(' ', 24);
    return b == std::string::npos ? -1 : static_cast<int>(b);
}

}  // namespace

// Each character is 10 wide, plus 64 for the icon and margins, and each row is 32 high: six labels
// of up to 12 characters give 12 * 2 * 10 + 64 = 304 by 3 * 32 = 96.
ChoiceDialog::ChoiceDialog(const std::vector<std::string>& labels, const std::vector<int>& icons,
                           OnSelect onSelect, std::optional<std::vector<bool>> selectable, int frame,
                           bool closeButton, int textAlign, int align, bool modal, bool tintIcons,
                           std::uint32_t disabledColour)
    : Window(getWidth(labels) * 10 + 64, getHeight(labels) * 32, align, modal, frame, closeButton),
      entries_(static_cast<int>(labels.size())) {
    // This must be set before the entries are placed, because place colours each one by isEnabled.
    selectable_ = std::move(selectable);
    const int n = entries_;
    auto place = [&](int i, int x, int y) {
        std::uint32_t colour = isEnabled(i) ? 0xFFE981 : disabledColour;
        auto label = createText(colour, textAlign, labels[i], y);
        label->setX(x + 32);
        // A choice without an icon id gets -1, which draws a question mark.
        int id = i < static_cast<int>(icons.size()) ? icons[i] : -1;
        auto icon = createIcon(id);
        icon->setX(x);
        icon->setY(icon->y() + y);
        if (id >= 8 && id <= 35) {
            icon->setX(icon->x() + 8);
            icon->setY(icon->y() + 8);
        }
        if (tintIcons) {
            Text::_setColor(*icon, colour);
        }
        // The label goes in before the icon, so choice i ends up as the pair of children that
        // entryParts expects.
        addPart(label);
        addPart(icon);
    };
    if (n <= 5) {
        for (int i = 0; i < n; ++i) {
            place(i, 0, 32 * i);
        }
    } else {
        // With seven choices, half is 3: choices 0 to 2 fill the left column, 3 to 5 fill the
        // right column from x = width / 2, and choice 6 sits on row 3, a quarter width left of the
        // right column.
        int half = n / 2;
        int x = 0;
        for (int i = 0; i < half; ++i) {
            place(i, x, 32 * i);
        }
        x += width_ / 2;
        for (int i = half; i < 2 * half; ++i) {
            place(i, x, 32 * (i - half));
        }
        if (n % 2 == 1) {
            place(n - 1, x - width_ / 4, 32 * half);
        }
    }
    onSelect_ = std::move(onSelect);
}

bool ChoiceDialog::isEnabled(int i) const {
    // A choice is enabled when there is no selectable list, or when its index lies past the end of
    // that list.
    return !selectable_ || i >= static_cast<int>(selectable_->size()) || (*selectable_)[i];
}

std::shared_ptr<Text> ChoiceDialog::createText(std::uint32_t colour, int textAlign, const std::string& label,
                                               int y) {
    auto text = std::make_shared<Text>(colour, 10, width_ / 2 - 32, textAlign);
    // The second line is white, cut to 24 characters and set 12 lower, and the pair starts 6
    // higher than a one-line label.
    if (label.size() > 24) {
        int b = labelBreak(label);
        // With no blank, b is -1: the first line is empty and the second line starts at index 0.
        text->setText(label.substr(0, std::max(b, 0)));
        auto second = std::make_shared<Text>(0xFFFFFF, 10, width_ / 2 - 32, textAlign,
                                             label.substr(static_cast<std::size_t>(b + 1), 24));
        second->setY(12);
        text->addChild(second);
        text->setY(y + 5);
    } else {
        text->setText(label);
        text->setY(y + 11);
    }
    return text;
}

std::shared_ptr<platform::Sprite> ChoiceDialog::createIcon(int icon) {
    if (icon >= 0) {
        return Main::createCoreSprite(icon);
    }
    auto sprite = std::make_shared<platform::Sprite>();
    if (icon == -1) {
        auto q = std::make_shared<Text>(0xFFFFFF, 20, 32, 1, std::string("?"));
        q->setY(6);
        sprite->addChild(q);
        return sprite;
    }
    // Ids of -2 and below name follower types: -2 is type 0 and -5 is type 3. An invalid type
    // leaves the sprite empty.
    int index = -icon - 2;
    if (FollowerType::valid(index)) {
        std::vector<double> list;
        FollowerType::list[index]->draw(0.5, 0.5, list);
        Main::drawCore(sprite->graphics(), list);
    }
    return sprite;
}

int ChoiceDialog::getWidth(const std::vector<std::string>& labels) {
    int w = 0;
    for (const auto& label : labels) {
        // A long label with no blank counts as -1 here, so it adds no width.
        int n = label.size() > 24 ? labelBreak(label) : static_cast<int>(label.size());
        w = std::max(w, n);
    }
    return labels.size() >= 6 ? w * 2 : w;
}

int ChoiceDialog::getHeight(const std::vector<std::string>& labels) {
    int n = static_cast<int>(labels.size());
    // Two columns take half as many rows, rounded up: 7 choices need 4 rows.
    return n <= 5 ? n : (n + 1) / 2;
}

std::pair<std::shared_ptr<Text>, std::shared_ptr<platform::DisplayObject>> ChoiceDialog::entryParts(
    int i) const {
    // When the window has a close box, that box is child 0, so choice 2 sits at children 5 and 6.
    const int label = (closeButton_ ? 1 : 0) + 2 * i;
    return {std::static_pointer_cast<Text>(getChildAt(label)), getChildAt(label + 1)};
}

bool ChoiceDialog::isAnswer(const platform::DisplayObject& part) const {
    for (int i = 0; i < entries_; ++i) {
        const auto [label, icon] = entryParts(i);
        if (label.get() == &part || icon.get() == &part) {
            return isEnabled(i);
        }
    }
    return false;
}

void ChoiceDialog::mouse_up(platform::MouseEvent& e) {
    if (isPaused()) {
        return;
    }
    for (int i = 0; i < entries_; ++i) {
        if (!isEnabled(i)) {
            continue;
        }
        const auto [label, icon] = entryParts(i);
        if (!label || !icon) {
            break;
        }
        if (!Main::containsPoint(*icon, e.stageX, e.stageY) &&
            !Text::containsPoint(*label, e.stageX, e.stageY, 32)) {
            continue;
        }
        if (!onSelect_) {
            return;
        }
        if (closeButton_) {
            beginClose();
        }
        // The callback is copied before it runs. It is cleared when the window closes, so a later
        // onClose sends no -1.
        auto report = onSelect_;
        if (closeButton_) {
            onSelect_ = nullptr;
        }
        report(i);
        Main::playSFX("click");
        return;
    }
    if (closeButton_) {
        Window::mouse_up(e);
    }
}

bool ChoiceDialog::onClose() {
    if (onSelect_) {
        // Moving the callback out and clearing it first means -1 is reported at most once.
        auto report = std::move(onSelect_);
        onSelect_ = nullptr;
        report(-1);
    }
    return true;
}

}  // namespace ysmar::ui

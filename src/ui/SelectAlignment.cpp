/*
 * Builds the alignment chooser on SlideList, with pages 0 to 2. These index ysmar_desc,
 * ysmar_bonus, ysmar_penalty and alignment_names. For the current page, loadCur adds a portrait,
 * the alignment name and the wrapped description. It then adds the bonus in green, the penalty in
 * red, and a select button below the page's usual height. doSelect reports the page index once and
 * closes the list.
 */
#include "ui/SelectAlignment.h"

#include "model/FollowerType.h"
#include "shell/MainMenu.h"
#include "shell/Screens.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/LineBreak.h"

namespace ysmar::ui {

const std::array<std::string, 3> SelectAlignment::ysmar_desc = {
    "Evil ysmars believe that their cause is paramount, regardless of what sacrifices they make to "
    "achieve their goals.",
    "Neutral ysmars believe in balance, that both good and evil have their place in the world depending "
    "on the situation.",
    "Good ysmars follow the ideology that every follower's life is priceless, and no cause is worth the "
    "death of a friend.",
};
const std::array<std::string, 3> SelectAlignment::ysmar_bonus = {
    "+50% Attack Damage", "Learns Good and Evil Spells", "1% HP Regen per Second"};
const std::array<std::string, 3> SelectAlignment::ysmar_penalty = {
    "Trouble with Good Followers", "No Follower Bonuses", "Trouble with Evil Followers"};

SelectAlignment::SelectAlignment(std::function<void(int)> select)
    : SlideList(280, 146, 2, true), onSelect(std::move(select)) {
    auto bar = std::make_shared<platform::Sprite>();
    bar->setY(-28);
    Frame::drawFrame(bar->graphics(), 0, 0, 280, 22);
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 280, 1, std::string("  Select an Alignment"));
    title->setY(6);
    bar->addChild(title);
    // The title bar sits 28 pixels above the pages, at child index 0.
    addPart(bar, 0);
}

void SelectAlignment::drawFrame(platform::Sprite& page) {
    // Taller than a plain page, to reach behind the Select button.
    Frame::drawFrame(page.graphics(), -4, -4, width_ + 8, height_ + 31);
}

void SelectAlignment::appendText(const std::string& text, platform::Sprite& parent, double x, double y) {
    parent.addChild(Text::label(text, x, y));
}

void SelectAlignment::loadCur(platform::Sprite& page) {
    const int p = cur_;
    auto portrait = std::make_shared<platform::Sprite>();
    portrait->setX(4);
    portrait->setY(4);
    Frame::drawFrame(portrait->graphics(), 0, 0, 76, 76, true);
    // The portrait index is gender times three plus the alignment. For example, gender 1 on page 1
    // gives portrait 4.
    Screens::drawYsmarCropped(portrait->graphics(), 3.5, 3.5, MainMenu::player_gender * 3 + p);
    page.addChild(portrait);
    appendText("ALIGNMENT: " + FollowerType::alignment_names[p], page, 84, 7);

    const std::string& desc = ysmar_desc[p];
    std::size_t i = 0;
    std::size_t length = 19;
    double x = 84;
    double y = 19;
    // Beside the portrait, lines of 19 characters start at y 19, 31, 43, 55 and 67. When y passes
    // 76, the text moves once to y 81 at x 4 with 27-character lines. The loop stops when the
    // remainder fits on one line.
    while (desc.size() - i > length) {
        auto [end, next] = breakLine(desc, i, length);
        appendText(desc.substr(i, end - i), page, x, y);
        i = next;
        y += 12;
        if (y > 76 && x == 84) {
            y = 81;
            x = 4;
            length = 27;
        }
    }
    // The remainder, at most one line's worth, is always written after the loop.
    appendText(desc.substr(i), page, x, y);

    page.addChild(Text::label(ysmar_bonus[p], 4, 116, 0x60E000));
    page.addChild(Text::label(ysmar_penalty[p], 4, 128, 0xFF0000));

    auto button = Button::create("Select " + FollowerType::alignment_names[p], [this] { doSelect(); });
    button->setX(8);
    button->setY(144);
    page.addChild(button);
}

void SelectAlignment::doSelect() {
    // This runs only once. onSelect is cleared below, so later presses return here.
    if (isClosing() || !onSelect) {
        return;
    }
    markReported();
    beginClose();
    // The callback is moved to a local before it is called, so it may set a new onSelect without
    // being cleared.
    auto report = std::move(onSelect);
    onSelect = nullptr;
    report(cur_);
}

}  // namespace ysmar::ui

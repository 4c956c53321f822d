/*
 * Lays out a skill book's window: the book's row at the top, a framed strip of the active team's
 * followers, each a SelectFollower bound to the shown book, and a Close button that holds the
 * window only weakly.
 */
#include "screens/BookInfo.h"

#include "screens/BookList.h"
#include "screens/_BookInfo/SelectFollower.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

BookInfo::BookInfo(std::shared_ptr<Book> book) : Window(280, 127, 1, true, 2, false), book(std::move(book)) {}

void BookInfo::created() {
    BookList::addBook(*book, *this, 4, 4);
    showPlayerTeam(book);
    addChild(Text::label("Select Target", 4, 105, 0xFF6666));
    std::weak_ptr<BookInfo> weak = std::static_pointer_cast<BookInfo>(shared_from_this());
    auto close = Button::create("Close", [weak] {
        if (auto self = weak.lock()) {
            self->beginClose();
        }
    });
    close->setX(194);
    close->setY(101);
    addChild(close);
}

void BookInfo::showPlayerTeam(const std::shared_ptr<Book>& shown) {
    addChild(Text::label("Active Followers:", 4, 39));
    Frame::drawFrame(graphics(), 4, 52, 198, 41, true, 0x000000, 0.5);
    for (std::size_t i = 0; i < Main::player_team.size(); ++i) {
        // Followers are 32 pixels apart from x 7, so the third sits at x 71.
        auto target = _BookInfo::SelectFollower::create(Main::player_team[i], 32.0 * static_cast<double>(i) + 7, 55,
                                                        shown);
        addChild(target);
        targets_.push_back(target);
    }
}

}  // namespace ysmar::ui

/*
 * Lists the held skill books and draws book rows for other screens. The constructor sizes the list
 * from the counts; created() adds a row for each id with a positive count, ItemList::ROW apart
 * from y 4, or a notice when there are none. Clicking a row closes this list and opens that book's
 * BookInfo.
 */
#include "screens/BookList.h"

#include "model/Book.h"
#include "model/Item.h"
#include "screens/BookInfo.h"
#include "screens/ItemList.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Text.h"

namespace ysmar::ui {

BookList::BookList(std::vector<int> counts)
    : ScrollList(280, count(counts) * ItemList::ROW + 6, true), counts_(std::move(counts)) {}

int BookList::count(const std::vector<int>& counts) {
    return ItemList::count(counts);
}

int BookList::getBookBG(const Book& book) {
    // A book whose skill id is not valid gets the background for type -1.
    const int t = skill::Skill::valid(book.skill) ? skill::Skill::list[static_cast<std::size_t>(book.skill)]->type : -1;
    return Main::getBGForType(t);
}

void BookList::created() {
    double y = 4;
    bool any = false;
    // Ids past either the counts or Book::list are skipped, so the shorter of the two bounds the
    // rows.
    for (std::size_t id = 0; id < counts_.size() && id < Book::list.size(); ++id) {
        if (counts_[id] > 0) {
            _addBook(Book::list[id], counts_[id], *inner_, 4, y);
            y += ItemList::ROW;
            any = true;
        }
    }
    if (!any) {
        auto none = std::make_shared<Text>(0xFFFFFF, 10, 272, 1, "You have no books.");
        none->setX(4);
        none->setY(15);
        inner_->addChild(none);
    }
}

std::shared_ptr<platform::Sprite> BookList::addIcon(const Book& book, platform::Sprite& target, double x, double y,
                                                    int count, bool highlight, bool showName, bool forceCount) {
    auto icon = std::make_shared<platform::Sprite>();
    icon->setX(x);
    icon->setY(y);
    // Book pictures follow the item pictures: book 2 is drawn at ITEM_ST + Item::list.size() + 2.
    const int picture = Main::ITEM_ST + static_cast<int>(Item::list.size()) + book.id;
    Main::drawCore(icon->graphics(), {0.5, 0.5, double(getBookBG(book)), 0.5, 0.5, double(picture)});
    auto taught = Main::createCoreSprite(Main::getSkillImage(book.skill));
    taught->setAlpha(0.25);
    // The faint skill icon lets clicks through to the book icon beneath it.
    taught->setMouseEnabled(false);
    icon->addChild(taught);
    if (showName) {
        icon->addChild(Text::label(book.name, 36, 0, highlight ? Main::LINK_COLOR : 0xFFFFFF));
    }
    target.addChild(icon);
    // The count goes onto target, not onto the returned icon.
    ItemList::addCount(target, count, x, y, forceCount);
    return icon;
}

std::shared_ptr<platform::Sprite> BookList::addBook(const Book& book, platform::Sprite& target, double x, double y,
                                                    int count, bool highlight, bool forceCount) {
    auto icon = addIcon(book, target, x, y, count, highlight, true, forceCount);
    ItemList::addDescription(book.getDesc(), target, x, y);
    return icon;
}

void BookList::_addBook(const std::shared_ptr<Book>& book, int count, platform::Sprite& target, double x, double y) {
    auto icon = addBook(*book, target, x, y, count, true);
    std::weak_ptr<BookList> weak = std::static_pointer_cast<BookList>(shared_from_this());
    // The listener keeps the list only weakly and ignores releases while it is moving, paused or
    // closing.
    icon->addEventListener(platform::MouseEvent::MOUSE_UP, {icon.get(), "open"}, [weak, book](platform::Event&) {
        auto list = weak.lock();
        if (!list || list->isMoving() || list->isPaused() || list->isClosing()) {
            return;
        }
        list->beginClose();
        Main::openMenuLater(Window::create<BookInfo>(book));
        Main::playSFX("click");
    });
}

}  // namespace ysmar::ui

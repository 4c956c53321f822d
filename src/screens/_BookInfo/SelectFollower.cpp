/*
 * Shows one follower's card in a book's window and lets the player pick which skill the book
 * replaces. The constructor draws the card, asks the book once whether the follower can learn it,
 * and darkens the card if not. create only attaches the click listener when learning is possible,
 * so a darkened card never reacts. A click adds ShowSkills beside the book window, and the slot
 * chosen there goes to replace.
 */
#include "screens/_BookInfo/SelectFollower.h"

#include "battle/FollowerRenderer.h"
#include "battle/SpellButtons.h"
#include "model/Book.h"
#include "model/Follower.h"
#include "screens/ShowSkills.h"
#include "shell/Main.h"
#include "ui/Window.h"

namespace ysmar::ui::_BookInfo {

SelectFollower::SelectFollower(std::shared_ptr<Follower> follower, double x, double y, std::shared_ptr<Book> book)
    : follower(std::move(follower)), book(std::move(book)) {
    FollowerRenderer::drawFollower(graphics(), *this->follower, 0, 0);
    setX(x);
    setY(y);
    // This is decided once at construction and is not rechecked later.
    canLearn_ = this->book->canLearn(*this->follower);
    if (!canLearn_) {
        SpellButtons::darken(*this, 0.25);
    }
}

SelectFollower::~SelectFollower() {
    removeAllEventListeners();
}

std::shared_ptr<SelectFollower> SelectFollower::create(std::shared_ptr<Follower> follower, double x, double y,
                                                       std::shared_ptr<Book> book) {
    auto s = std::make_shared<SelectFollower>(std::move(follower), x, y, std::move(book));
    if (s->canLearn_) {
        s->addEventListener(platform::MouseEvent::MOUSE_UP, s.get(), &SelectFollower::mouse_up);
    }
    return s;
}

void SelectFollower::replace(const std::shared_ptr<Follower>& follower, const std::shared_ptr<Book>& book, int slot) {
    // Every window closes before the slot check, so an invalid slot still closes them but leaves
    // the book unread.
    Main::closeAll();
    // Only a skill the follower has can be given up: a free slot takes nothing.
    if (slot < 0 || static_cast<std::size_t>(slot) >= follower->skills.size()) {
        return;
    }
    book->use(*follower, slot, Main::book_list);
}

void SelectFollower::mouse_up(platform::MouseEvent&) {
    auto window = Main::getWindow(this);
    if (!canLearn_ || !window || (window->isModal() && window->isPaused()) || window->isClosing()) {
        return;
    }
    // The skill list is added to the book window's parent, not inside the book window.
    auto holder = window->parent();
    if (!holder) {
        return;
    }
    // The callback captures these copies, so the follower and the book stay alive after closeAll
    // removes this card.
    auto learner = follower;
    auto taught = book;
    auto list = Window::create<ShowSkills>(
        learner, [learner, taught](int slot) { replace(learner, taught, slot); }, taught->skill);
    holder->addChild(list);
    Main::playSFX("click");
}

}  // namespace ysmar::ui::_BookInfo

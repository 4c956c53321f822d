#pragma once

#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {
class Book;
class Follower;
}  // namespace ysmar

namespace ysmar::ui::_BookInfo {

// One follower of a book's window: its battle card, dark when it cannot learn the book. A
// click opens its skill list to choose the skill the book replaces.
class SelectFollower : public platform::Sprite {
public:
    std::shared_ptr<Follower> follower;
    std::shared_ptr<Book> book;

    SelectFollower(std::shared_ptr<Follower> follower, double x, double y, std::shared_ptr<Book> book);
    ~SelectFollower() override;
    static std::shared_ptr<SelectFollower> create(std::shared_ptr<Follower> follower, double x, double y,
                                                  std::shared_ptr<Book> book);

    bool canLearn() const { return canLearn_; }
    virtual void mouse_up(platform::MouseEvent& e);

    // What choosing slot s of the skill list does: every window closes, the book is read
    // and its skill takes the slot.
    static void replace(const std::shared_ptr<Follower>& follower, const std::shared_ptr<Book>& book, int slot);

private:
    bool canLearn_ = false;
};

}  // namespace ysmar::ui::_BookInfo

#pragma once

#include <memory>
#include <vector>

#include "platform/Sprite.h"
#include "ui/Window.h"

namespace ysmar {
class Book;
}

namespace ysmar::ui {

namespace _BookInfo {
class SelectFollower;
}

// The window of one skill book: the book and the active team; a follower that may learn it
// opens its skill list, where the skill to give up for the book's is chosen.
class BookInfo : public Window {
public:
    std::shared_ptr<Book> book;

    explicit BookInfo(std::shared_ptr<Book> book);
    void created() override;

    virtual void showPlayerTeam(const std::shared_ptr<Book>& book);

    const std::vector<std::shared_ptr<_BookInfo::SelectFollower>>& targets() const { return targets_; }

private:
    std::vector<std::shared_ptr<_BookInfo::SelectFollower>> targets_;
};

}  // namespace ysmar::ui

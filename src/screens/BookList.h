#pragma once

#include <memory>
#include <vector>

#include "platform/Sprite.h"
#include "ui/ScrollList.h"

namespace ysmar {
class Book;
}

namespace ysmar::ui {

// The skill books held, one row per book in id order; a click opens the book's window,
// where a follower of the active team is chosen to read it. Its statics draw the book rows
// of every book screen.
class BookList : public ScrollList {
public:
    explicit BookList(std::vector<int> counts);
    void created() override;

    static int count(const std::vector<int>& counts);
    // The background of a book: the element background of the skill it teaches.
    static int getBookBG(const Book& book);
    // The icon part of a row: the book's picture on its background with the taught skill's
    // icon faintly over it, the name at (36, 0) (0xFFE981 when highlighted) and, when forced
    // or above 1, the count under the picture in `target`. Returns the icon.
    static std::shared_ptr<platform::Sprite> addIcon(const Book& book, platform::Sprite& target, double x, double y,
                                                     int count, bool highlight, bool showName = true,
                                                     bool forceCount = false);
    // A whole row: the icon with the name and the book's description.
    static std::shared_ptr<platform::Sprite> addBook(const Book& book, platform::Sprite& target, double x, double y,
                                                     int count = 0, bool highlight = false, bool forceCount = false);

    const std::vector<int>& counts() const { return counts_; }

protected:
    virtual void _addBook(const std::shared_ptr<Book>& book, int count, platform::Sprite& target, double x, double y);

private:
    std::vector<int> counts_;
};

}  // namespace ysmar::ui

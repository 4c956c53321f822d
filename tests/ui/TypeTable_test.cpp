/*
 * Exercises the type chart window through the UI harness by opening a TypeTable, reading the
 * picture ids its grid draws, clicking cells and icons, and dragging the grid. The expected marks
 * and boxes are derived from EType::damage_table. Values above 1.1 should carry id 14, values
 * below 0.9 id 13, and anything in between no mark. Every click first goes through open, which
 * waits for the window to settle.
 */
#include "ui/UiFixture.h"

#include "model/EType.h"
#include "ui/DialogBox.h"
#include "ui/TypeTable.h"

using ysmar::EType;
using ysmar::Main;
using ysmar::test::UiTest;
using ysmar::ui::DialogBox;
using ysmar::ui::TypeTable;
using ysmar::ui::Window;

namespace {

class TypeTableTest : public UiTest {
protected:
    // Four frames is how long a window takes to slide in, so the table is at rest before any
    // coordinate is read from it.
    std::shared_ptr<TypeTable> open() {
        auto t = show(Window::create<TypeTable>());
        frames(4);
        return t;
    }
    // The box queued by the last click, if any.
    std::shared_ptr<DialogBox> queued() { return std::dynamic_pointer_cast<DialogBox>(Main::open_menu); }
    // A click on cell (column, row) of the grid in content coordinates.
    void clickCell(const TypeTable& t, int c, int r) {
        // Cells start 24 logical pixels in on both axes and are 16 wide. The y adds inner()'s
        // offset, so a scrolled grid still maps right: cell (2, 1) is clicked at x() + 56, y() +
        // inner()->y() + 40.
        click(t.x() + 16 * c + 24, t.y() + t.inner()->y() + 16 * r + 24);
    }
};

}  // namespace

TEST_F(TypeTableTest, MarksFollowTheDamageTable) {
    auto t = open();
    std::map<std::pair<int, int>, int> marks;
    // Each command's tiles are flat triples of x, y and picture id. Only ids 13 and 14 are grid
    // marks.
    for (const auto& cmd : t->inner()->graphics().commands()) {
        for (std::size_t i = 0; i + 2 < cmd.tiles.size(); i += 3) {
            int id = static_cast<int>(cmd.tiles[i + 2]);
            if (id == 13 || id == 14) {
                // Pixel to cell by truncation: an x of 48.5 gives (48.5 - 16.5) / 16 = 2, so
                // column 2.
                int c = static_cast<int>((cmd.tiles[i] - 16.5) / 16);
                int r = static_cast<int>((cmd.tiles[i + 1] - 16.5) / 16);
                marks[{r, c}] = id;
            }
        }
    }
    // The 17 by 17 table is indexed [row][column], matching the keys stored in marks above.
    for (int r = 0; r < 17; ++r) {
        for (int c = 0; c < 17; ++c) {
            double v = EType::damage_table[r][c];
            auto it = marks.find({r, c});
            if (v > 1.1) {
                ASSERT_NE(it, marks.end());
                EXPECT_EQ(it->second, 14);
            } else if (v < 0.9) {
                ASSERT_NE(it, marks.end());
                EXPECT_EQ(it->second, 13);
            } else {
                EXPECT_EQ(it, marks.end());
            }
        }
    }
    // Back to front: content, legend, "Attacker", header, close button, scroll hint.
    EXPECT_EQ(t->getChildAt(0), t->inner());
    // Index 2 is the label and is not checked.
    EXPECT_EQ(t->getChildAt(1), t->legend());
    EXPECT_EQ(t->getChildAt(3), t->header());
    EXPECT_EQ(t->getChildAt(4), t->closeButton());
    EXPECT_EQ(t->getChildAt(5), t->dragToScroll());
}

TEST_F(TypeTableTest, ClicksOpenTheRightBoxes) {
    auto t = open();
    // -1 means none found yet.
    int strongR = -1, strongC = -1, neutralR = -1, neutralC = -1;
    for (int r = 0; r < 17; ++r) {
        for (int c = 0; c < 17; ++c) {
            double v = EType::damage_table[r][c];
            // The first hits in row-major order, limited to rows 0 to 7. The else keeps a strong
            // cell from ever counting as neutral.
            if (v > 1.1 && strongR < 0 && r < 8) {
                strongR = r;
                strongC = c;
            } else if (v >= 0.9 && v <= 1.1 && neutralR < 0 && r < 8) {
                neutralR = r;
                neutralC = c;
            }
        }
    }
    // Stop here if those rows hold no such cell, since the clicks below would use -1.
    ASSERT_GE(strongR, 0);
    ASSERT_GE(neutralR, 0);

    // A neutral cell answers with the click sound only.
    clickCell(*t, neutralC, neutralR);
    EXPECT_EQ(played("click"), 1);
    EXPECT_FALSE(queued());

    clickCell(*t, strongC, strongR);
    auto box = queued();
    ASSERT_TRUE(box);
    // The strong box names the row's type, so rows are the attackers.
    EXPECT_NE(box->text().find(EType::type_names[strongR]), std::string::npos);
    EXPECT_NE(box->text().find("effective"), std::string::npos);
    // The substring search for "effective" would also match "ineffective", so this rules that
    // wording out.
    EXPECT_EQ(box->text().find("ineffective"), std::string::npos);
    EXPECT_EQ(box->numLines(), 2);
    // One frame for the box to take input, then Escape and ten frames for it to close.
    frames(1);
    host->keyUp(ysmar::platform::KeyboardEvent::ESCAPE, 0);
    frames(10);

    // A row icon: the attacking type's name box; a column icon in the header: the defender's.
    Main::open_menu.reset();
    // An x offset of 8 lies left of the first column at 24, so this hits the icon of row 3.
    click(t->x() + 8, t->y() + t->inner()->y() + 16 * 3 + 24);
    ASSERT_TRUE(queued());
    EXPECT_EQ(queued()->numLines(), 1);
    EXPECT_NE(queued()->text().find(EType::type_names[3]), std::string::npos);
    frames(1);
    host->keyUp(ysmar::platform::KeyboardEvent::ESCAPE, 0);
    frames(10);
    Main::open_menu.reset();
    // A y offset of 8 is above the first row, which is the header icon for column 5.
    click(t->x() + 16 * 5 + 24, t->y() + 8);
    ASSERT_TRUE(queued());
    EXPECT_NE(queued()->text().find(EType::type_names[5]), std::string::npos);
    frames(1);
    host->keyUp(ysmar::platform::KeyboardEvent::ESCAPE, 0);
    frames(10);
    Main::open_menu.reset();
    click(t->x() + 6, t->y() + 6);  // the corner
    EXPECT_FALSE(queued());
}

// The drag starts inside the grid, 150 below the window top.
TEST_F(TypeTableTest, DraggingScrollsTheGridUnderAFixedHeader) {
    auto t = open();
    double headerY = t->header()->y();
    double legendY = t->legend()->y();
    double x = t->x() + 16 * 3 + 24;
    double y0 = t->y() + 150;
    press(x, y0);
    // Eight steps of 8 pixels up, one frame apart, which is 64 in all, matching the release point.
    for (int i = 1; i <= 8; ++i) {
        move(x, y0 - 8 * i);
        frames(1);
    }
    release(x, y0 - 64);
    EXPECT_FALSE(queued());  // the release ends a drag: nothing opens
    // Thirty frames let any scrolling finish before positions are compared.
    frames(30);
    EXPECT_LT(t->inner()->y(), 0);
    EXPECT_EQ(t->header()->y(), headerY);
    EXPECT_EQ(t->legend()->y(), legendY);
}

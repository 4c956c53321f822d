/*
 * Tests the save and load windows through clicks and drags: their layout, the first free slot name
 * a new save takes, saving into a new slot or over an old one behind a yes/no question, failed
 * writes and loads, and the online rows. Each test starts a game in play with newGame, writes
 * slots with Main::saveGame or writeRaw, opens a window with open and then checks the rows, the
 * notice on top and the slot files on disk. Files are compared as whole text before and after, so
 * an unchanged slot must be byte-for-byte equal.
 */
#include "saves/SlotFixture.h"

#include "platform/Files.h"
#include "saves/LoadGame.h"
#include "saves/LoginWindow.h"
#include "saves/SaveGame.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"

#include <unistd.h>

using namespace ysmar;
using namespace ysmar::test;
using ui::LoadGame;
using ui::SaveGame;
using ui::SaveSlot;
using ui::Window;
namespace fs = std::filesystem;

namespace {

// Adds a whole-file read of one slot, so a test can check that a refused or failed save left the
// old bytes untouched.
class ScreensTest : public SlotTest {
protected:
    // The name is joined to the data folder; the slot names used are the bare names that listSaves
    // returns.
    std::string fileText(const std::string& name) const { return readText(folder() / name); }
};

}  // namespace

// Two slots get 70-pixel rows and each caption row gets 35, so the expected offsets are 0, 70, 140
// and 140 + 35 = 175. The window height is 3 * 70 = 210, which is the sum of those rows: 70 + 70 +
// 35 + 35.
TEST_F(ScreensTest, TheSaveScreenListsTheSlotsThenNewAndUploadUnderItsTitle) {
    newGame("Kel", {0}, 10);
    ASSERT_TRUE(Main::saveGame("save002"));
    // The autosave is written after save002 but listed first, so the order is not the order of
    // writing.
    ASSERT_TRUE(Main::autosave());
    auto w = open<SaveGame>(Main::listSaves());
    EXPECT_EQ(w->saves, (std::vector<std::string>{"autosave", "save002"}));
    EXPECT_EQ(w->winHeight(), 3 * 70);
    ASSERT_EQ(w->inner()->numChildren(), 4);
    const double ys[] = {0, 70, 140, 175};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row(*w, i)->y(), ys[i]);
    }
    EXPECT_EQ(lines(*row(*w, 0))[0], "AUTOSAVE:Kel");
    // Text glyphs are read with blanks left out, which is why the labels appear run together.
    EXPECT_EQ(lines(*row(*w, 2))[0], "NewSaveSlot");
    EXPECT_EQ(lines(*row(*w, 3))[0], "UploadSave");
    // Content, title strip, close button (8 px further left), scroll hint (6 px).
    auto bar = std::dynamic_pointer_cast<platform::Sprite>(w->getChildAt(1));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->y(), -20);
    EXPECT_EQ(lines(*bar), (std::vector<std::string>{"ChooseaSlottoSave"}));
    EXPECT_EQ(w->getChildAt(2), w->closeButton());
    // The child order checked above is content, title strip, close button, scroll hint; the x
    // offsets are taken from the 306-pixel width.
    EXPECT_EQ(w->closeButton()->x(), 306 - 16 - 8);
    EXPECT_EQ(w->getChildAt(3), w->dragToScroll());
    EXPECT_EQ(w->dragToScroll()->x(), 306 + 10 - 6);

    auto l = open<LoadGame>(Main::listSaves());
    // The load window has no new-slot or upload row, only a single Download row of 35 pixels, so
    // its height is 2 * 70 + 35 = 175.
    EXPECT_EQ(l->winHeight(), 2 * 70 + 35);
    ASSERT_EQ(l->inner()->numChildren(), 3);
    EXPECT_EQ(row(*l, 2)->y(), 140);
    EXPECT_EQ(lines(*row(*l, 2)), (std::vector<std::string>{"DownloadSave", "ClicktoloadfromTLDB/Net."}));
    EXPECT_EQ(lines(*std::dynamic_pointer_cast<platform::Sprite>(l->getChildAt(1))),
              (std::vector<std::string>{"ChooseaSlottoLoad"}));
}

// Numbering starts at 1 and takes the lowest number not yet in use; "autosave" takes no number.
// For {save001, save003} that is 2, and for {save001, save002} it is 3.
TEST_F(ScreensTest, ANewSlotTakesTheFirstFreeNumberAndStopsAt999) {
    const struct {
        std::vector<std::string> names;
        const char* next;
    } cases[] = {{{}, "save001"},
                 {{"save001", "save003"}, "save002"},
                 {{"autosave", "save002"}, "save001"},
                 {{"save001", "save002"}, "save003"}};
    for (const auto& c : cases) {
        // These windows are only created and then closed, never put on the stack, since
        // newSlotName needs no frames.
        auto w = Window::create<SaveGame>(c.names);
        EXPECT_EQ(w->newSlotName(), c.next);
        w->beginClose();
    }

    // Every slot taken: nothing is written and the player is told.
    newGame("Kel", {0}, 10);
    std::vector<std::string> all;
    // Fills every number from 1 to 999 so that no free name is left; padZero3 gives the
    // three-digit form.
    for (int k = 1; k <= 999; ++k) {
        all.push_back("save" + SaveSlot::padZero3(k));
        writeRaw(all.back(), {0});
    }
    auto w = open<SaveGame>(Main::listSaves());
    EXPECT_EQ(w->newSlotName(), "");
    // Rows 0 to 998 hold the slots, so row 999 is "New Save Slot". checkSave is called on it
    // directly.
    w->checkSave(*row(*w, 999));
    frames(2);
    EXPECT_EQ(noticeText(), "Unable to Save Game!");
    // The list must still hold exactly the 999 files written by hand, so no extra file was
    // created.
    EXPECT_EQ(Main::listSaves(), all);
}

// The first save goes through the New row; the second goes over save001, and "No" must leave both
// the file and the window as they were.
TEST_F(ScreensTest, SavingIntoANewSlotAndOverAnOldOneAfterTheQuestion) {
    newGame("Kel", {0, 1}, 300);
    auto w = open<SaveGame>(Main::listSaves());
    clickOn(*row(*w, 0));  // New Save Slot
    EXPECT_EQ(played("click"), 1);
    EXPECT_EQ(noticeText(), "Game Successfully Saved!");
    EXPECT_TRUE(w->isClosing() || !w->parent());
    EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"save001"}));
    Main::closeAll();
    frames(12);

    // Over save001: "No" keeps it, "Yes" replaces it.
    Main::gold = 999;
    const std::string before = fileText("save001");
    w = open<SaveGame>(Main::listSaves());
    EXPECT_EQ(lines(*row(*w, 0))[2], "300");
    clickOn(*row(*w, 0));
    answer("No");
    frames(12);
    EXPECT_EQ(fileText("save001"), before);
    EXPECT_EQ(top<SaveGame>(), w);

    clickOn(*row(*w, 0));
    answer("Yes");
    frames(2);
    EXPECT_NE(fileText("save001"), before);
    EXPECT_EQ(noticeText(), "Game Successfully Saved!");
    Main::closeAll();
    frames(12);
    w = open<SaveGame>(Main::listSaves());
    EXPECT_EQ(lines(*row(*w, 0))[2], "999");
    // One slot plus New and Upload: replacing a slot adds no row.
    ASSERT_EQ(w->inner()->numChildren(), 3);  // still one slot
}

// A failed overwrite must leave save001 intact, must not list the leftover temporary files as
// slots, and must show the failure notice; the same check runs once for a thrown rename and once
// for a read-only folder.
TEST_F(ScreensTest, AFailedWriteIsReportedAndLeavesTheOldSaveAndNoStrayFile) {
    newGame("Kel", {0}, 300);
    ASSERT_TRUE(Main::saveGame("save001"));
    const std::string before = fileText("save001");
    Main::gold = 5;
    // What a write cut off by a crash may leave: never a slot.
    writeRaw(".save002.tmp-4711", {0x78, 0x01});
    writeRaw("save003.part", {0});

    auto overwrite = [&] {
        auto w = open<SaveGame>(Main::listSaves());
        EXPECT_EQ(w->inner()->numChildren(), 3);  // save001, New, Upload
        clickOn(*row(*w, 0));
        answer("Yes");
        frames(2);
        EXPECT_EQ(noticeText(), "Unable to Save Game!");
        EXPECT_EQ(fileText("save001"), before);
        EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"save001"}));
        Main::closeAll();
        frames(12);
    };
    {
        SCOPED_TRACE("the rename fails");
        // The hook throws just before the rename, so the new bytes are never moved over the slot;
        // clearing it afterwards keeps the second case free of it.
        platform::Files::setBeforeRenameHookForTest(
            [](const fs::path&) { throw platform::FileError("disk pulled out"); });
        overwrite();
        platform::Files::setBeforeRenameHookForTest({});
    }
    if (::geteuid() != 0) {  // the superuser writes into a read-only folder all the same
        SCOPED_TRACE("a read-only folder");
        // With owner read and execute but no write, nothing can be created in the folder; owner
        // rights are restored afterwards.
        fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
        overwrite();
        fs::permissions(folder(), fs::perms::owner_all);
    }
}

// Global coordinates are halved into the logical ones that press, move and release take. A
// 48-pixel drag spread over six frames turns the press into scrolling, so the release over the
// same list must not ask the question, play the click or touch save002.
TEST_F(ScreensTest, ADragOverTheRowsScrollsWithoutSavingButTheOnlineRowsStillAct) {
    newGame("Kel", {0}, 300);
    for (const char* name : {"save001", "save002", "save003"}) {
        ASSERT_TRUE(Main::saveGame(name));
    }
    const std::string before = fileText("save002");
    auto w = open<SaveGame>(Main::listSaves());
    // Earlier sounds are cleared so that played("click") counts only what this drag causes.
    audio->clearEvents();
    auto start = row(*w, 1)->localToGlobal({150, 30});
    press(start.x / 2, start.y / 2);
    for (int i = 1; i <= 6; ++i) {
        move(start.x / 2, start.y / 2 - 8 * i);
        frames(1);
    }
    EXPECT_TRUE(w->isMoving());
    release(start.x / 2, start.y / 2 - 48);
    frames(2);
    EXPECT_EQ(top<SaveGame>(), w);  // no question, no save
    EXPECT_EQ(played("click"), 0);
    EXPECT_EQ(fileText("save002"), before);

    // "Upload Save" answers a release even after a drag (the online client is not reachable):
    // a drag from the third row up to the bottom of the list, released over "Upload Save".
    frames(24);
    auto from = row(*w, 2)->localToGlobal({150, 30});
    press(from.x / 2, from.y / 2);
    for (int i = 1; i <= 12; ++i) {
        move(from.x / 2, from.y / 2 - 10 * i);
        frames(1);
    }
    frames(12);
    ASSERT_TRUE(w->isMoving());
    auto upload = row(*w, 4)->localToGlobal({150, 17});
    // The Upload row must have been scrolled up within the checked range before it is released
    // over.
    ASSERT_LT(upload.y / 2, 224);
    move(upload.x / 2, upload.y / 2);
    release(upload.x / 2, upload.y / 2);
    frames(2);
    // No account yet: the online service asks for one.
    EXPECT_TRUE(top<tldb::LoginWindow>());
}

// A row whose file does not read is inert. A slot whose file is damaged after its row was built
// fails at load time and leaves the running game alone; a good slot replaces the game and closes
// every menu.
TEST_F(ScreensTest, LoadingReadsTheFileAgainAndLoadsAllOrNothing) {
    newGame("Kel", {0, 1}, 300, 50);
    ASSERT_TRUE(Main::saveGame("save001"));
    ASSERT_TRUE(Main::saveGame("save002"));
    writeRaw("save003", {1, 2, 3});
    newGame("Nyx", {2}, 7);

    auto w = open<LoadGame>(Main::listSaves());
    // save003 holds three bytes that were never a save, so its row is the corrupted one and the
    // click does nothing.
    clickOn(*row(*w, 2));  // the corrupted slot: nothing
    EXPECT_EQ(top<LoadGame>(), w);
    EXPECT_EQ(played("click"), 0);
    auto download = row(*w, 3);  // "Download Save" (below the screen): no account yet, so a login
    // The row lies below the screen, so it is selected directly instead of clicked.
    download->select(*download);
    frames(2);
    EXPECT_TRUE(top<tldb::LoginWindow>());
    Main::closeTo<tldb::LoginWindow>();
    frames(12);

    // save002 damaged after its preview: the game in play stays as it was.
    writeRaw("save002", {0, 13, 0, 0});
    clickOn(*row(*w, 1));
    frames(48);  // the mosaic comes back
    EXPECT_EQ(noticeText(), "Unable to Load Game!");
    EXPECT_EQ(Main::player->name, "Nyx");
    EXPECT_EQ(Main::gold, 7);
    Main::closeTo<ui::DialogBox>();
    frames(12);

    clickOn(*row(*w, 0));
    frames(48);
    EXPECT_EQ(Main::player->name, "Kel");
    EXPECT_EQ(Main::gold, 300);
    EXPECT_EQ(Main::player_team.size(), 2u);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_TRUE(Main::isMap());
}

// The image compares a rich autosave, a seven-figure save and a file that is not a save, drawn
// side by side in one list.
TEST_F(ScreensTest, GoldenLoadWindowWithThreeSlots) {
    newGame("Kel", {0, 1, 2, 4, 5, 6}, 123456, 3725.9);
    ASSERT_TRUE(Main::autosave());
    newGame("Ama", {7}, 1234567, 360000);
    ASSERT_TRUE(Main::saveGame("save001"));
    writeRaw("save002", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
    open<LoadGame>(Main::listSaves());
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/saves/golden/load.png"));
}

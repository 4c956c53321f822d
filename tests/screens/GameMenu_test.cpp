// The in-game menu: every entry that opens a window opens its screen, none a titled stand-in.
#include "screens/GameScreensFixture.h"

#include <typeinfo>

using namespace ysmar;
using ysmar::test::GameScreensTest;

namespace {

class GameMenu : public GameScreensTest {};

TEST_F(GameMenu, EveryWindowEntryOpensItsScreen) {
    for (int entry : {0, 1, 2, 3, 4, 5, 6, 8}) {
        Main::instance->selectMenu(entry);
        auto window = top<ui::Window>(24);
        ASSERT_TRUE(window) << "entry " << entry;
        EXPECT_NE(typeid(*window), typeid(ui::Window)) << "entry " << entry << " opens a stand-in";
        Main::closeAll();
        frames(24);
    }
}

}  // namespace

// The item pictures of the built content as the player sees them: the item list and a
// shop's list drawn with the real core sheet, so a picture that shows an empty frame (a
// potion's mark without its flask) shows up in the golden images.
#include "shell/WholeStoryFixture.h"

#include "map/MapShop.h"
#include "screens/BuyMenu.h"
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;

namespace {

// The potions: Calming Tea, Hex Dust, Potion, Ether, Phoenix Ash; Elixir and the four tonics.
const std::vector<int> kFirstPotions = {2, 4, 7, 9, 11};
const std::vector<int> kLastPotions = {12, 14, 15, 16, 17};

class BuiltPictures : public WholeStoryTest {
protected:
    void SetUp() override {
        WholeStoryTest::SetUp();
        if (!haveTables) {
            GTEST_SKIP() << "the built content cannot be read (make content)";
        }
        // Without the outside art the pictures are placeholders: nothing to compare.
        const auto licences = std::filesystem::path(std::getenv("THALORIC_CONTENT_DIR")) / "licenses/art.txt";
        if (!std::filesystem::exists(licences) ||
            readText(licences).find("Not available") != std::string::npos) {
            GTEST_SKIP() << "the content was built without the outside art";
        }
        // At the title the tables are loaded and the sheet's category starts are theirs.
        ASSERT_TRUE(toTitle());
        ASSERT_GE(Item::list.size(), 18u);
        Main::item_list.assign(Item::list.size(), 0);
    }
};

TEST_F(BuiltPictures, ItemListShowsEachPotionInItsFlask) {
    for (int id : kFirstPotions) {
        Main::item_list[static_cast<std::size_t>(id)] = id == 7 ? 3 : 1;
    }
    Main::openMenuLater(ui::Window::create<ui::ItemList>(Main::item_list));
    ASSERT_TRUE(waitOnTop<ui::ItemList>());
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/shell/golden/built_item_list.png"));
}

TEST_F(BuiltPictures, ShopShowsEachPotionInItsFlask) {
    std::vector<bool> stock(Item::list.size(), false);
    for (int id : kLastPotions) {
        stock[static_cast<std::size_t>(id)] = true;
    }
    Main::gold = 1500;
    Main::item_list[14] = 2;
    Main::openMenuLater(ui::Window::create<ui::BuyMenu>(&stock, ui::BuyMenu::ITEMS));
    ASSERT_TRUE(waitOnTop<ui::BuyMenu>());
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/shell/golden/built_buy_list.png"));
}

}  // namespace

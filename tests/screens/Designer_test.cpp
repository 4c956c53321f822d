#include "screens/ScreenHelpers.h"

#include "map/MapLab.h"
#include "model/CustomFollower.h"
#include "model/Follower.h"
#include "screens/ConvertedInfo.h"
#include "screens/CreateFollower.h"
#include "screens/CreateFollowerAppearance.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/FollowerTypeList.h"
#include "screens/SelectSkill.h"
#include "screens/SelectType.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/EditDesc.h"
#include "ui/SelectLayer.h"

#include <cstdlib>
#include <fstream>

using ysmar::CustomFollower;
using ysmar::FollowerType;
using ysmar::Main;
using ysmar::platform::Sprite;
using ysmar::test::SceneTest;
using ysmar::ui::CreateFollower;
using ysmar::ui::CreateFollowerAppearance;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace sh = ysmar::test::screens;

class DesignerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Main::player = std::make_shared<ysmar::Ysmar>(1, 5);
        Main::player->name = "Kael";
        Main::item_list.assign(1, 0);
        auto first = std::make_shared<ysmar::Follower>(Main::player, FollowerType::list[0], 3);
        Main::player_team = {first};
        Main::known_follower.assign(9, 0);
        Main::own_follower.clear();
        Main::ownFollower(*first);
    }

    template <class W>
    std::shared_ptr<W> top() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    void clickOn(const ysmar::platform::DisplayObject& object, double x = 8, double y = 4, int settle = 10) {
        auto at = object.localToGlobal({x, y});
        waitForInput();
        host->mouseDown(at.x, at.y);
        host->mouseUp(at.x, at.y);
        frames(settle);
    }
    void type(const std::string& s) {
        for (char c : s) {
            host->keyDown(0, c);
        }
    }
    void clearField(ysmar::ui::TextField& field) {
        for (int i = 0; i < 20; ++i) {
            host->keyDown(ysmar::platform::KeyboardEvent::BACKSPACE, 0);
        }
        (void)field;
    }
    // Presses a spinner's arrow n times.
    void spin(ysmar::ui::Spinner& s, int n) {
        auto& arrow = n > 0 ? *s.upButton() : *s.downButton();
        for (int i = 0; i < std::abs(n); ++i) {
            clickOn(arrow, 4, 4, 1);
        }
    }
    // The n-th spinner of the designer's content, in layout order (HP, MP, SKL, DEF).
    static std::shared_ptr<ysmar::ui::Spinner> spinner(const CreateFollower& d, int n) {
        for (int i = 0; i < d.inner()->numChildren(); ++i) {
            if (auto s = std::dynamic_pointer_cast<ysmar::ui::Spinner>(d.inner()->getChildAt(i)); s && n-- == 0) {
                return s;
            }
        }
        return nullptr;
    }
    // The n-th skill row among a container's children (the description lines beside them
    // are texts).
    static std::shared_ptr<Sprite> skillRow(const Sprite& container, int n) {
        for (int i = 0; i < container.numChildren(); ++i) {
            auto child = container.getChildAt(i);
            if (!std::dynamic_pointer_cast<Text>(child) && n-- == 0) {
                return std::dynamic_pointer_cast<Sprite>(child);
            }
        }
        return nullptr;
    }
    // A row of a pick list's content.
    static std::shared_ptr<Sprite> pickRow(const ysmar::ui::ScrollList& list, int index) {
        return std::dynamic_pointer_cast<Sprite>(list.inner()->getChildAt(index));
    }

    // The data folder: the test's own, or the one of the test that started this process.
    std::string dataDir() const {
        const char* given = std::getenv("THALORIC_DESIGNER_DATA");
        return given != nullptr ? std::string(given) : data.path().string();
    }

    ysmar::test::TempDir data;
    ysmar::test::ScopedEnv xdg{"XDG_DATA_HOME", dataDir()};
};

// A fresh designer: 8/0/8/8 and no skills rate 0, shown in red, and "Done" says why not.
TEST_F(DesignerTest, AFreshDesignIsTooWeak) {
    auto designer = Window::create<CreateFollower>(nullptr);
    Main::openMenuLater(designer);
    frames(10);
    EXPECT_EQ(glyphsOf(*designer->strength), "STRENGTH:0");
    EXPECT_EQ(designer->strength->colorTransform().redMultiplier, 1);
    EXPECT_EQ(designer->strength->colorTransform().greenMultiplier, 0);
    designer->accept();
    frames(2);
    ASSERT_TRUE(topBox());
    EXPECT_NE(topBox()->text().find("Strength is too low!"), std::string::npos);
    EXPECT_FALSE(designer->isClosing());
}

TEST_F(DesignerTest, GoldenDesigner) {
    auto designer = Window::create<CreateFollower>(nullptr, std::make_shared<CustomFollower>(1 << 5, 1));
    Main::openMenuLater(designer);
    frames(10);
    designer->setType(1, 5);
    designer->setSkill(0, ysmar::test::EVADE);
    designer->setSkill(1, ysmar::test::FIREBALL);
    designer->setDesc("Small and brave.");
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/designer.png"));
}

// The handlers keep the design consistent whatever order the player picks in.
TEST_F(DesignerTest, PicksKeepTheDesignConsistent) {
    using ysmar::test::ATTACK;
    using ysmar::test::EVADE;
    const int nothing = ysmar::skill::Skill::NOTHING;
    auto designer = Window::create<CreateFollower>(nullptr);
    Main::openMenuLater(designer);
    frames(10);
    auto& t = *designer->type;
    // The same element twice: the second slot falls back to none.
    designer->setType(1, 3);
    designer->setType(0, 3);
    EXPECT_EQ(t.types, (std::vector<int>{3, -1}));
    EXPECT_TRUE(sh::has(sh::texts(*designer->type2), "None"));
    // A skill chosen again moves; the empty skill may fill several slots.
    designer->setSkill(0, ATTACK);
    designer->setSkill(2, ATTACK);
    EXPECT_EQ(t.skills, (std::vector<int>{nothing, nothing, ATTACK, nothing}));
    designer->setSkill(1, EVADE);
    EXPECT_EQ(designer->type->difficulty, 1);
    // Mana exists only for Arcane species.
    designer->setPower(FollowerType::ARCANE);
    EXPECT_EQ(designer->mana->max, 10);
    spin(*designer->mana, 4);
    EXPECT_EQ(t.mp, 4);
    const int arcane = t.difficulty;
    designer->setPower(FollowerType::MARTIAL);
    EXPECT_EQ(t.mp, 0);
    EXPECT_EQ(designer->mana->max, 0);
    EXPECT_EQ(glyphsOf(*designer->mana->text), "0");
    EXPECT_LT(t.difficulty, arcane);
    // The description row shows its first 12 characters.
    designer->setDesc("abc");
    EXPECT_TRUE(sh::has(sh::texts(*designer->desc), "abc.."));
    designer->setDesc("A creature of the deep woods");
    EXPECT_TRUE(sh::has(sh::texts(*designer->desc), "Acreatureo..")) << "A creature o..";
}

TEST_F(DesignerTest, ThePickersOfferWhatTheSlotAllows) {
    auto first = Window::create<ysmar::ui::SelectType>(0, nullptr);
    auto second = Window::create<ysmar::ui::SelectType>(1, nullptr);
    EXPECT_EQ(first->inner()->numChildren(), 17);
    EXPECT_EQ(second->inner()->numChildren(), 18);
    EXPECT_TRUE(sh::has(sh::texts(*pickRow(*second, 0)), "None"));
    EXPECT_FALSE(sh::has(sh::texts(*first->inner()), "None"));
    // "Reap" is never offered, wherever it stands; "Nothing" is.
    auto reap = std::make_shared<ysmar::skill::Skill>(*ysmar::skill::Skill::list[0]);
    reap->name = "Reap";
    ysmar::skill::Skill::list.insert(ysmar::skill::Skill::list.begin() + 5, reap);
    auto skills = Window::create<ysmar::ui::SelectSkill>(FollowerType::list[0], 0, nullptr);
    const auto shown = sh::texts(*skills->inner());
    EXPECT_FALSE(sh::has(shown, "Reap"));
    EXPECT_TRUE(sh::has(shown, "Nothing"));
    EXPECT_EQ(skills->winHeight(), 34 * (static_cast<int>(ysmar::skill::Skill::list.size()) - 1) + 8);
    Main::closeAll();
}

// The lab checks the gold again when the designer hands the species over: without the
// price nothing is taken, added or written.
TEST_F(DesignerTest, TheLabChecksTheGoldAgainAtTheHandover) {
    Main::gold = 49;
    auto species = ysmar::test::customSpecies("Latecomer", 999);
    ysmar::map::MapLab::addFollower(species);
    frames(2);
    ASSERT_TRUE(topBox());
    EXPECT_EQ(topBox()->text(), "Not enough money!");
    EXPECT_EQ(Main::gold, 49);
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    EXPECT_TRUE(Main::getAddTypes().empty());
}

// A release that ends a drag of a pick list picks nothing.
TEST_F(DesignerTest, ADraggedPickListPicksNothing) {
    std::vector<int> picked;
    auto list = Window::create<ysmar::ui::SelectType>(0, [&](int, int t) { picked.push_back(t); });
    Main::openMenuLater(list);
    frames(10);
    auto at = pickRow(*list, 2)->localToGlobal({40, 10});
    host->mouseDown(at.x, at.y);
    host->mouseMove(at.x, at.y - 20);
    host->mouseMove(at.x, at.y - 40);
    frames(1);
    host->mouseUp(at.x, at.y - 40);
    frames(4);
    EXPECT_TRUE(picked.empty());
    frames(30);  // the list glides on after the drag
    clickOn(*pickRow(*list, 2), 40, 10);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_TRUE(list->isClosing() || Main::menus.empty());
}

// A blank name, a name in use or a look in use are refused in the designer's own words.
TEST_F(DesignerTest, NamesAndLooksMustBeNewAndSet) {
    FollowerType::list.push_back(ysmar::test::customSpecies("Mine", FollowerType::TOTAL));
    FollowerType::list.back()->image = std::make_shared<CustomFollower>(32, 0);
    struct Case {
        const char* name;
        int bottom;
        const char* expected;
    };
    for (const Case& c : {Case{"", 64, "The name is blank!"}, Case{"   ", 64, "The name is blank!"},
                          Case{"Knight", 64, "The name \"Knight\" is already in use."},
                          Case{"Twin", 32, "Twin looks the same as Mine."}}) {
        auto designer = Window::create<CreateFollower>([](std::shared_ptr<FollowerType>) { FAIL(); },
                                                       std::make_shared<CustomFollower>(c.bottom, 0));
        Main::openMenuLater(designer);
        frames(10);
        designer->setSkill(0, ysmar::test::EVADE);
        designer->setSkill(1, ysmar::test::BLOCK);
        designer->setSkill(2, ysmar::test::REFLECT);
        designer->fname->setText(c.name);
        designer->accept();
        frames(2);
        auto box = topBox();
        ASSERT_TRUE(box) << c.name;
        std::string shown = box->text();
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
        EXPECT_FALSE(designer->isClosing());
        Main::closeAll();
        frames(10);
    }
}

TEST_F(DesignerTest, TheAppearanceEditorWorksOnItsOwnCopy) {
    auto look = std::make_shared<CustomFollower>();
    look->setLayer(CustomFollower::HAT, 2);
    std::shared_ptr<CustomFollower> handed;
    auto editor = Window::create<CreateFollowerAppearance>([&](std::shared_ptr<CustomFollower> l) { handed = l; },
                                                           look);
    Main::openMenuLater(editor);
    frames(10);
    // Each layer keeps to its own five bits.
    editor->_updateLayer(CustomFollower::LEFT_HAND, 1);
    editor->_updateLayer(CustomFollower::TOP, 33);
    EXPECT_EQ(editor->image->getLayer(CustomFollower::HAT), 2);
    EXPECT_EQ(editor->image->getLayer(CustomFollower::LEFT_HAND), 1);
    EXPECT_EQ(editor->image->getLayer(CustomFollower::TOP), 1) << "33 is kept as its low five bits";
    EXPECT_EQ(editor->image->bottom, 1 << 15);
    EXPECT_TRUE(look->equals(CustomFollower(0, 2))) << "the caller's look is never written";
    // The close button reports nothing; "Ok" hands over the copy.
    clickOn(*editor->closeButton(), 16, 16);
    EXPECT_FALSE(handed);
    editor = Window::create<CreateFollowerAppearance>([&](std::shared_ptr<CustomFollower> l) { handed = l; }, look);
    Main::openMenuLater(editor);
    frames(10);
    editor->_updateLayer(CustomFollower::BEARD, 3);
    clickOn(*sh::findButton(*editor, "Ok"), 8, 8);
    ASSERT_TRUE(handed);
    EXPECT_NE(handed, look);
    EXPECT_EQ(handed->getLayer(CustomFollower::BEARD), 3);
    // Without a look: every row but the race reads "None".
    editor = Window::create<CreateFollowerAppearance>(nullptr);
    const auto rows = sh::texts(*editor->inner());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "None"), CustomFollower::N_LAYERS - 1);
}

// The lab's whole road, played by injected input: the look, the design (one over the
// limits refused first), the handover with the price, then a new process that finds the
// species in the custom species file and, after loading the autosave, in the compendium.
TEST_F(DesignerTest, DesignAtTheLabAndFindItAfterARestart) {
    Main::gold = 80;
    ysmar::map::MapLab lab("Overgod's Lab", "", 1054, 154);
    lab.enter();
    frames(10);
    auto editor = top<CreateFollowerAppearance>();
    ASSERT_TRUE(editor) << "the lab starts with the look";
    // "Top": its picker; the first part; the picker closed by hand.
    clickOn(*pickRow(*editor, CustomFollower::TOP), 20, 4);
    auto layers = top<ysmar::ui::SelectLayer>();
    ASSERT_TRUE(layers);
    clickOn(*pickRow(*layers, 1), 40, 10);
    EXPECT_EQ(editor->image->getLayer(CustomFollower::TOP), ysmar::ui::SelectLayer::options(CustomFollower::TOP, 0)[1]);
    clickOn(*layers->closeButton(), 16, 16);
    ASSERT_EQ(top<CreateFollowerAppearance>(), editor);
    clickOn(*sh::findButton(*editor, "Ok"), 8, 8);
    auto designer = top<CreateFollower>();
    ASSERT_TRUE(designer);
    EXPECT_TRUE(designer->type->image->equals(*editor->image));
    EXPECT_EQ(Main::gold, 80) << "nothing is paid before the handover";

    // The name, typed.
    clickOn(*designer->fname, 4, 4, 1);
    type("Mossling");
    ASSERT_EQ(designer->fname->getText(), "Mossling");
    // A second element, and three skills from the picker.
    clickOn(*designer->type2, 4, 4);
    auto types = top<ysmar::ui::SelectType>();
    ASSERT_TRUE(types);
    clickOn(*pickRow(*types, 1 + 3), 40, 10);  // after "None": Normal, Fire, Water, Earth
    EXPECT_EQ(designer->type->types, (std::vector<int>{0, 3}));
    const int picks[3][2] = {{0, ysmar::test::ATTACK}, {1, ysmar::test::EVADE}, {2, ysmar::test::BLOCK}};
    for (const auto& [slot, skillId] : picks) {
        clickOn(*skillRow(*designer->skills, slot), 8, 8);
        auto skills = top<ysmar::ui::SelectSkill>();
        ASSERT_TRUE(skills) << "slot " << slot;
        const auto offered = ysmar::ui::SelectSkill::offered();
        const auto index = std::find(offered.begin(), offered.end(), skillId) - offered.begin();
        clickOn(*skillRow(*skills->inner(), static_cast<int>(index)), 8, 8);
        EXPECT_EQ(designer->type->skills[static_cast<std::size_t>(slot)], skillId);
    }
    EXPECT_EQ(glyphsOf(*designer->strength), "STRENGTH:2");

    // Over the limits: the stats raised to 16, 16 and 14 rate 8, which is refused.
    spin(*spinner(*designer, 0), 8);
    spin(*spinner(*designer, 2), 8);
    spin(*spinner(*designer, 3), 6);
    EXPECT_EQ(glyphsOf(*designer->strength), "STRENGTH:8");
    clickOn(*sh::findButton(*designer, "Done"), 8, 8, 4);
    ASSERT_TRUE(topBox());
    EXPECT_NE(topBox()->text().find("Strength is too high!"), std::string::npos);
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    Main::closeLast();
    frames(10);
    ASSERT_EQ(top<CreateFollower>(), designer);
    // Back within them: SKL down to 8 rates 6.
    spin(*spinner(*designer, 2), -8);
    EXPECT_EQ(glyphsOf(*designer->strength), "STRENGTH:6");
    // A description with a long word: its page keeps to the designer's grid.
    designer->setDesc("Grows on boulders.Unbelievablyslowmoving");
    clickOn(*sh::findButton(*designer, "Done"), 8, 8, 4);

    // The handover: the price taken, the species added and kept, a follower of it.
    ASSERT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL) + 1);
    const auto& made = FollowerType::list.back();
    EXPECT_EQ(made->id, FollowerType::TOTAL);
    EXPECT_EQ(made->name, "Mossling");
    EXPECT_EQ(made->difficulty, 6);
    EXPECT_EQ(Main::gold, 30);
    EXPECT_EQ(Main::getOwnFollower(FollowerType::TOTAL), 1);
    EXPECT_TRUE(top<ysmar::ui::ConvertedInfo>()) << "the new species is presented";
    const auto lines = ysmar::ui::FollowerTypeInfo::descriptionLines(*made);
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "s.Unbelievablysl");
    const auto filed = Main::getAddTypes();
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_TRUE(filed[0]->equals(*made));
    ASSERT_TRUE(Main::loadFile("autosave"));

    // A new process over the same data folder.
    ysmar::test::ScopedEnv shared("THALORIC_DESIGNER_DATA", data.path().string());
    const std::string log = (data / "restart.log").string();
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                                " --gtest_also_run_disabled_tests"
                                " --gtest_filter=DesignerTest.DISABLED_TheDesignedSpeciesIsBackAfterARestart > " +
                                log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Run by the test above in a process of its own, over its data folder.
TEST_F(DesignerTest, DISABLED_TheDesignedSpeciesIsBackAfterARestart) {
    ASSERT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL)) << "a fresh process";
    const auto filed = Main::getAddTypes();
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed[0]->name, "Mossling");
    EXPECT_EQ(filed[0]->id, FollowerType::TOTAL);
    ASSERT_TRUE(Main::loadGame("autosave"));
    frames(4);
    Main::instance->selectMenu(5);
    frames(10);
    auto list = top<ysmar::ui::FollowerTypeList>();
    ASSERT_TRUE(list);
    const auto rows = sh::texts(*list->inner());
    EXPECT_TRUE(sh::has(rows, "129:Mossling"));
    EXPECT_TRUE(sh::has(rows, "OWN01"));
}

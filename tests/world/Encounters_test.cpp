// The encounters a party bumps into in the regions whose scenes are still to come (the water
// master on a beach, the two encounter entrances of the ice): each has its say and lets the
// party go on in its area, with the encounter's cell kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/KeyboardEvent.h"
#include "shell/ShellFixture.h"
#include "support/OggWriter.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "world/AreaRenderer.h"
#include "world/Beach.h"
#include "world/Followers.h"
#include "world/Ice.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::test {
namespace {

using world::Tile;

class EncounterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::filesystem::create_directories(assets.path() / "sound");
        writeOgg(assets.path() / "sound/travel.ogg", 0.1);
        listed.push_back("sound/travel.ogg");
        writeManifest();
        startMain();
        frames(1);
        Main::installInput(*host->stage());  // the title would, at its first frame
        installTables();
        platform::ByteArray bytes(platform::Files::readFile(contentDir() / "data" / "tiles"));
        Tile::init(bytes);
    }

    void escape() {
        host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
        host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    }

    static std::shared_ptr<world::Followers> walker(const world::AreaRenderer& view) {
        for (const auto& child : view.object->children()) {
            if (auto f = std::dynamic_pointer_cast<world::Followers>(child)) {
                return f;
            }
        }
        return nullptr;
    }
};

TEST_F(EncounterTest, EveryFigureHasItsSayAndThePartyGoesOnWithTheCellKept) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<world::Location>()> make;
        int misc;
    };
    const Case cases[] = {
        {"water master", [] { return world::Location::make<world::Beach>(nullptr, 1, 1); }, 0},
        {"ice-cream keeper", [] { return world::Location::make<world::Ice>(nullptr); }, 0},
        {"ice lord", [] { return world::Location::make<world::Ice>(nullptr); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto area = c.make();
        area->events = std::make_shared<world::Events>([](world::Events::GroupList&) {});
        area->setTile(4, 5, Tile::at(Tile::UPPER_ST + 131));
        area->placeEvent(4, 5, area->firstMiscId() + c.misc);
        const auto cell = area->getTile(4, 5);
        Main::instance->enterArea(area, 4, 6, false);
        frames(2);
        auto view = Main::getArea();
        ASSERT_NE(view, nullptr);
        area->handleMisc(c.misc, walker(*view), 4, 5);

        // The figure's line shows once the way in has ended, over its own view or over the area.
        std::shared_ptr<ui::DialogBox> box;
        for (int i = 0; i < 96 && box == nullptr; ++i) {
            frames(1);
            box = Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
        }
        ASSERT_NE(box, nullptr) << "no line to read";
        EXPECT_FALSE(box->text().empty());

        // Escape (typing the line out first, then closing it) takes the party back to its tile.
        for (int i = 0; i < 6 && !(Main::menus.empty() && Main::isArea()); ++i) {
            escape();
            frames(30);
        }
        ASSERT_TRUE(Main::isArea()) << "the party is not back in an area";
        EXPECT_TRUE(Main::menus.empty());
        view = Main::getArea();
        EXPECT_EQ(view->area, area);
        int x = -1, y = -1;
        walker(*view)->leaderCell(x, y);
        EXPECT_EQ(x, 4);
        EXPECT_EQ(y, 6);
        // Nothing the real encounter needs is used up: the cell stays.
        EXPECT_EQ(area->getTile(4, 5), cell);

        // And the game goes on: Escape opens the in-game menu.
        escape();
        frames(1);
        ASSERT_FALSE(Main::menus.empty());
        EXPECT_NE(std::dynamic_pointer_cast<ui::ChoiceDialog>(Main::menus.back()), nullptr);
        Main::closeAll();
        frames(1);
    }
}

}  // namespace
}  // namespace ysmar::test

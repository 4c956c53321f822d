// The strokes and objects each region's generator asks of the toolkit on the default size. A
// refused attempt takes exactly three draws (the variant, x, y), so scripted draws count the
// attempts of every call while the region generates as usual.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/Random.h"
#include "support/TempDir.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Dungeon.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tile.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/content/Events.h"

namespace ysmar::test {
namespace {

using world::Location;
using world::Tile;

// An area of the given size on which every stroke cell and every object is refused.
class Refusing : public Location {
public:
    Refusing(int width, int height) : Location(0, width, height) {}
    const Tile* canPlaceObject(const Tile& /*tile*/, int /*x*/, int /*y*/) override { return nullptr; }
};

// Attempts of one call, replayed on a refusing area of the same size under counted draws.
int attempts(int width, int height, const std::function<void(Refusing&)>& call) {
    Refusing area(width, height);
    int draws = 0;
    platform::Random::ScopedSource counted([&draws] {
        ++draws;
        return 0.5;
    });
    call(area);
    EXPECT_EQ(draws % 3, 0);
    return draws / 3;
}

// "F" for strokes, "O" for objects, then the attempts: "F311".
template <class R>
class Counted : public R {
public:
    using R::R;
    std::vector<std::string> calls;

    void drawFloor(const Tile& floor, const std::vector<double>& weights, int base, double density, int left,
                   int right, Location::Test test, Location::Draw draw, Location::OnPath onPath,
                   int length) override {
        calls.push_back("F" + std::to_string(attempts(this->width, this->height, [&](Refusing& a) {
                            a.Location::drawFloor(floor, weights, base, density, left, right,
                                                  [](int, int, const Tile&, bool) { return false; }, nullptr,
                                                  nullptr, length);
                        })));
        R::drawFloor(floor, weights, base, density, left, right, std::move(test), std::move(draw),
                     std::move(onPath), length);
    }
    void drawObjects(const std::vector<double>& weights, int base, double density) override {
        calls.push_back("O" + std::to_string(attempts(this->width, this->height, [&](Refusing& a) {
                            a.Location::drawObjects(weights, base, density);
                        })));
        R::drawObjects(weights, base, density);
    }
};

template <class R>
std::vector<std::string> countsOf() {
    platform::Random::seed(3);
    auto area = std::make_shared<Counted<R>>();
    area->events = std::make_shared<world::Events>([](world::Events::GroupList&) {});
    area->generate();
    return area->calls;
}

// Whether `want` appears in `calls` in its order (other calls may come between).
bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& want) {
    std::size_t i = 0;
    for (const auto& c : calls) {
        if (i < want.size() && c == want[i]) {
            ++i;
        }
    }
    return i == want.size();
}

std::string joined(const std::vector<std::string>& calls) {
    std::string s;
    for (const auto& c : calls) {
        s += c + " ";
    }
    return s;
}

TEST(RegionCounts, EachRegionAsksTheToolkitForItsStrokesAndObjects) {
    platform::Assets::setRoot(contentDir());
    Tile::init();
    platform::Assets::resetRoot();
    struct Case {
        const char* region;
        std::function<std::vector<std::string>()> counts;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"woods", countsOf<world::Woods>, {"F77", "O7263"}},
        {"bog", countsOf<world::Bog>, {"F1556", "O3657"}},
        {"volcano", countsOf<world::Volcano>, {"F311", "F1245"}},
        {"dungeon", countsOf<world::Dungeon>, {"O155", "O103", "O1504"}},
        {"beach", countsOf<world::Beach>, {"F311"}},
        {"tomb", countsOf<world::Tomb>, {"F311", "F311", "F311"}},
        {"sky", countsOf<world::Sky>, {"F4980", "F1245"}},
        {"ice", countsOf<world::Ice>, {"F311", "F311"}},
    };
    for (const auto& c : cases) {
        const auto calls = c.counts();
        EXPECT_TRUE(inOrder(calls, c.want)) << c.region << ": " << joined(calls);
    }
}

}  // namespace
}  // namespace ysmar::test

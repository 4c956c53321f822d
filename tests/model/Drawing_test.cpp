// Drawing of the records: species pictures (plain and mirrored), the stat chart and its cache,
// and the skill and spell icons, rendered headless over a small generated core sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "ui/Text.h"

using namespace ysmar;
using platform::BitmapData;
using platform::Sprite;

namespace {

constexpr int kColumns = 8;

// Every whole cell gets its own picture: red is the cell index, green and blue the position
// inside the cell, so a mirrored or shifted tile shows; one pixel in three is transparent so
// stacked layers show through each other.
std::shared_ptr<BitmapData> generatedCore(int rows) {
    auto image = std::make_shared<BitmapData>(kColumns * 32, rows * 32, true, 0);
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < kColumns; ++cx) {
            const auto cell = static_cast<std::uint32_t>(cy * kColumns + cx);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    if ((x + 2 * y + static_cast<int>(cell)) % 3 == 0) {
                        continue;
                    }
                    image->setPixel32(cx * 32 + x, cy * 32 + y,
                                      0xFF000000u | (cell << 16) | (static_cast<std::uint32_t>(x * 8) << 8) |
                                          static_cast<std::uint32_t>(y * 8));
                }
            }
        }
    }
    return image;
}

// A font whose every glyph is one marked pixel at the glyph's top-left corner, its red the
// glyph's index: text drawn with it can be read back from a rendered bitmap.
constexpr std::uint32_t kGlyphMark = 0xFF0001ABu;

std::shared_ptr<platform::Tilesheet> dotFont() {
    auto image = std::make_shared<BitmapData>(1020, 10, true, 0);
    auto sheet = std::make_shared<platform::Tilesheet>(image);
    for (std::uint32_t i = 0; i < 102; ++i) {
        image->setPixel32(static_cast<int>(10 * i), 0, kGlyphMark | (i << 16));
        sheet->addTileRect({10.0 * i, 0, 10, 10});
    }
    return sheet;
}

// The n characters of a line drawn with dotFont() from (x, y); a blank where no glyph shows.
std::string readLine(const BitmapData& bitmap, int x, int y, std::size_t n) {
    std::string line;
    for (std::size_t k = 0; k < n; ++k) {
        char c = ' ';
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t p = bitmap.getPixel32(x + 10 * static_cast<int>(k) + dx, y + dy);
                if ((p & 0xFF00FFFFu) == kGlyphMark) {
                    c = static_cast<char>(((p >> 16) & 0xFF) + 33);
                }
            }
        }
        line += c;
    }
    return line;
}

// What a text label says, its glyphs read back from its tile data.
std::string shown(const ui::Text& text) {
    std::string s;
    for (int i = 0; i < text.length(); ++i) {
        s += static_cast<char>(text.charAt(i));
    }
    return s;
}

std::shared_ptr<BitmapData> render(const Sprite& sprite, int w, int h) {
    auto bitmap = std::make_shared<BitmapData>(w, h, true, 0);
    bitmap->draw(sprite);
    return bitmap;
}

// The cell a rendered tile came from: the red of its first opaque pixel (-1 when none).
int cellShown(const BitmapData& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t p = bitmap.getPixel32(x, y);
            if ((p >> 24) == 0xFF) {
                return static_cast<int>((p >> 16) & 0xFF);
            }
        }
    }
    return -1;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::installTables();
        // Small tables: custom parts at 127, tiles from 255, so every id used here is a whole cell.
        Main::computeCategoryStarts(2, 1, 1, 1, 1, CustomFollower::length(), 2);
        Main::core_img = generatedCore(30);
        Main::core = Main::cutCore(Main::core_img);
        FollowerType::stat_cache.clear();
        ui::Text::tilesheet = dotFont();
    }
    void TearDown() override { Main::resetStatics(); }

    static std::shared_ptr<FollowerType> customSpecies(int id, std::int32_t bottom, std::int32_t top) {
        auto t = std::make_shared<FollowerType>(*FollowerType::list[test::ANGEL]);
        t->id = id;
        t->image = std::make_shared<CustomFollower>(bottom, top);
        return t;
    }
};

TEST_F(DrawingTest, MirroredPictureIsThePlainOneFlipped) {
    CustomFollower knight;
    knight.setLayer(CustomFollower::BEHIND, 1);
    knight.setLayer(CustomFollower::RACE, 2);
    knight.setLayer(CustomFollower::TOP, 11);
    knight.setLayer(CustomFollower::RIGHT_HAND, 3);
    knight.setLayer(CustomFollower::LEFT_HAND, 2);
    const std::shared_ptr<FollowerType> cases[] = {
        FollowerType::list[7],
        customSpecies(FollowerType::TOTAL, knight.bottom, knight.top),
        customSpecies(FollowerType::TOTAL, CustomFollower(0, 0).bottom, 0),
    };
    for (const auto& species : cases) {
        Sprite plain;
        Main::drawCore(plain.graphics(), species->draw(4, 6));
        Sprite mirrored;
        species->drawRev(mirrored.graphics(), 4, 6);
        auto a = render(plain, 40, 40);
        auto b = render(mirrored, 40, 40);
        int opaque = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 4 && x < 36 && y >= 6 && y < 38;
                const std::uint32_t want = inside ? a->getPixel32(39 - x, y) : 0u;
                ASSERT_EQ(b->getPixel32(x, y), want) << species->id << " at " << x << "," << y;
                opaque += (want >> 24) == 0xFF;
            }
        }
        EXPECT_GT(opaque, 32 * 32 / 2) << species->id;
    }
    // The built-in picture is the species' own cell: red carries the cell index.
    auto a = render(*Main::createCoreSprite(7 + FollowerType::PICTURE_ST), 40, 40);
    EXPECT_EQ(cellShown(*a), 7 + FollowerType::PICTURE_ST - 29);
}

TEST_F(DrawingTest, StatChartPolygonReachesEachRatio) {
    // Inside the green polygon every pixel is opaque; between it and the hexagon only the
    // half-transparent white lines cover anything; beyond the hexagon nothing does.
    const std::shared_ptr<FollowerType> species[] = {FollowerType::list[test::ANGEL],
                                                     FollowerType::list[test::KNIGHT]};
    for (const auto& t : species) {
        const auto r = t->statChartRatios();
        const auto chart = t->createStatChart(true);
        const struct {
            const char* axis;
            double ratio, dx, dy;
        } axes[] = {{"offense", r.offense, 0, -30}, {"defense", r.defense, 30, -15},
                    {"magic", r.magic, 30, 15},     {"support", r.support, 0, 30},
                    {"range", r.range, -30, 15},    {"speed", r.speed, -30, -15}};
        for (const auto& a : axes) {
            auto at = [&](double k) { return platform::Point(50 + k * a.dx, 40 + k * a.dy); };
            // Highest alpha around a point (lines of one pixel land on either side of it).
            auto maxAlphaNear = [&](double k) {
                std::uint32_t m = 0;
                const auto p = at(k);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = static_cast<int>(std::floor(p.x)) + dx;
                        const int y = static_cast<int>(std::floor(p.y)) + dy;
                        m = std::max(m, chart->getPixel32(x, y) >> 24);
                    }
                }
                return m;
            };
            if (a.ratio > 0.25) {
                const auto p = at(a.ratio - 0.12);
                EXPECT_EQ(chart->getPixel32(static_cast<int>(p.x), static_cast<int>(p.y)) >> 24, 0xFFu)
                    << t->name << " " << a.axis << " " << a.ratio;
            }
            if (a.ratio < 0.85) {
                EXPECT_LT(maxAlphaNear(a.ratio + 0.12), 0xFFu) << t->name << " " << a.axis << " " << a.ratio;
                EXPECT_GT(maxAlphaNear(a.ratio + 0.12), 0u) << t->name << " " << a.axis << " (spoke)";
            }
            EXPECT_EQ(maxAlphaNear(1.15), 0u) << t->name << " " << a.axis;
        }
        int green = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                green += chart->getPixel32(x, y) == 0xFF60E000u;
            }
        }
        EXPECT_GT(green, 100) << t->name;
        // The hexagon's right side: white at the lines' alpha of 0.7.
        const std::uint32_t side = chart->getPixel32(79, 40);
        EXPECT_EQ(side & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_NEAR(static_cast<double>(side >> 24), 0.7 * 255, 2);
        EXPECT_EQ(chart->getPixel32(95, 5), 0u);
        // The axis names, each beside its corner, drawn over the lines.
        const struct {
            const char* text;
            int x, y;
        } labels[] = {{"OFFENSE", 15, 0},  {"DEF", 70, 12}, {"MAG", 70, 58},
                      {"SUPPORT", 15, 71}, {"RNG", 0, 58},  {"SPD", 0, 12}};
        for (const auto& l : labels) {
            EXPECT_EQ(readLine(*chart, l.x, l.y, std::strlen(l.text)), l.text) << t->name;
        }
    }
}

TEST_F(DrawingTest, StatChartCacheAndItsClearing) {
    const auto& builtIn = FollowerType::list[test::ANGEL];
    const auto first = builtIn->createStatChart();
    EXPECT_EQ(builtIn->createStatChart(), first);
    const auto bypass = builtIn->createStatChart(true);
    EXPECT_NE(bypass, first);
    EXPECT_EQ(FollowerType::stat_cache.at(builtIn->id), first);
    builtIn->clearStatChart();
    EXPECT_EQ(FollowerType::stat_cache.count(builtIn->id), 0u);
    const auto again = builtIn->createStatChart();
    EXPECT_NE(again, first);

    // Removing custom species drops their charts and keeps the built-in ones.
    for (int round = 0; round < 2; ++round) {
        FollowerType::list.push_back(customSpecies(FollowerType::TOTAL, 0, 0));
        FollowerType::list.push_back(customSpecies(FollowerType::TOTAL + 1, 0x40, 0));
        FollowerType::list[FollowerType::TOTAL]->createStatChart();
        FollowerType::list[FollowerType::TOTAL + 1]->createStatChart();
        ASSERT_EQ(FollowerType::stat_cache.size(), 3u);
        if (round == 0) {
            FollowerType::reset();
        } else {
            auto stored = FollowerType::resetStore();
            EXPECT_EQ(stored.size(), 2u);
        }
        EXPECT_EQ(FollowerType::stat_cache.size(), 1u) << round;
        EXPECT_EQ(FollowerType::stat_cache.at(builtIn->id), again) << round;
    }
}

// The label added to `parent` at `index`, checked to be a text that lets the mouse through.
std::shared_ptr<ui::Text> labelAt(const Sprite& parent, int index) {
    auto label = std::dynamic_pointer_cast<ui::Text>(parent.getChildAt(index));
    if (label != nullptr) {
        EXPECT_FALSE(label->mouseEnabled());
    }
    return label;
}

void expectColour(const ui::Text& text, std::uint32_t rgb) {
    const auto& ct = text.colorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, ((rgb >> 16) & 0xFF) / 255.0);
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, ((rgb >> 8) & 0xFF) / 255.0);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, (rgb & 0xFF) / 255.0);
}

TEST_F(DrawingTest, SkillIconsShowTheCostTheSpeciesPays) {
    struct Case {
        const char* name;
        int skill;
        int power;
        const char* cost;  // nullptr: no cost label
    };
    const Case cases[] = {
        {"costly arcane", test::FIREBALL, FollowerType::ARCANE, "2"},
        {"costly martial", test::FIREBALL, FollowerType::MARTIAL, nullptr},
        {"free divine", test::ATTACK, FollowerType::DIVINE, nullptr},
    };
    for (const auto& c : cases) {
        FollowerType species = *FollowerType::list[test::ANGEL];
        species.power = c.power;
        auto parent = std::make_shared<Sprite>();
        auto icon = skill::Skill::addIcon(*parent, c.skill, species, 6, 9);
        ASSERT_EQ(parent->numChildren(), c.cost ? 2 : 1) << c.name;
        EXPECT_EQ(parent->getChildAt(0), icon) << c.name;
        EXPECT_EQ(icon->x(), 6);
        EXPECT_EQ(icon->y(), 9);
        EXPECT_DOUBLE_EQ(icon->alpha(), 0.75);
        auto pixels = render(*icon, 34, 34);
        EXPECT_EQ(cellShown(*pixels), Main::SKILL_ST + c.skill - 29) << c.name;
        if (c.cost) {
            auto cost = labelAt(*parent, 1);
            ASSERT_NE(cost, nullptr) << c.name;
            EXPECT_EQ(shown(*cost), c.cost);
            EXPECT_EQ(cost->x(), 6);
            EXPECT_EQ(cost->y(), 9 + 19);
            EXPECT_EQ(cost->layoutWidth(), 29);
            EXPECT_EQ(cost->textAlign(), 2);
            expectColour(*cost, 0x66BBFF);
        }
    }
}

TEST_F(DrawingTest, SpellIconsShowCostAndLevel) {
    struct Case {
        const char* name;
        int spell, level;
        bool showLevel;
        std::string cost;
        int children;
        const char* level_text;  // nullptr: no level label
    };
    const std::string mana2 = std::to_string(skill::Spell::list[2]->mana);
    const Case cases[] = {
        {"learnt, level shown", 2, 2, true, mana2, 3, "L2"},
        {"not learnt, level shown", 2, 0, true, mana2, 3, ""},
        {"level hidden", 2, 1, false, mana2, 2, nullptr},
        {"conversion", 0, 1, true, "?", 3, "L1"},
    };
    for (const auto& c : cases) {
        auto parent = std::make_shared<Sprite>();
        auto icon = skill::Spell::addIcon(*parent, c.spell, c.level, c.showLevel, 3, 4);
        ASSERT_EQ(parent->numChildren(), c.children) << c.name;
        EXPECT_EQ(parent->getChildAt(0), icon);
        EXPECT_EQ(icon->x(), 3);
        EXPECT_EQ(icon->y(), 4);
        EXPECT_DOUBLE_EQ(icon->alpha(), 0.75);
        auto pixels = render(*icon, 34, 34);
        EXPECT_EQ(cellShown(*pixels), Main::SKILL_ST + skill::Spell::list[c.spell]->image - 29) << c.name;
        auto cost = labelAt(*parent, 1);
        ASSERT_NE(cost, nullptr) << c.name;
        EXPECT_EQ(shown(*cost), c.cost) << c.name;
        EXPECT_EQ(cost->x(), 3);
        EXPECT_EQ(cost->y(), 4 + 19);
        EXPECT_EQ(cost->layoutWidth(), 29);
        EXPECT_EQ(cost->textAlign(), 2);
        expectColour(*cost, 0x66BBFF);
        if (c.level_text) {
            auto level = labelAt(*parent, 2);
            ASSERT_NE(level, nullptr) << c.name;
            EXPECT_EQ(shown(*level), c.level_text) << c.name;
            EXPECT_EQ(level->x(), 3 + 4);
            EXPECT_EQ(level->y(), 4 + 4);
            EXPECT_EQ(level->textAlign(), 0);
            expectColour(*level, 0xD299FE);
        }
    }
    // A spell id outside the table draws nothing and leaves the parent alone.
    auto empty = std::make_shared<Sprite>();
    skill::Spell::addIcon(*empty, 99, 0, false);
    EXPECT_EQ(empty->numChildren(), 0);
}

}  // namespace

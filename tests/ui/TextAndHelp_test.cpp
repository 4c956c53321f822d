/*
 * Checks the game's bitmap text, hint and frame widgets by building them in the UI fixture and
 * reading back their tile data, geometry and timelines. Text glyphs are read as x, y, tile triples
 * from tileData, so widths and offsets can be checked in plain numbers. Hints and the bouncing
 * writer are stepped with frames(), and their counters are compared before and after a window is
 * opened, which freezes them. Frame pieces are counted from the graphics commands that drawGilded
 * records.
 */
#include "ui/UiFixture.h"

#include "shell/help/BounceHelp.h"
#include "ui/BounceWriter.h"
#include "ui/Frame.h"
#include "ui/Text.h"

using ysmar::Main;
using ysmar::help::BounceHelp;
using ysmar::test::UiTest;
using ysmar::ui::BounceWriter;
using ysmar::ui::Frame;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

// Each glyph takes three tileData entries and x is the first, so stepping by three gives one x per
// drawn glyph; blanks draw nothing and add no entry.
std::vector<double> glyphXs(const Text& t) {
    std::vector<double> xs;
    for (std::size_t i = 0; i < t.tileData().size(); i += 3) {
        xs.push_back(t.tileData()[i]);
    }
    return xs;
}

}  // namespace

TEST_F(UiTest, TextLayout) {
    // With alignment 0 and x 0, each glyph sits at 10 times its index plus half a pixel: A at 0.5,
    // B at 20.5, and the blank at index 1 draws nothing.
    Text left(0xFFFFFF, 10, 0, 0, std::string("A B"));
    EXPECT_EQ(glyphXs(left), (std::vector<double>{0.5, 20.5}));
    EXPECT_EQ(left.length(), 3);
    EXPECT_EQ(left.charAt(1), 'B');
    // An index past the end reads back as 33, not as an error.
    EXPECT_EQ(left.charAt(5), 33);

    Text centred(0xFFFFFF, 10, 100, 1, std::string(11, 'x'));
    EXPECT_EQ(glyphXs(centred)[0], -4.5);  // (100 - 110) >> 1 = -5
    centred.append("yz");
    EXPECT_EQ(glyphXs(centred)[11], 110.5);  // appended from 10 x len, without the offset
    centred.setText("");
    EXPECT_EQ(centred.length(), 0);
    EXPECT_TRUE(centred.graphics().empty());

    // With scale 2 the centre 32 becomes 16 in the text's own units, so (16 - 10) >> 1 = 3 puts
    // the glyph at 3.5.
    Text big(0xFFFFFF, 20, 32, 1, std::string("X"));
    EXPECT_EQ(big.layoutWidth(), 16);
    EXPECT_EQ(glyphXs(big)[0], 3.5);
    EXPECT_EQ(big.scaleX(), 2);

    // Each colour multiplier is its channel over 255, so 0xFF gives exactly 1.
    Text gold(0xFFE981, 10, 0, 0);
    EXPECT_DOUBLE_EQ(gold.colorTransform().redMultiplier, 1);
    EXPECT_DOUBLE_EQ(gold.colorTransform().greenMultiplier, 0xE9 / 255.0);
    EXPECT_DOUBLE_EQ(gold.colorTransform().blueMultiplier, 0x81 / 255.0);
    gold.appendChar('Q');  // no text yet: becomes the text
    EXPECT_EQ(gold.charAt(0), 'Q');
    EXPECT_EQ(Text::tilesheet->tileCount(), 102);
}

TEST_F(UiTest, TextContainsPoint) {
    auto holder = std::make_shared<ysmar::platform::Sprite>();
    Main::instance->inner->addChild(holder);
    // Centred at 100, four glyphs of 10 span 80 pixels less than... 30 to 70 locally; with setX 50
    // that is 80 to 120 on the stage, and 50 to 60 down.
    auto t = std::make_shared<Text>(0xFFFFFF, 10, 100, 1, std::string("abcd"));  // glyphs 30 to 70
    t->setX(50);
    t->setY(50);
    holder->addChild(t);
    auto at = [&](double x, double y, int size = 10, int minLen = 0) {
        // Coordinates are doubled because containsPoint takes stage pixels at twice the scale of
        // the values written in these checks.
        return Text::containsPoint(*t, 2 * x, 2 * y, size, minLen);  // stage pixels
    };
    // Both edges count as inside: 80 and 120 across, 60 down.
    EXPECT_TRUE(at(80, 50));
    EXPECT_TRUE(at(120, 60));
    EXPECT_FALSE(at(79, 55));
    EXPECT_FALSE(at(121, 55));
    EXPECT_FALSE(at(100, 61));
    EXPECT_TRUE(at(100, 61, 32));  // the box grows by (size - 10) / 2 above and below
    // At size 32 the box grows by 11, to 71, so 72 falls outside.
    EXPECT_FALSE(at(100, 72, 32));
    EXPECT_TRUE(at(75, 55, 10, 5));  // at least five characters: 25 to 75
}

TEST_F(UiTest, FrameBorderPiecesAndRemainders) {
    struct Case {
        int w, h;
        std::size_t tiles, fills;
    };
    // 32 by 32: one edge piece each way, no remainder. 37: five more columns copied from
    // the end of the edges. 6: the corners meet.
    const Case cases[] = {{32, 32, 8, 0}, {37, 32, 8, 2}, {6, 6, 4, 0}, {32, 245, 4 + 2 + 18, 2}};
    // Only Tiles commands carry triples; every other command is counted as one fill.
    for (const auto& c : cases) {
        ysmar::platform::Graphics g;
        Frame::drawGilded(g, 0, 0, c.w, c.h);
        std::size_t tiles = 0, fills = 0;
        for (const auto& cmd : g.commands()) {
            if (cmd.type == ysmar::platform::GraphicsCommand::Type::Tiles) {
                tiles += cmd.tiles.size() / 3;
            } else {
                ++fills;
            }
        }
        EXPECT_EQ(tiles, c.tiles) << c.w << "x" << c.h;
        EXPECT_EQ(fills, c.fills) << c.w << "x" << c.h;
    }
}

TEST_F(UiTest, HintTextsAndLineBreaking) {
    ASSERT_EQ(BounceHelp::help_text.size(), 14u);
    EXPECT_EQ(BounceHelp::help_text[0], "Click a location for details");
    // Character 128 is the arrow glyph, the same one getArrow(1) returns.
    EXPECT_EQ(BounceHelp::help_text[9].back(), static_cast<char>(128));
    EXPECT_EQ(BounceHelp::help_text[12][0], 6);
    EXPECT_EQ(BounceHelp::getArrow(1), std::string(1, static_cast<char>(128)));

    auto hint = std::make_shared<BounceHelp>(std::nullopt, 0, 10, 100, nullptr);
    // A line limit of 10 puts "You can" on the hint itself and later words in child texts; each
    // extra line moves the hint up 12 pixels.
    hint->setLongText("You can also drag items", 10);
    EXPECT_EQ(hint->length(), 7);  // "You can"
    ASSERT_EQ(hint->numChildren(), 2);
    EXPECT_EQ(std::static_pointer_cast<Text>(hint->getChildAt(0))->length(), 9);  // "also drag"
    EXPECT_EQ(hint->y(), 100 - 12);

    // A word longer than a line is cut instead of searched for ever.
    auto cut = std::make_shared<BounceHelp>(std::nullopt, 0, 10, 100, nullptr);
    // With a limit of 8, "Supercal" is cut off whole and the rest, "ifragili" then "stic ok",
    // follows in the two children.
    cut->setLongText("Supercalifragilistic ok", 8);
    EXPECT_EQ(cut->length(), 8);
    ASSERT_EQ(cut->numChildren(), 2);
    EXPECT_EQ(std::static_pointer_cast<Text>(cut->getChildAt(0))->length(), 8);
    EXPECT_EQ(std::static_pointer_cast<Text>(cut->getChildAt(1))->length(), 7);  // "stic ok"
}

TEST_F(UiTest, HintTimelines) {
    int ended = 0, started = 0;
    auto timed = std::make_shared<BounceHelp>(
        std::string("Your Enemies"), 4, 100, 50, [&] { ++ended; }, -16, 72, [&] { ++started; });
    Main::instance->inner->addChild(timed);
    frames(15);
    EXPECT_FALSE(timed->visible());
    frames(1);  // ct 0
    EXPECT_TRUE(timed->visible());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(timed->alpha(), 0);
    frames(7);                       // ct 7
    EXPECT_EQ(timed->x(), 100 + 2);  // bounced right over the first eight frames
    frames(1);
    EXPECT_EQ(timed->alpha(), 0.5);
    // Between ct 7 and 8 the fade reaches half and the bounce begins to return towards 100.
    EXPECT_EQ(timed->x(), 100 + 1.75);
    press(5, 5);  // a timed hint ignores input
    frames(60);   // ct 68
    release(5, 5);
    EXPECT_TRUE(timed->parent());
    frames(19);  // ct 87
    EXPECT_EQ(ended, 0);
    frames(1);  // ct 88
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timed->parent());

    // A waiting hint: input during the fade-in is ignored; from ct 64 the tap line shows.
    auto waiting = std::make_shared<BounceHelp>(
        std::string("Tap or use arrow keys to move"), 6, 40, 80, [&] { ++ended; }, 0, 0);
    Main::instance->inner->addChild(waiting);
    press(5, 5);
    frames(2);
    release(5, 5);
    frames(70);
    EXPECT_TRUE(waiting->parent());
    ASSERT_TRUE(waiting->tapLine());
    EXPECT_NEAR(waiting->tapLine()->y(), 80 + 10 + 10, 1);
    // Frozen while a window is open.
    auto w = Window::create<Window>(100, 100, 1);
    // While a window is open, ct does not advance at all.
    int ct = waiting->ct();
    frames(3);
    EXPECT_EQ(waiting->ct(), ct);
    Main::menus.clear();
    press(5, 5);
    frames(1);
    release(5, 5);
    // The tap after the menus are cleared counts, and the hint moves on by exactly one frame.
    EXPECT_EQ(waiting->frames(), ct + 1);
    frames(15);
    EXPECT_EQ(ended, 1);
    frames(1);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(waiting->parent());
    EXPECT_FALSE(waiting->tapLine()->parent());
}

TEST_F(UiTest, BouncingTextRisesHoldsAndFades) {
    int done = 0;
    auto writer = BounceWriter::create(0xFF0000, 10, "123", 50, 50, 0, 0, [&] { ++done; });
    Main::instance->inner->addChild(writer);
    EXPECT_TRUE(writer->visible());
    frames(1);
    // Characters rise one after another: the first has moved after one frame and the second has
    // not moved yet.
    EXPECT_EQ(writer->getChildAt(0)->y(), -2);
    EXPECT_EQ(writer->getChildAt(1)->y(), 0);
    frames(4);  // ct 5: all in place
    EXPECT_EQ(writer->getChildAt(2)->y(), -6);
    EXPECT_EQ(writer->getChildAt(2)->alpha(), 1);
    // Frozen while a window is open; the busy marker alone does not freeze it.
    auto w = Window::create<Window>(100, 100, 1);
    frames(2);
    EXPECT_EQ(writer->ct(), 5);
    Main::menus.clear();
    // A null entry in menus does not freeze the writer; only an open window does.
    Main::menus.push_back(nullptr);
    frames(4);  // ct 9
    EXPECT_EQ(writer->alpha(), 1);
    frames(1);  // ct 10
    // From ct 9 the alpha falls by one sixth per frame, so it is 5/6 at ct 10 and 0 at ct 15, when
    // done fires and the writer leaves its parent.
    EXPECT_NEAR(writer->alpha(), 5 / 6.0, 1e-12);
    frames(4);  // ct 14
    EXPECT_EQ(done, 0);
    frames(1);  // ct 15
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(writer->parent());
    EXPECT_FALSE(writer->running());
    Main::menus.clear();
}

/*
 * Tests the preview rows of save slots: the time and number formats, how a row reads a save's
 * header (god, gold, play time, team) and how any file that does not parse becomes the same
 * corrupted row. Rows are built with SaveSlot::create either from a file in the data folder or
 * from a loader that returns fixed bytes, so header bytes can be cut, patched or compressed in
 * memory. Each parse case also checks that previewing leaves the shared game state unchanged:
 * Main::player, FollowerType::list and Follower::oldVer.
 */
#include "saves/SlotFixture.h"

#include "platform/Zlib.h"

#include <cmath>
#include <limits>

using namespace ysmar;
using namespace ysmar::test;
using platform::ByteArray;
using ui::SaveSlot;

namespace {

// The three glyph lines of the corrupted row, blanks left out, as lines() reads them.
const std::vector<std::string> kCorrupted = {"CorruptedSaveFile", "Unabletoloadfile,perhaps",
                                             "it'sanoldversion?"};

// A loader that hands the row these bytes whatever the name.
SaveSlot::Loader bytesLoader(std::vector<std::uint8_t> bytes) {
    // The bytes are captured by value and the name is ignored, so one loader can serve a row of
    // any slot name.
    return [bytes](const std::string&) { return std::optional<ByteArray>(ByteArray(bytes)); };
}

// Main::compress works in place, so a copy is compressed and the record passed in stays
// uncompressed.
std::vector<std::uint8_t> compressed(const ByteArray& record) {
    ByteArray bytes = record;
    Main::compress(bytes);
    return bytes.bytes();
}

// The size of the team's records in a header: the team count byte sits just before them.
std::size_t teamBytes() {
    // Writes each follower of the running team the same way a save does; the length tells how many
    // bytes the team takes just before Main::header_pos.
    ByteArray bytes;
    for (const auto& f : Main::player_team) {
        f->write(bytes);
    }
    return bytes.length();
}

}  // namespace

// Fractions of a second are dropped, so 59.99 shows as 0:00:59 and 3725.9 as 1:02:05 (3600 + 120 +
// 5). Hours are not wrapped at 24 or 100. Negative and NaN times show as zero, and infinity shows
// as a fixed cap of 1000000000 hours.
TEST(SaveSlotFormat, PlayTimeIsHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {{0, "0:00:00"},
                 {59.99, "0:00:59"},
                 {3725.9, "1:02:05"},
                 {360000, "100:00:00"},
                 // What only a damaged header holds: no negative, endless or undefined clock.
                 {-5, "0:00:00"},
                 {std::nan(""), "0:00:00"},
                 {std::numeric_limits<double>::infinity(), "1000000000:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SaveSlot::formatTime(c.seconds), c.shown);
    }
    // padZero pads to two digits and padZero3 to three; a number already that long is left as it
    // is.
    EXPECT_EQ(SaveSlot::padZero(7), "07");
    EXPECT_EQ(SaveSlot::padZero(12), "12");
    EXPECT_EQ(SaveSlot::padZero3(7), "007");
    EXPECT_EQ(SaveSlot::padZero3(999), "999");
}

TEST_F(SlotTest, ASlotRowPreviewsTheGodGoldPlayTimeAndTeamFromExactlyTheHeader) {
    newGame("Kel", {0, 1, 2, 4, 5, ANGEL}, 123456, 3725.9);
    Main::player->exp = 0;  // stored level 0 is shown as 01
    Main::player->level = 0;
    ASSERT_TRUE(Main::saveGame("save003"));

    // No loader is given, so the row reads save003 from the data folder.
    auto row = SaveSlot::create(std::string("save003"), {});
    // The gold line groups thousands with commas, and the play time uses formatTime.
    EXPECT_EQ(lines(*row), (std::vector<std::string>{"SAVE003:Kel", "LVL:01", "123,456", "1:02:05"}));
    ASSERT_TRUE(row->data.has_value());
    // The preview stops exactly where the header that a save marks ends.
    EXPECT_EQ(row->data->position(), static_cast<std::size_t>(Main::header_pos));
    // A team of six, the angel included, draws six figures.
    EXPECT_EQ(row->figures(), 6);
    ASSERT_TRUE(row->player);
    EXPECT_NE(row->player, Main::player);  // the preview's own god
    EXPECT_EQ(row->player->name, "Kel");

    // A million or more is shown in thousands; an empty team draws no figure.
    Main::gold = 1234567;
    Main::player_team.clear();
    // The loader hands over the record compressed, and the row name "autosave" shows in capitals
    // like the numbered slots.
    auto rich = SaveSlot::create(std::string("autosave"), {}, "", "", bytesLoader(compressed(record())));
    EXPECT_EQ(lines(*rich)[0], "AUTOSAVE:Kel");
    EXPECT_EQ(lines(*rich)[2], "1,235K");
    EXPECT_EQ(rich->figures(), 0);
    EXPECT_TRUE(rich->data.has_value());

    // A record stored without compression is previewed as it is.
    auto plain = SaveSlot::create(std::string("save001"), {}, "", "", bytesLoader(record().bytes()));
    EXPECT_TRUE(plain->data.has_value());
}

// A row made with no name is a caption: it shows its two given lines, holds no data, and calls its
// callback on a mouse-up.
TEST_F(SlotTest, ACaptionRowShowsItsTwoLinesAndCanNotBeLoaded) {
    int clicks = 0;
    auto row = SaveSlot::create(std::nullopt, [&](SaveSlot&) { ++clicks; }, "New Save Slot",
                                "Click to save in a new slot.");
    EXPECT_EQ(lines(*row), (std::vector<std::string>{"NewSaveSlot", "Clicktosaveinanewslot."}));
    EXPECT_FALSE(row->_name.has_value());
    EXPECT_FALSE(row->data.has_value());
    platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, 0, 0, 0, 0, false);
    // The mouse-up is dispatched at 0,0 with no press before it, and the callback still runs
    // exactly once.
    row->dispatchEvent(up);
    EXPECT_EQ(clicks, 1);
}

// Each case feeds the row bytes that must not parse. None of them may leave the row holding data
// or figures, or leave the old-version flag, the species list or the god changed.
TEST_F(SlotTest, ShortDamagedOrForeignFilesBecomeTheCorruptedRowAndChangeNothing) {
    newGame("Kel", {0, 1, 2}, 500);
    // A custom species is added so the check on FollowerType::list also covers custom entries
    // being kept.
    FollowerType::list.push_back(customSpecies("Golemite", FollowerType::TOTAL));
    const ByteArray full = record();
    const auto header = static_cast<std::size_t>(Main::header_pos);
    // The team count byte sits just before the followers' records, which end at header_pos.
    const std::size_t teamCountAt = header - teamBytes() - 1;
    // cut(n) keeps the first n bytes of the full record, and patched overwrites bytes starting at
    // an offset.
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(full.bytes().begin(), full.bytes().begin() + static_cast<long>(n));
    };
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = full.bytes();
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    auto zipped = [](std::vector<std::uint8_t> b) { return compressed(ByteArray(std::move(b))); };
    const std::string text = "Dear diary, today I found a file that is not a save.";

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"plain text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"one byte", cut(1)},
        {"cut inside the god", zipped(cut(20))},
        {"cut one byte before the end of the team", zipped(cut(header - 1))},
        {"version 11", zipped(patched(0, {0, 11}))},
        {"version 14", zipped(patched(0, {0, 14}))},
        {"team count 127 over a team of three", zipped(patched(teamCountAt, {127}))},
        {"version 12 over a version-13 team", zipped(patched(0, {0, 12}))},
        {"a zlib stream of text", zipped(std::vector<std::uint8_t>(text.begin(), text.end()))},
        {"a zlib stream cut short", [&] {
             // The whole header is compressed and then its last 9 bytes are dropped, so the stream
             // ends before it is complete.
             auto b = zipped(cut(header));
             b.resize(b.size() - 9);
             return b;
         }()},
    };
    // Snapshots taken before the loop; every row must leave the shared state equal to them.
    const auto species = FollowerType::list;
    const auto god = Main::player;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = SaveSlot::create(std::string("save002"), {}, "", "", bytesLoader(c.bytes));
        EXPECT_EQ(lines(*row), kCorrupted);
        EXPECT_FALSE(row->data.has_value());
        EXPECT_EQ(row->figures(), 0);
        EXPECT_FALSE(Follower::oldVer);
        EXPECT_EQ(FollowerType::list, species);
        EXPECT_EQ(Main::player, god);
    }
    // A slot whose file is gone.
    auto missing = SaveSlot::create(std::string("save009"), {});
    EXPECT_EQ(lines(*missing), kCorrupted);
    EXPECT_FALSE(missing->data.has_value());
}

// After the first follower, 126 more are pushed, for 127 in all. The header is still read up to
// header_pos, but only MAX_FIGURES figures are drawn.
TEST_F(SlotTest, ATeamOf127IsReadWholeButOnlySixFiguresAreDrawn) {
    newGame("Kel", {0}, 5);
    for (int i = 1; i < 127; ++i) {
        Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list[1], 2));
    }
    auto row = SaveSlot::create(std::string("save001"), {}, "", "", bytesLoader(compressed(record())));
    ASSERT_TRUE(row->data.has_value());
    EXPECT_EQ(row->data->position(), static_cast<std::size_t>(Main::header_pos));
    EXPECT_EQ(row->figures(), SaveSlot::MAX_FIGURES);
}

// Builds a version-12 header by hand: the version short, two floats, the god, gold as an int, play
// time as a float, a short 0 and a team count of 1, then one follower. In that follower the 8
// bonus bytes of the current format are replaced by four floats (16 bytes).
TEST_F(SlotTest, AVersion12HeaderIsReadWithItsFloatBonusesAndTheFlagIsClearedAfter) {
    newGame("Old", {KNIGHT}, 77, 10);
    const auto& f = *Main::player_team[0];
    ByteArray follower;
    f.write(follower);
    // The bytes after the bonuses: 1 byte, 2 per skill, then 1 more; with two skills that is 1 + 4
    // + 1 = 6 bytes.
    const std::size_t tail = 1 + 2 * f.skills.size() + 1;
    // The bonus bytes are the 8 that come just before that tail.
    const std::size_t bonusAt = follower.length() - tail - 8;

    ByteArray v12;
    v12.writeShort(12);
    v12.writeFloat(-1);
    v12.writeFloat(-1);
    Main::player->write(v12);
    v12.writeInt(77);
    v12.writeFloat(10);
    v12.writeShort(0);
    v12.writeByte(1);
    const auto& fb = follower.bytes();
    for (std::size_t i = 0; i < bonusAt; ++i) {
        v12.writeByte(fb[i]);
    }
    for (float bonus : {1.5f, 0.0f, 2.0f, 0.25f}) {  // stat units, as the old format kept them
        v12.writeFloat(bonus);
    }
    for (std::size_t i = bonusAt + 8; i < fb.size(); ++i) {
        v12.writeByte(fb[i]);
    }
    // The header ends here. The reserves byte that follows must not be read, so the row's position
    // must equal end.
    const std::size_t end = v12.length();
    v12.writeByte(0);  // the reserves (not read by the row)

    auto row = SaveSlot::create(std::string("save001"), {}, "", "", bytesLoader(compressed(v12)));
    ASSERT_TRUE(row->data.has_value()) << "read as a version-13 team, the floats would misalign it";
    EXPECT_EQ(row->data->position(), end);
    EXPECT_EQ(row->figures(), 1);
    EXPECT_EQ(lines(*row)[0], "SAVE001:Old");
    EXPECT_FALSE(Follower::oldVer);
}

// Previewing a save that brings two custom species of its own must not add them to the running
// game, which has its own different custom species, nor replace it. Three previews in a row leave
// the list equal to the snapshot with Golemite still last.
TEST_F(SlotTest, PreviewsLeaveTheRunningGamesCustomSpeciesAsTheyWere) {
    // A saved game with two custom species of its own, the second in its team.
    newGame("Kel", {0}, 5);
    FollowerType::list.push_back(customSpecies("Mirewalker", FollowerType::TOTAL));
    FollowerType::list.push_back(customSpecies("Thornback", FollowerType::TOTAL + 1));
    Main::player_team.push_back(
        std::make_shared<Follower>(Main::player, FollowerType::list[FollowerType::TOTAL + 1], 3));
    const auto saved = compressed(record());

    // The running game has one custom species of another make.
    newGame("Nyx", {1}, 5);
    FollowerType::list.push_back(customSpecies("Golemite", FollowerType::TOTAL));
    const auto species = FollowerType::list;
    for (int i = 0; i < 3; ++i) {
        // The same saved bytes are previewed under three slot names, to check that repeated
        // previews do not build up changes.
        auto row = SaveSlot::create(std::string("save00") + std::to_string(i + 1), {}, "", "",
                                    bytesLoader(saved));
        ASSERT_TRUE(row->data.has_value());
        EXPECT_EQ(row->figures(), 2);
    }
    EXPECT_EQ(FollowerType::list, species);
    EXPECT_EQ(FollowerType::list.back()->name, "Golemite");
    EXPECT_FALSE(Follower::oldVer);
}

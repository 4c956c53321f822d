#include "saves/SaveSlot.h"

#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace ysmar::ui {

namespace {

// The core-sheet tile of the gold coin.
constexpr int kCoinTile = 35;

std::string padTo(long long n, std::size_t digits) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (s.size() < digits) {
        s.insert(0, digits - s.size(), '0');
    }
    return n < 0 ? "-" + s : s;
}

}  // namespace

SaveSlot::SaveSlot(std::optional<std::string> name, Select select)
    : _name(std::move(name)), select(std::move(select)) {
    addEventListener(platform::MouseEvent::MOUSE_UP, this, &SaveSlot::mouse_up);
}

std::shared_ptr<SaveSlot> SaveSlot::create(const std::optional<std::string>& name, Select select,
                                           const std::string& line1, const std::string& line2,
                                           const Loader& loader, std::size_t maxRecord) {
    auto row = std::make_shared<SaveSlot>(name, std::move(select));
    row->build(line1, line2, loader, maxRecord);
    return row;
}

void SaveSlot::addLine(const std::string& text, double x, double y, std::uint32_t colour, int align, int width) {
    auto line = std::make_shared<Text>(colour, 10, width, align, text);
    line->setX(x);
    line->setY(y);
    addChild(line);
}

void SaveSlot::build(const std::string& line1, const std::string& line2, const Loader& loader,
                     std::size_t maxRecord) {
    if (!_name) {
        Frame::drawFrame(graphics(), 0, 0, WIDTH, CAPTION_HEIGHT);
        addLine(line1, 8, 6, 0xFFFFFF, 1);
        addLine(line2, 8, 18, 0xFFFFFF, 1);
        return;
    }
    Frame::drawFrame(graphics(), 0, 0, WIDTH, HEIGHT);
    auto bytes = loader ? loader(*_name) : Main::loadFile(*_name);
    if (bytes) {
        Main::uncompress(*bytes, maxRecord);
    }
    if (!bytes || !preview(*bytes)) {
        showCorrupted();
        return;
    }
    // Only the header the row has read is kept: the rest of a record (or whatever a crafted
    // header holds after its team) goes now.
    const auto& all = bytes->bytes();
    data = platform::ByteArray(
        std::vector<std::uint8_t>(all.begin(), all.begin() + static_cast<long>(bytes->position())));
    data->setPosition(data->length());
}

bool SaveSlot::preview(platform::ByteArray& bytes) {
    // Into objects of its own: nothing of the running game changes, whatever the bytes hold.
    SaveRecord header;
    try {
        bytes.setPosition(0);
        header = SaveRecord::parseHeader(bytes);
    } catch (const std::exception&) {
        // Cut short, of another version, damaged or not a save: the row says so.
        return false;
    }
    player = header.player;

    Frame::drawFrame(graphics(), 100, 21, 198, 41, true, 0x000000, 0.5);
    std::string upper = *_name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    addLine(upper + ": " + player->name, 8, 8);
    addLine("LVL: " + padZero(player->level + 1), 8, 22);
    Main::drawCore(graphics(), {10.5, 32.5, static_cast<double>(kCoinTile)});
    addLine(Main::addCommas(header.gold), 28, 35, Main::LINK_COLOR);
    addLine(formatTime(header.loadTime), 8, 50);

    figures_ = static_cast<int>(std::min<std::size_t>(header.team.size(), MAX_FIGURES));
    for (int k = 0; k < figures_; ++k) {
        // The battle's small card: the picture with its bars and level.
        FollowerRenderer::drawFollower(graphics(), *header.team[static_cast<std::size_t>(k)], 103 + 32 * k, 24);
    }
    return true;
}

void SaveSlot::showCorrupted() {
    data.reset();
    player.reset();
    figures_ = 0;
    addLine("Corrupted Save File", 8, 12, 0xFFFFFF, 1);
    addLine("Unable to load file, perhaps", 8, 36, 0xFFFFFF, 1);
    addLine("it's an old version?", 8, 48, 0xFFFFFF, 1);
}

void SaveSlot::mouse_up(platform::MouseEvent&) {
    if (select) {
        select(*this);
    }
}

std::string SaveSlot::formatTime(double t) {
    // A damaged header may hold any float: no negative, endless or absurd clock.
    if (!(t >= 0)) {
        t = 0;
    }
    t = std::min(t, 3.6e12);
    const auto h = static_cast<long long>(std::floor(t / 3600));
    t -= 3600.0 * static_cast<double>(h);
    const auto m = static_cast<long long>(std::floor(t / 60));
    const auto s = static_cast<long long>(std::floor(t - 60.0 * static_cast<double>(m)));
    return std::to_string(h) + ":" + padZero(m) + ":" + padZero(s);
}

std::string SaveSlot::padZero(long long n) {
    return padTo(n, 2);
}

std::string SaveSlot::padZero3(long long n) {
    return padTo(n, 3);
}

}  // namespace ysmar::ui

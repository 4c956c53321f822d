#pragma once

#include "platform/ByteArray.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Zlib.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ysmar {
class Ysmar;
}

namespace ysmar::ui {

// One clickable row of the slot lists. A row either stands for a stored game, whose header
// it reads and previews (the god's name and level, gold, play time and the active team), or
// it is a caption row ("New Save Slot" and the like) showing two lines of text. A click
// hands the row to the list that made it.
//
// The preview reads exactly the header of the record (what Main::header_pos marks: version
// to the end of the team) through SaveRecord::parseHeader, into objects of its own: the
// running game's custom species and Follower::oldVer stay as they were. A header that is
// cut short, of another version, damaged or not a save at all shows "Corrupted Save File"
// and leaves `data` empty.
class SaveSlot : public platform::Sprite {
public:
    using Select = std::function<void(SaveSlot&)>;
    // A slot name to the compressed bytes of that slot (Main::loadFile when none is given).
    using Loader = std::function<std::optional<platform::ByteArray>(const std::string&)>;

    static constexpr int WIDTH = 306;
    static constexpr int HEIGHT = 70;
    static constexpr int CAPTION_HEIGHT = 35;
    // Figures drawn in the party box (a team of more would run out of it).
    static constexpr int MAX_FIGURES = 6;

    // A slot row for `name`, or, without a name, a caption row of the two lines. Bytes that
    // would inflate to more than `maxRecord` are not previewed (a header from the online
    // service is held to a small limit; a slot file holds the whole record).
    static std::shared_ptr<SaveSlot> create(const std::optional<std::string>& name, Select select,
                                            const std::string& line1 = "", const std::string& line2 = "",
                                            const Loader& loader = {},
                                            std::size_t maxRecord = platform::Zlib::MAX_OUTPUT);

    SaveSlot(std::optional<std::string> name, Select select);

    // The slot name; empty for a caption row.
    std::optional<std::string> _name;
    // The record's header as previewed (version to the end of the team, nothing after it),
    // read position at its end; empty for a caption row and for a slot that cannot be loaded.
    std::optional<platform::ByteArray> data;
    // The god of the previewed record (never the game's god).
    std::shared_ptr<Ysmar> player;
    Select select;

    // Hours without padding, minutes and seconds on two digits: 3725.9 gives 1:02:05.
    static std::string formatTime(double seconds);
    // n on at least two digits (the level and the clock's fields).
    static std::string padZero(long long n);
    // n on at least three digits (the slot numbers).
    static std::string padZero3(long long n);

    // How many figures the row drew (at most MAX_FIGURES).
    int figures() const { return figures_; }

protected:
    virtual void mouse_up(platform::MouseEvent& e);

private:
    void build(const std::string& line1, const std::string& line2, const Loader& loader, std::size_t maxRecord);
    void addLine(const std::string& text, double x, double y, std::uint32_t colour = 0xFFFFFF, int align = 0,
                 int width = 298);
    bool preview(platform::ByteArray& bytes);
    void showCorrupted();

    int figures_ = 0;
};

}  // namespace ysmar::ui

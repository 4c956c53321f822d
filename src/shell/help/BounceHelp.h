#pragma once

#include "platform/Event.h"
#include "ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ysmar::help {

// A tutorial hint: a short text on a dark strip that fades in, bounces towards what it
// explains, stays for a number of frames (or until the player clicks or presses an arrow
// key, showing "(Tap to Continue)" meanwhile), fades out and removes itself.
class BounceHelp : public ui::Text {
public:
    static const std::vector<std::string> help_text;
    static constexpr std::uint32_t COLOR = 0xFFE981;

    // dir: 0 down, 1 up, 4 right, 5 left, anything else no bounce. ct below 0 delays the
    // hint; frames 0 waits for the player.
    BounceHelp(const std::optional<std::string>& text, int dir, int x, int y, std::function<void()> onEnd,
               int ct = -16, int frames = 72, std::function<void()> onStart = {});
    ~BounceHelp() override;

    virtual void appendText(const std::string& text, int y);
    // Breaks the text into lines of at most max characters at blanks (a word longer than
    // a line is cut) and centres the block on the hint's place.
    virtual void setLongText(const std::string& text, int max);

    static std::string getArrow(int d) { return std::string(1, static_cast<char>(127 + d)); }

    int dx() const { return dx_; }
    int dy() const { return dy_; }
    int ct() const { return ct_; }
    int frames() const { return frames_; }
    const std::shared_ptr<ui::Text>& tapLine() const { return sprite_; }

protected:
    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    void bounce();

    int dx_ = 0;
    int dy_ = 0;
    int ct_;
    int frames_;
    std::function<void()> onEnd_;
    std::function<void()> onStart_;
    std::shared_ptr<ui::Text> sprite_;
};

}  // namespace ysmar::help

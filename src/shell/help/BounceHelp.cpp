/*
 * Builds a tutorial hint as a text sprite and animates it from its own frame listener, which
 * exists only while the hint is on stage. Once its start delay is over, the hint fades in over 16
 * frames and holds. It then fades out over 16 frames and removes itself and any tap line from
 * their parents.
 */
#include "shell/help/BounceHelp.h"

#include "shell/Main.h"
#include "ui/DelayedStart.h"

namespace ysmar::help {

using platform::Event;

const std::vector<std::string> BounceHelp::help_text = {
    "Click a location for details",
    "Click here for main menu",
    "Tap or use arrow keys to move",
    "Tap or bump enemies to fight!",
    "Your Followers",
    "Your Enemies",
    "Followers automatically fight",
    "Choose attack, defend or run",
    "This is your mana bar. Move the slider right to give more mana to your followers, or left to give more "
    "to yourself.",
    std::string("Support your followers with items and spells") + static_cast<char>(128),
    "This spell is Convert",
    "Drag Convert to an enemy to use",
    std::string(1, '\x06') +
        "When the white \"convert\" bar fills up, you convert that enemy and gain a new follower!",
    "You can also drag items and spells from the menu.",
};

namespace {

// Draws a 70% opaque black band 10 pixels high; callers size it at 10 pixels per character.
void strip(platform::Graphics& g, double x, double w) {
    g.beginFill(0x000000, 0.7);
    g.drawRect(x, 0, w, 10);
    g.endFill();
}

}  // namespace

BounceHelp::BounceHelp(const std::optional<std::string>& text, int dir, int x, int y,
                       std::function<void()> onEnd, int ct, int frames, std::function<void()> onStart)
    : ui::Text(COLOR, 10, 0, 0),
      ct_(ct),
      frames_(frames),
      onEnd_(std::move(onEnd)),
      onStart_(std::move(onStart)) {
    setX(x);
    setY(y);
    if (text) {
        strip(graphics(), 0, 10.0 * text->size());
        setText(*text, true);
    }
    setVisible(false);
    switch (dir) {
        case 0:
            dy_ = 1;
            break;
        case 1:
            dy_ = -1;
            break;
        case 4:
            dx_ = 1;
            break;
        case 5:
            dx_ = -1;
            break;
        default:
            break;
    }
    addEventListener(Event::ADDED_TO_STAGE, this, &BounceHelp::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &BounceHelp::destroy);
    setMouseEnabled(false);
    setMouseChildren(false);
}

BounceHelp::~BounceHelp() = default;

void BounceHelp::appendText(const std::string& text, int y) {
    // A y of 0 writes on the hint itself, replacing its text; other lines become white child texts
    // at that y.
    if (y == 0) {
        strip(graphics(), 0, 10.0 * text.size());
        setText(text, true);
        return;
    }
    auto line = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0);
    line->setY(y);
    strip(line->graphics(), 0, 10.0 * text.size());
    line->setText(text, true);
    addChild(line);
}

void BounceHelp::setLongText(const std::string& text, int max) {
    const int length = static_cast<int>(text.size());
    int i = 0;
    int lineY = 0;
    while (length - i > max) {
        int j = -1;
        // The search starts at i + max, so a blank right after a full line still breaks there.
        // With max 5, "aaa bbb ccc" gives "aaa" at 0, "bbb" at 12 and "ccc" at 24.
        for (int k = std::min(i + max, length - 1); k >= i; --k) {
            if (text[k] == ' ') {
                j = k;
                break;
            }
        }
        if (j < i) {
            // No blank within the line: cut the word rather than search for ever.
            appendText(text.substr(i, max), lineY);
            i += max;
        } else {
            appendText(text.substr(i, j - i), lineY);
            i = j + 1;
        }
        lineY += 12;
    }
    appendText(text.substr(i), lineY);
    // Lifts the block by half the last line's offset; for three lines that is 12 pixels.
    setY(y() - lineY * 0.5);
}

void BounceHelp::init(Event& e) {
    // Removing first keeps a second addition to the stage from registering the frame handler
    // twice.
    destroy(e);
    addEventListener(Event::ENTER_FRAME, this, &BounceHelp::enter_frame);
}

void BounceHelp::destroy(Event&) {
    removeEventListener(Event::ENTER_FRAME, this, &BounceHelp::enter_frame);
}

void BounceHelp::bounce() {
    // The step turns every 8 frames: +0.25 for ct 0 to 7 and -0.25 for 8 to 15, so the hint swings
    // without drifting.
    double d = (ct_ / 8) % 2 == 0 ? 0.25 : -0.25;
    setX(x() + dx_ * d);
    setY(y() + dy_ * d);
}

void BounceHelp::enter_frame(Event&) {
    if (!Main::menus.empty()) {
        return;
    }
    if (!ui::countDelayedFrame(ct_, *this)) {
        return;
    }
    if (ct_ == 0 && onStart_) {
        onStart_();
    }
    // Fade in: alpha is 0 at ct 0 and 0.5 at ct 8.
    if (ct_ < 16) {
        setAlpha(ct_ / 16.0);
        bounce();
        return;
    }
    bool input = Main::mouse_pressed;
    for (int k : Main::key_dir) {
        input = input || k != 0;
    }
    // With frames_ above 0 the fade starts after that many frames. With 0 it waits for input, then
    // frames_ takes the current ct, so input at ct 100 ends the hint at 116.
    if ((frames_ > 0 || input) && ct_ > frames_) {
        if (frames_ == 0) {
            frames_ = ct_;
        }
        if (ct_ == frames_ + 16) {
            // keep holds the hint alive while its parent drops it; onEnd runs before the removal.
            auto keep = shared_from_this();
            if (onEnd_) {
                onEnd_();
            }
            if (auto p = parent()) {
                p->removeChild(keep);
            }
            if (sprite_) {
                if (auto p = sprite_->parent()) {
                    p->removeChild(sprite_);
                }
            }
            return;
        }
        double a = 1 - (ct_ - frames_) / 16.0;
        setAlpha(a);
        if (sprite_) {
            sprite_->setAlpha(a);
        }
    } else {
        if (sprite_ && sprite_->alpha() < 1) {
            sprite_->setAlpha(sprite_->alpha() + 1 / 16.0);
        }
        // The tap line appears only when waiting for input, from ct 64, 10 pixels below the hint
        // in the same parent, and fades in through the lines above.
        if (frames_ == 0 && !sprite_ && ct_ >= 64) {
            sprite_ = std::make_shared<ui::Text>(COLOR, 10, 320, 1);
            sprite_->setAlpha(0);
            strip(sprite_->graphics(), 75, 170);
            sprite_->setText("(Tap to Continue)", true);
            sprite_->setY(y() + height() + 10);
            if (auto p = parent()) {
                p->addChild(sprite_);
            }
        }
    }
    bounce();
}

}  // namespace ysmar::help

/*
 * Types dialogue text into a window, one step per frame, from a string of character codes. The
 * window's first children are one sprite per line, each holding coloured text runs, with a
 * blinking arrow under them. setText resets the typing state; enter_frame and mouse_up drive
 * nextChar, which reads codes at cur_ and fills the runs of line_. When the page is done, a key
 * release or a held key calls close, which consults the one-shot handler (onClose). The handler
 * may load a new page and refuse, as Pager does, which keeps the box open.
 */
#include "ui/DialogBox.h"

#include "platform/WebPage.h"
#include "shell/Main.h"

#include <algorithm>

namespace ysmar::ui {

using platform::Event;
using platform::MouseEvent;

DialogBox::DialogBox(const std::optional<std::string>& text, Handler onClose, bool modal, int align, int cols,
                     int lines, int alignh, int frame, int yOffset)
    : Window(cols * 10, lines * 14 - 4 + yOffset, align, modal, frame, false, 0.7),
      onClose_(std::move(onClose)),
      num_lines_(lines),
      alignh_(alignh) {
    // lineSprite fetches child i, so these line sprites must be the first parts added.
    for (int i = 0; i < lines; ++i) {
        auto s = std::make_shared<platform::Sprite>();
        s->setY(14 * i + yOffset);
        addPart(s);
    }
    // The arrow sits just below the last line and stays hidden until a page has been typed.
    arrow_ = std::make_shared<Text>(colors[4], 10, 320, 1, std::string(1, static_cast<char>(134)));
    arrow_->setY(14 * lines - 4 + yOffset);
    arrow_->setVisible(false);
    addPart(arrow_);
    // The text is only kept here; created() types it.
    initialText_ = text;
}

void DialogBox::created() {
    // The first text is typed once the box is complete, so that a subclass's font size
    // and handlers apply from its first character.
    if (initialText_) {
        setText(*initialText_);
        initialText_.reset();
    }
}

// Null for an index outside the lines, which nextChar relies on when it looks at the line before
// the first.
std::shared_ptr<platform::Sprite> DialogBox::lineSprite(int i) const {
    if (i < 0 || i >= num_lines_) {
        return nullptr;
    }
    return std::static_pointer_cast<platform::Sprite>(getChildAt(i));
}

void DialogBox::setText(const std::string& text) {
    text_ = text;
    hasText_ = true;
    cur_ = line_ = 0;
    col_ = colors[0];
    wait_ = 0;
    arrow_->setVisible(false);
    arrowCt_ = 8;
    for (int i = 0; i < num_lines_; ++i) {
        Main::removeAllChildren(*lineSprite(i));
    }
    // The first step is typed at once, not on the next frame.
    nextChar();
}

int DialogBox::getFontSz(int) const {
    return 10;
}

// Starts a new run in the current colour after the line's last run.
void DialogBox::addText(platform::Sprite& lineSprite) {
    int size = getFontSz(line_);
    auto run = std::make_shared<Text>(col_, size, width_, 0);
    if (lineSprite.numChildren() > 0) {
        auto last = std::static_pointer_cast<Text>(lineSprite.getChildAt(lineSprite.numChildren() - 1));
        // Glyphs are taken as size pixels wide: a 5-character run at x 0 with size 10 puts the
        // next run at x 50.
        run->setX(last->x() + last->length() * size);
    }
    lineSprite.addChild(run);
}

void DialogBox::close() {
    arrow_->setVisible(false);
    // The box only starts closing if the handler returns true or none is set.
    if (onClose()) {
        beginClose();
    }
}

void DialogBox::makeLink(const std::shared_ptr<Text>& run) {
    auto& g = run->graphics();
    // A nearly invisible fill over the run's area makes the whole run clickable, not just its
    // glyph pixels.
    g.beginFill(0x000000, 0.01);
    g.drawRect(0, -3, run->length() * 10, 16);
    g.endFill();
    run->addEventListener(MouseEvent::MOUSE_UP, [](Event&) {
        Main::playSFX("click");
        platform::WebPage::open(WEB_PAGE);
    });
}

void DialogBox::nextChar(bool closeAtEnd) {
    const int length = static_cast<int>(text_.size());
    // The first code past the palette, 7 with six colours, introduces an RGB colour.
    const int paletteEnd = static_cast<int>(colors.size()) + 1;
    bool instant = false;
    while (true) {
        // The loop never reads past the text (an unpaired 192 or codes at the very end
        // would otherwise read zeros for ever) and never types beyond the last line.
        if (cur_ >= length || line_ >= num_lines_) {
            break;
        }
        int c = codeAt(cur_);
        bool more = false;
        if (c == 10) {
            line_ += 1;
        } else if (c >= 0 && c <= paletteEnd) {
            more = cur_ + 1 < length;
            std::uint32_t colour;
            // For example, codes 7, 255, 128, 0 give 0xFF8000, and cur_ ends on the last of the
            // three codes.
            if (c == paletteEnd) {
                int r = codeAt(++cur_);
                int g = codeAt(++cur_);
                int b = codeAt(++cur_);
                colour = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
            } else {
                colour = c == 0 ? 0x000000 : colors[c - 1];
            }
            // A new run is only opened when the colour really changes.
            if (colour != col_) {
                col_ = colour;
                addText(*lineSprite(line_));
            }
        } else if (c == 253) {
            // Only the line before the current one is linked, and nothing happens on the first
            // line or on an empty one.
            if (auto prev = lineSprite(line_ - 1); prev && prev->numChildren() > 0) {
                hasLink_ = true;
                makeLink(std::static_pointer_cast<Text>(prev->getChildAt(prev->numChildren() - 1)));
            }
        } else if (c == 254 || c == 255) {
            if (closeAtEnd) {
                cur_ += 1;
                close();
                return;
            }
        } else if (c == 192) {
            instant = !instant;
        } else if (c > 192) {
            wait_ = c - 192;
        } else {
            auto ls = lineSprite(line_);
            int size = getFontSz(line_);
            // f is 0.5 to centre and 1 to right-align: a first glyph on a 300-wide centred line
            // sits at x 145.
            double f = alignh_ == 1 ? 0.5 : 1.0;
            if (ls->numChildren() == 0) {
                auto run =
                    std::make_shared<Text>(col_, size, width_, 0, std::string(1, static_cast<char>(c)));
                if (alignh_ != 0) {
                    run->setX(f * (width_ - 10));
                }
                ls->addChild(run);
            } else {
                auto run = std::static_pointer_cast<Text>(ls->getChildAt(ls->numChildren() - 1));
                run->appendChar(c);
                int px = run->length() * size;
                // Wraps once the run reaches the width, unless the next code is a newline, which
                // moves to the next line itself.
                if (px >= width_ && codeAt(cur_ + 1) != 10) {
                    line_ += 1;
                }
                // Right and centre alignment move the run back as it grows, so its end stays at
                // the edge or its middle at the centre.
                if (alignh_ != 0) {
                    run->setX(f * (width_ - px));
                }
            }
        }
        cur_ += 1;
        if (!instant && !more) {
            break;
        }
    }
    // An RGB code cut short at the end of the text reads its missing codes as 0.
    cur_ = std::min(cur_, length);
}

// With ask, the handler is asked first and may keep the box open.
bool DialogBox::doClose(bool ask) {
    if (ask && !onClose()) {
        return false;
    }
    return Window::doClose(ask);
}

bool DialogBox::onClose() {
    // The handler is taken out before it runs, so it can arm a new one with setOnClose without
    // that being cleared afterwards.
    Handler h = std::move(onClose_);
    onClose_ = nullptr;
    if (!h) {
        return true;
    }
    return h(*this);
}

// A click on a modal box that is still typing finishes the page without closing the box.
void DialogBox::mouse_up(MouseEvent&) {
    if (!modal_ || !canType()) {
        return;
    }
    while (canType()) {
        nextChar(false);
    }
    esc_ = 0;
}

void DialogBox::enter_frame(Event&) {
    if (!handle_frame()) {
        return;
    }
    // esc_ only follows the mouse and the direction keys while this box is the top menu. It
    // becomes 5 when a press starts and 6 when the press is released.
    if (modal_ && !Main::menus.empty() && Main::menus.back().get() == this) {
        bool down = Main::mouse_pressed;
        for (int k : Main::key_dir) {
            down = down || k > 0;
        }
        if (esc_ == 0 && down) {
            esc_ = 5;
        } else if (esc_ > 0 && !down) {
            esc_ = 6;
        }
    } else {
        esc_ = 0;
    }
    // A pause counts down only while nothing is held; a held key or mouse button cancels it.
    if (esc_ <= 0 && wait_ > 0) {
        wait_ -= 1;
        return;
    }
    if (esc_ > 0) {
        wait_ = 0;
    }
    if (!hasText_) {
        return;
    }
    if (canType()) {
        nextChar();
        // While a key is held, up to three steps are typed per frame.
        if (esc_ > 0) {
            for (int k = 0; k < 2 && canType(); ++k) {
                nextChar();
            }
        }
        // A release during typing only speeds up that one frame.
        if (esc_ == 6) {
            esc_ = 0;
        }
        return;
    }
    // The arrow toggles every 8 frames once the page is done.
    arrowCt_ -= 1;
    arrow_->setX(-x());
    if (arrowCt_ <= 0) {
        arrowCt_ = 8;
        arrow_->setVisible(!arrow_->visible());
    }
    // A release closes at once, and a held press closes after counting down from 5 to 1 over four
    // frames.
    if (esc_ == 6 || esc_ == 1) {
        arrow_->setVisible(false);
        close();
    } else if (esc_ > 1) {
        esc_ -= 1;
    }
}

// For example, "aaa bbb ccc" at width 5 becomes "aaa\nbbb\nccc" and returns 3. When maxLines is
// reached, the output ends with a newline and the rest is dropped.
int DialogBox::breakLines(std::string& out, const std::string& text, int width, int start, int maxLines) {
    const int length = static_cast<int>(text.size());
    int pos = start;
    int count = 1;
    while (length - pos > width) {
        int e = pos + width;
        int b = -1;
        // The scan starts at pos + width, which is still inside the text because more than width
        // characters remain.
        for (int i = e; i > pos; --i) {
            if (text[i] == '\n') {
                b = i;
                break;
            }
        }
        // A newline at pos itself counts as none, so it falls through to the blank search.
        if (b <= pos) {
            b = -1;
            for (int i = e; i > pos; --i) {
                if (text[i] == ' ') {
                    b = i;
                    break;
                }
            }
        }
        int next;
        if (b <= pos) {
            // A word longer than the line: cut it.
            out.append(text, pos, e - pos);
            next = e;
        } else {
            out.append(text, pos, b - pos);
            next = b + 1;
        }
        out.push_back('\n');
        if (count == maxLines || next >= length) {
            return count;
        }
        count += 1;
        pos = next;
    }
    // The remainder gets no trailing newline.
    if (pos < length) {
        out.append(text, pos, std::string::npos);
    }
    return count;
}

namespace {

// Pager pages a dialogue box through a list of texts.
struct Pager {
    struct State {
        std::vector<std::string> texts;
        DialogBox::Handler onEnd;
        std::size_t i = 0;
    };
    // The state is shared, so every copy of the handler that re-arms the box advances the same
    // index.
    std::shared_ptr<State> st;

    bool operator()(DialogBox& box) const {
        if (st->i < st->texts.size()) {
            box.setText(st->texts[st->i]);
            st->i += 1;
            // The handler re-arms itself because onClose cleared it before the call.
            box.setOnClose(*this);
            return false;
        }
        return st->onEnd ? st->onEnd(box) : true;
    }
};

}  // namespace

// The box's own text is the first page; the texts follow in order on each close, then onEnd
// decides.
DialogBox::Handler DialogBox::list(std::vector<std::string> texts, Handler onEnd) {
    auto st = std::make_shared<Pager::State>();
    st->texts = std::move(texts);
    st->onEnd = std::move(onEnd);
    return Pager{st};
}

}  // namespace ysmar::ui

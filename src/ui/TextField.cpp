/*
 * Implements the single-focus text field and its grid variant over an array of cell codes. After
 * setText, chars holds at least max_len entries, with 32 marking an empty cell. Edits overwrite
 * the cell at cursor, and every change ends in update, which sets len to one past the last
 * non-blank cell and rebuilds the tiles in inner. Focus is a static weak pointer: grabFocus takes
 * it from the previous holder, init registers the stage key listener and destroy removes it. In
 * wide mode chars hold code points decoded from UTF-8 and encoded back by getText.
 */
#include "ui/TextField.h"

#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

using platform::Event;
using platform::KeyboardEvent;
using platform::MouseEvent;

namespace {

constexpr int kBlank = 32;
constexpr int kStar = 42;
constexpr int kCursorTile = 95 - 33;

// Whether the font has a glyph for the code (text set from outside may hold anything).
bool drawable(int ch) {
    // These are the 102 cells of the font sheet that Text builds.
    return ch >= 33 && ch <= 134;
}

// A code point a wide field takes beyond ASCII: a character, not a C1 control or a surrogate.
bool isWideLetter(int code) {
    // Starting at 160 leaves out the codes 127 to 159; 0xD800 to 0xDFFF are surrogates, not
    // characters.
    return code >= 160 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

void appendUtf8(std::string& out, int cp) {
    // Encodes in one to four bytes by range: 0xE9 becomes 0xC3 0xA9.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<int> decodeUtf8(const std::string& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Only the leading bytes 0xC2 to 0xF4 start a sequence; any other byte from 0x80 up gets
        // no extra bytes and so fails ok.
        int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        int cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
        bool ok = c < 0x80 || extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            // A short or broken sequence makes the leading byte stand alone, and the next bytes
            // are read again from scratch: 0xC3 followed by 'A' gives 0xC3 and 'A'.
            if (i + static_cast<std::size_t>(k) >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
        }
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + static_cast<std::size_t>(extra);
    }
    return out;
}

}  // namespace

TextField::TextField(int maxLen, std::function<void()> enter, const std::string& text, bool frame, bool pass)
    : max_len(maxLen), onEnter(std::move(enter)), password(pass) {
    Text::initTilesheet();
    if (frame) {
        Frame::drawFrame(graphics(), -8, -8, 10 * max_len + 26, 26, true);
    }
    inner = std::make_shared<platform::Sprite>();
    // inner must exist first, since update draws into it. In the constructor, setText and update
    // run as TextField's own versions, with wide still false.
    setText(text);
}

TextField::~TextField() = default;

void TextField::setUp() {
    addChild(inner);
    update();
    addEventListener(Event::ADDED_TO_STAGE, this, &TextField::added);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &TextField::removed);
    // A release on the field gives it the focus and moves the cursor to the clicked cell.
    addEventListener(MouseEvent::MOUSE_UP, this, &TextField::clicked);
}

int TextField::getCursorPos(const platform::Point& p) const {
    return static_cast<int>(std::floor(p.x / 10));
}

void TextField::grabFocus(MouseEvent* e) {
    if (e) {
        int c = getCursorPos(globalToLocal({e->stageX, e->stageY}));
        // The cursor lands at most just after the text: with len 3, a click at x 75 gives cell 7
        // and cursor 3.
        cursor = std::clamp(c, 0, len);
        update();
    }
    // When this field already has the focus, a click only moves the cursor: no sound and no new
    // listener.
    if (hasFocus()) {
        return;
    }
    if (e) {
        Main::playSFX("click");
    }
    if (auto other = focus()) {
        // Dropping the previous holder's focus lets the focus() check in init pass.
        other->destroy(nullptr);
    }
    init(nullptr);
}

void TextField::init(Event* e) {
    destroy(e);
    // When added to the stage while another field has the focus, this one stays unfocused.
    if (focus()) {
        return;
    }
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    focus_ = self;
    update();
    if (auto s = stage()) {
        s->addEventListener(KeyboardEvent::KEY_DOWN, std::weak_ptr<TextField>(self), &TextField::key_down);
        listening_ = s;
    }
}

void TextField::destroy(Event*) {
    // Only the holder clears the focus, so another field's focus survives this field leaving the
    // stage.
    if (hasFocus()) {
        focus_.reset();
        update();
    }
    if (auto s = listening_.lock()) {
        s->removeEventListener(KeyboardEvent::KEY_DOWN, this, &TextField::key_down);
    }
    listening_.reset();
}

void TextField::drawTiles(const std::vector<double>& data) {
    inner->graphics().clear();
    if (!data.empty()) {
        inner->graphics().drawTiles(Text::tilesheet, data);
    }
}

void TextField::update() {
    int last = 0;
    for (int c = 0; c < max_len && c < static_cast<int>(chars.size()); ++c) {
        if (chars[c] != kBlank) {
            last = c + 1;
        }
    }
    bool focused = hasFocus();
    std::vector<double> data;
    for (int c = 0; c < max_len && c < static_cast<int>(chars.size()); ++c) {
        int ch = chars[c];
        // Every cell before last shows a star, inner blanks included, except the one just left of
        // the focused cursor, so the character just typed stays readable.
        if (password && c < last && !(focused && c + 1 == cursor)) {
            ch = kStar;
        } else if (wide && ch > 134) {
            ch = '?';
        }
        if (ch == kBlank || !drawable(ch)) {
            continue;
        }
        data.insert(data.end(), {10.0 * c, 0, double(ch - 33)});
    }
    len = last;
    if (focused) {
        // The cursor tile is drawn 2 pixels lower than the characters.
        data.insert(data.end(), {10.0 * cursor, 2, double(kCursorTile)});
    }
    drawTiles(data);
}

std::string TextField::getText() const {
    std::string out;
    // The text runs up to len, so inner blanks are kept and trailing blanks dropped.
    for (int c = 0; c < len && c < static_cast<int>(chars.size()); ++c) {
        if (wide) {
            appendUtf8(out, chars[c]);
        } else {
            out.push_back(static_cast<char>(chars[c]));
        }
    }
    return out;
}

void TextField::setText(const std::string& s) {
    chars.clear();
    if (wide) {
        chars = decodeUtf8(s);
        if (static_cast<int>(chars.size()) > max_len) {
            chars.resize(static_cast<std::size_t>(max_len));
        }
    } else {
        for (unsigned char c : s) {
            chars.push_back(c);
        }
    }
    // With max_len 5, "ab" gives cells a, b and three blanks, and cursor 2.
    cursor = std::min(static_cast<int>(chars.size()), max_len);
    while (static_cast<int>(chars.size()) < max_len) {
        chars.push_back(kBlank);
    }
    update();
}

void TextField::insert(int code) {
    if ((code < 32 || code > 126) && !(wide && isWideLetter(code))) {
        return;
    }
    // The first key typed replaces the whole initial text; moving the cursor or a backspace ends
    // this mode.
    if (first) {
        first = false;
        setText("");
        if (max_len > 0) {
            chars[0] = code;
            cursor = 1;
        }
        update();
        return;
    }
    // Overwrite, not insert: at cursor max_len, typing is ignored.
    if (cursor < max_len) {
        chars[cursor] = code;
        ++cursor;
        update();
    }
}

void TextField::moveCursor(int step) {
    first = false;
    cursor += step;
    if (cursor < 0) {
        // The cursor may rest at max_len, past the last cell; moving beyond either end wraps.
        cursor = max_len - 1;
    } else if (cursor > max_len) {
        cursor = 0;
    }
    update();
}

void TextField::backspace() {
    if (cursor == 0) {
        return;
    }
    first = false;
    --cursor;
    // The previous cell is blanked without shifting the cells after it.
    chars[cursor] = kBlank;
    update();
}

void TextField::key_down(KeyboardEvent& e) {
    auto window = Main::getWindow(this);
    if (window) {
        // Keys count only while the field's window is the top of Main::menus, or, for a field
        // outside any window, while no window is open.
        if (Main::menus.empty() || Main::menus.back() != window) {
            return;
        }
    } else if (!Main::menus.empty()) {
        return;
    }
    switch (e.keyCode) {
        case KeyboardEvent::BACKSPACE:
            backspace();
            break;
        case KeyboardEvent::LEFT:
            moveCursor(-1);
            break;
        case KeyboardEvent::RIGHT:
            moveCursor(1);
            break;
        case KeyboardEvent::DELETE:
            if (cursor < max_len) {
                chars[cursor] = kBlank;
                update();
            }
            break;
        case KeyboardEvent::ENTER:
            if (onEnter) {
                // The copy lets the callback replace onEnter while it runs.
                auto enter = onEnter;
                enter();
            }
            break;
        default:
            // Any other key goes by its character code; insert rejects what it cannot take.
            insert(e.charCode);
            break;
    }
}

// --- Text area ------------------------------------------------------------------------------

TextArea::TextArea(int r, int c, const std::string& text) : TextField(r * c, {}, text, false, false), rows(r), cols(c) {
    // The lambda captures this, so Enter moves to the next row; first is false, so the initial
    // text is edited, not replaced.
    onEnter = [this] { newLine(); };
    first = false;
    Frame::drawFrame(graphics(), -8, -8, 10 * cols + 16, 10 * rows + 26, true);
}

int TextArea::getCursorPos(const platform::Point& p) const {
    int column = std::clamp(static_cast<int>(std::floor(p.x / 10)), 0, cols - 1);
    int row = std::clamp(static_cast<int>(std::floor(p.y / 10)), 0, rows - 1);
    return column + cols * row;
}

void TextArea::update() {
    if (cols <= 0) {
        return;  // still being built: the field's constructor draws before the size is known
    }
    std::vector<double> data;
    int last = 0;
    for (int j = 0; j < rows * cols && j < static_cast<int>(chars.size()); ++j) {
        int ch = chars[j];
        if (ch == kBlank) {
            continue;
        }
        last = j + 1;
        if (!drawable(ch)) {
            continue;
        }
        // Cell j sits at column j % cols and row j / cols: with cols 4, j 5 is drawn at (10, 10).
        data.insert(data.end(), {10.0 * (j % cols), 10.0 * (j / cols), double(ch - 33)});
    }
    len = last;
    data.insert(data.end(), {10.0 * (cursor % cols), 10.0 * (cursor / cols) + 2, double(kCursorTile)});
    drawTiles(data);
}

void TextArea::newLine() {
    // With cols 10 and cursor 13, ceil(14 / 10) is 2, so step 7 goes to 20. In a 3 by 10 area,
    // cursor 25 goes to 30; at 30, step 10 passes max_len and moveCursor wraps to 0.
    int step = static_cast<int>(std::ceil((cursor + 1) / static_cast<double>(cols))) * cols - cursor;
    moveCursor(step);
}

}  // namespace ysmar::ui

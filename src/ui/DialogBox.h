#pragma once

#include "ui/Text.h"
#include "ui/Window.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ysmar::ui {

// The paged, typewriter-style message window. Texts are strings of character codes:
// 10 a new line; 1 to 6 a palette colour; 7 r g b an RGB colour; 192 ... 192 an instant
// run; 193 to 252 a pause of code - 192 frames; 253 makes the previous line's last run a
// link to the game's web page; 254 and 255 close the box through its close handler when
// typing reaches them; 33 and above are glyphs; everything else is a blank.
class DialogBox : public Window {
public:
    // A close handler: answers true to let the box close, false to keep it open (after
    // giving it a new text, for instance). One-shot: it is cleared before it is called.
    using Handler = std::function<bool(DialogBox&)>;

    static inline const std::array<std::uint32_t, 6> colors = {0xFFFFFF, 0xFF0000, 0x66BBFF,
                                                               0x60E000, 0xFFE981, 0xFFE981};
    // Where a link in a dialogue text leads.
    static inline std::string WEB_PAGE = "https://thaloric.net/";

    DialogBox(const std::optional<std::string>& text, Handler onClose, bool modal = true, int align = 0,
              int cols = 30, int lines = 4, int alignh = 0, int frame = 1, int yOffset = 0);

    virtual void setText(const std::string& text);
    virtual int getFontSz(int line) const;
    virtual void addText(platform::Sprite& lineSprite);
    // Hides the arrow and, when the close handler agrees, closes the box.
    virtual void close();
    virtual void makeLink(const std::shared_ptr<Text>& run);
    // One typing step.
    virtual void nextChar(bool closeAtEnd = true);
    bool doClose(bool ask) override;
    void created() override;
    // A click only finishes the text or turns the page; but not once the text holds a link.
    bool takesClicksAtOnce() const override { return !hasLink_; }
    bool onClose() override;

    void setOnClose(Handler h) { onClose_ = std::move(h); }
    bool hasOnClose() const { return static_cast<bool>(onClose_); }
    const std::string& text() const { return text_; }
    int cur() const { return cur_; }
    int line() const { return line_; }
    std::uint32_t col() const { return col_; }
    int waitFrames() const { return wait_; }
    int esc() const { return esc_; }
    int numLines() const { return num_lines_; }
    const std::shared_ptr<Text>& arrow() const { return arrow_; }
    std::shared_ptr<platform::Sprite> lineSprite(int i) const;
    // Whether another step can be typed on this page.
    bool canType() const { return hasText_ && cur_ < static_cast<int>(text_.size()) && line_ < num_lines_; }

    // Appends text from start to out with a newline at every line break so that no line is
    // longer than width characters; a word longer than a line is cut. Returns the lines.
    static int breakLines(std::string& out, const std::string& text, int width, int start = 0,
                          int maxLines = 10000);
    // A close handler that pages the box through texts and then asks onEnd.
    static Handler list(std::vector<std::string> texts, Handler onEnd);

protected:
    void mouse_up(platform::MouseEvent& e) override;
    void enter_frame(platform::Event& e) override;
    int codeAt(int i) const {
        return i >= 0 && i < static_cast<int>(text_.size()) ? static_cast<unsigned char>(text_[i]) : 0;
    }

    std::optional<std::string> initialText_;
    std::string text_;
    bool hasText_ = false;
    int cur_ = 0;
    int line_ = 0;
    std::uint32_t col_ = 0xFFFFFF;
    int wait_ = 0;
    Handler onClose_;
    std::shared_ptr<Text> arrow_;
    int arrowCt_ = 8;
    int num_lines_;
    int alignh_;
    int esc_ = 0;
    bool hasLink_ = false;
};

}  // namespace ysmar::ui

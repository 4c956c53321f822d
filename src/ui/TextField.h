#pragma once

#include "platform/Event.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::ui {

// The game's keyboard text input: a row of max_len cells of the bitmap font, edited in
// overwrite mode with a visible cursor. Only printable ASCII (32 to 126) is taken. At most
// one field has the keyboard focus; it listens to the stage's key-down events itself and
// acts only while its window is the top of the window stack.
//
// Build fields with create<F>(...): the listeners need the shared pointer.
class TextField : public platform::Sprite {
public:
    TextField(int maxLen = 30, std::function<void()> onEnter = {}, const std::string& text = "",
              bool frame = true, bool password = false);
    ~TextField() override;

    template <class F = TextField, class... Args>
    static std::shared_ptr<F> create(Args&&... args) {
        auto f = std::make_shared<F>(std::forward<Args>(args)...);
        f->setUp();
        return f;
    }
    void setUp();

    // The field that has the keyboard focus, or none.
    static std::shared_ptr<TextField> focus() { return focus_.lock(); }

    virtual int length() const { return len; }
    virtual int getCursor() const { return cursor; }
    // The cell under a point in the field's coordinates.
    virtual int getCursorPos(const platform::Point& p) const;
    virtual void grabFocus(platform::MouseEvent* e);
    virtual void init(platform::Event* e);
    virtual void destroy(platform::Event* e);
    virtual void update();
    virtual std::string getText() const;
    virtual void setText(const std::string& s);
    virtual void insert(int code);
    virtual void moveCursor(int step);
    virtual void backspace();
    virtual void key_down(platform::KeyboardEvent& e);

    bool hasFocus() const { return focus_.lock().get() == this; }

    int max_len;
    std::function<void()> onEnter;
    std::vector<int> chars;
    int len = 0;
    int cursor = 0;
    std::shared_ptr<platform::Sprite> inner;
    bool first = true;
    bool password;
    // Takes letters past ASCII too (code points from 160 on), which getText gives as UTF-8;
    // the font has no glyph for them, so they show as '?'.
    bool wide = false;

protected:
    // The tiles of the cursor and the characters, drawn into `inner`.
    void drawTiles(const std::vector<double>& data);

private:
    void added(platform::Event& e) { init(&e); }
    void removed(platform::Event& e) { destroy(&e); }
    void clicked(platform::MouseEvent& e) { grabFocus(&e); }

    static inline std::weak_ptr<TextField> focus_;
    std::weak_ptr<platform::Stage> listening_;
};

// A block of rows by cols cells in which Enter moves to the start of the next row.
class TextArea : public TextField {
public:
    TextArea(int rows, int cols, const std::string& text = "");

    int getCursorPos(const platform::Point& p) const override;
    void update() override;
    virtual void newLine();

    int rows;
    int cols;
};

}  // namespace ysmar::ui

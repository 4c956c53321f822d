#pragma once

// Finding what a screen shows: its texts as the glyphs they draw (blanks are not drawn), a
// text and a button by those glyphs.

#include "platform/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

inline std::string glyphs(const ui::Text& t) {
    std::string s;
    const int n = static_cast<int>(t.tileData().size() / 3);
    for (int i = 0; i < n; ++i) {
        s.push_back(static_cast<char>(t.charAt(i)));
    }
    return s;
}

inline void collectTexts(const platform::DisplayObject& o, std::vector<std::string>& out) {
    if (auto t = dynamic_cast<const ui::Text*>(&o)) {
        out.push_back(glyphs(*t));
        return;
    }
    if (auto s = dynamic_cast<const platform::Sprite*>(&o)) {
        for (int i = 0; i < s->numChildren(); ++i) {
            collectTexts(*s->getChildAt(i), out);
        }
    }
}

// Every text below a display object, in drawing order.
inline std::vector<std::string> texts(const platform::DisplayObject& o) {
    std::vector<std::string> out;
    collectTexts(o, out);
    return out;
}

inline bool has(const platform::DisplayObject& o, const std::string& g) {
    auto all = texts(o);
    return std::find(all.begin(), all.end(), g) != all.end();
}

// The first text below `o` drawing these glyphs.
inline std::shared_ptr<ui::Text> findText(const platform::DisplayObject& o, const std::string& g) {
    if (auto s = dynamic_cast<const platform::Sprite*>(&o)) {
        for (int i = 0; i < s->numChildren(); ++i) {
            auto child = s->getChildAt(i);
            if (auto t = std::dynamic_pointer_cast<ui::Text>(child); t && glyphs(*t) == g) {
                return t;
            }
            if (auto found = findText(*child, g)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The button below `o` labelled so.
inline std::shared_ptr<ui::Button> findButton(const platform::DisplayObject& o, const std::string& g) {
    if (auto s = dynamic_cast<const platform::Sprite*>(&o)) {
        for (int i = 0; i < s->numChildren(); ++i) {
            auto child = s->getChildAt(i);
            if (auto b = std::dynamic_pointer_cast<ui::Button>(child); b && glyphs(*b->label()) == g) {
                return b;
            }
            if (auto found = findButton(*child, g)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace ysmar::test

#pragma once

// Looking into drawn screens: their texts (as the glyphs they draw, blanks left out) and
// their buttons.

#include "cutscenes/SceneFixture.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test::screens {

inline void collectTexts(const platform::Sprite& s, std::vector<std::string>& out) {
    for (int i = 0; i < s.numChildren(); ++i) {
        auto child = s.getChildAt(i);
        if (auto t = std::dynamic_pointer_cast<ui::Text>(child)) {
            out.push_back(SceneTest::glyphsOf(*t));
        } else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child)) {
            collectTexts(*sprite, out);
        }
    }
}

// Every text below a sprite, in drawing order.
inline std::vector<std::string> texts(const platform::Sprite& s) {
    std::vector<std::string> out;
    collectTexts(s, out);
    return out;
}

inline bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The first button below a sprite whose label draws these glyphs.
inline std::shared_ptr<ui::Button> findButton(const platform::Sprite& s, const std::string& label) {
    for (int i = 0; i < s.numChildren(); ++i) {
        auto child = s.getChildAt(i);
        if (auto b = std::dynamic_pointer_cast<ui::Button>(child)) {
            if (SceneTest::glyphsOf(*b->label()) == label) {
                return b;
            }
        }
        if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child)) {
            if (auto b = findButton(*sprite, label)) {
                return b;
            }
        }
    }
    return nullptr;
}

}  // namespace ysmar::test::screens

#pragma once

#include "ui/Text.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ysmar::ui {

// A list of labelled choices with icons, in one column or (from six choices on) two. It
// reports the chosen index, or -1 when it closes without a choice.
class ChoiceDialog : public Window {
public:
    using OnSelect = std::function<void(int)>;

    ChoiceDialog(const std::vector<std::string>& labels, const std::vector<int>& icons, OnSelect onSelect,
                 std::optional<std::vector<bool>> selectable, int frame = 2, bool closeButton = true,
                 int textAlign = 0, int align = 1, bool modal = true, bool tintIcons = true,
                 std::uint32_t disabledColour = 0x666666);

    virtual std::shared_ptr<Text> createText(std::uint32_t colour, int textAlign, const std::string& label,
                                             int y);
    virtual std::shared_ptr<platform::Sprite> createIcon(int icon);
    bool onClose() override;

    // The widest label in characters (a long label counts up to its break), doubled for
    // two columns.
    static int getWidth(const std::vector<std::string>& labels);
    static int getHeight(const std::vector<std::string>& labels);

    bool isEnabled(int i) const;
    bool hasOnSelect() const { return static_cast<bool>(onSelect_); }

    // The label and icon of each choice that can be chosen.
    bool isAnswer(const platform::DisplayObject& part) const override;

protected:
    void mouse_up(platform::MouseEvent& e) override;

    OnSelect onSelect_;
    std::optional<std::vector<bool>> selectable_;

private:
    // Choice i's label and icon: the window's children after its close box, two a choice.
    std::pair<std::shared_ptr<Text>, std::shared_ptr<platform::DisplayObject>> entryParts(int i) const;

    int entries_;
};

}  // namespace ysmar::ui

#pragma once

#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ysmar::ui {

// The new game's name and gender for the player's god. Ok (or Enter) reports the name and
// the gender; Cancel, Escape and a click outside report nothing.
class EnterName : public Window {
public:
    using OnSelect = std::function<void(const std::string& name, int gender)>;

    // The default name and the gender button's label per gender (0 male, 1 female).
    static inline const std::array<std::string, 2> names = {"Tyrus", "Tyga"};
    static inline const std::array<std::string, 2> genders = {" Male ", "Female"};

    explicit EnterName(OnSelect onSelect);

    void toggleGender();
    void confirm();

    const std::shared_ptr<TextField>& field() const { return field_; }
    const std::shared_ptr<Button>& genderButton() const { return gender_; }
    int gender() const;

private:
    OnSelect onSelect_;
    std::shared_ptr<platform::Sprite> male_;
    std::shared_ptr<platform::Sprite> female_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> gender_;
};

}  // namespace ysmar::ui

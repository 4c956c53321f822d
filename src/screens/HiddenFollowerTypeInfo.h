#pragma once

#include "screens/FollowerTypeInfo.h"
#include "ui/Window.h"

namespace ysmar::ui {

// A single species page for a species outside the compendium (the summoned kinds and the
// enemies' own designs).
class HiddenFollowerTypeInfo : public Window {
public:
    explicit HiddenFollowerTypeInfo(const FollowerType& species);

protected:
    void created() override;
    void mouse_up(platform::MouseEvent& e) override;

private:
    const FollowerType& type_;
    FollowerTypeInfo::Links links_;
};

}  // namespace ysmar::ui

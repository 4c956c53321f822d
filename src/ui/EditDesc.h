#pragma once

#include "ui/TextField.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar::ui {

// The seven-line description editor of a designed species. Ok reports the text; Cancel,
// Escape and a click outside report nothing.
class EditDesc : public Window {
public:
    EditDesc(std::function<void(const std::string&)> onSelect, const std::string& desc = "");

    void confirm();
    const std::shared_ptr<TextArea>& editor() const { return editor_; }

protected:
    void created() override;

private:
    std::function<void(const std::string&)> onSelect_;
    std::shared_ptr<TextArea> editor_;
};

}  // namespace ysmar::ui

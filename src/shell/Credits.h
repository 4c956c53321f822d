#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"
#include "shell/Quittable.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace ysmar {

// The scrolling credits over the title picture. Escape skips them; either way `onEnd` runs.
//
// Build with create(): the listeners need the shared pointer.
class Credits : public Quittable {
public:
    // A blank entry (nullopt) keeps its line's height and draws nothing.
    static const std::array<std::optional<std::string_view>, 53> CREDITS;
    static constexpr int FIRST_Y = 230;
    static constexpr int LINE = 20;

    explicit Credits(std::function<void()> onEnd);
    static std::shared_ptr<Credits> create(std::function<void()> onEnd);

    void onEscape() override;
    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);

    std::function<void()> onEnd;
    std::shared_ptr<platform::Sprite> credits;
};

}  // namespace ysmar

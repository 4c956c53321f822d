/*
 * Plays the scrolling credits over the title backdrop. The constructor starts the title music and
 * lays each non-blank CREDITS entry as a text line on a separate credits sprite. create stacks the
 * lights, a half-transparent black veil and that sprite, and hooks the stage listeners. Joining
 * the stage starts a per-frame step that lifts the credits by one pixel; once the whole list has
 * passed the top, onEnd runs, as it does on Escape.
 */
#include "shell/Credits.h"

#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Text.h"

#include <string>

namespace ysmar {

using platform::Event;

// The art and sound lines name the outside sources of Licenses.txt.
const std::array<std::optional<std::string_view>, 53> Credits::CREDITS = {
    "Development Team:",
    std::nullopt,
    "Design by Thaloric team",
    "Programming by Thaloric team",
    "Music by Thaloric team",
    "Art by Thaloric team",
    "Sound by Thaloric team",
    "Story by Thaloric team",
    "Dialogue by Thaloric team",
    "Additional Art by Thaloric team",
    std::nullopt,
    "Open Source Art Used:",
    "(see Licenses.txt for details)",
    std::nullopt,
    "Followers & Items: RLTiles (CC0)",
    "Tiles & Backdrops: RLTiles (CC0)",
    "Portraits: Flare (CC BY-SA 3.0)",
    "Font: misc-fixed, public domain",
    std::nullopt,
    "Open Source SFX Used:",
    "(see Licenses.txt for details)",
    std::nullopt,
    "Flare sounds (CC BY-SA 3.0)",
    "by Brandon Morris, remaxim,",
    "Justin Jacobs and rubberduck",
    "Other sounds made for Thaloric",
    std::nullopt,
    "Art Modifications:",
    std::nullopt,
    "Thaloric picture tool",
    "Thaloric sound tool",
    "Thaloric team",
    std::nullopt,
    "Beta Testers:",
    std::nullopt,
    "The headless test driver",
    "The soak runner",
    "AddressSanitizer",
    "UndefinedBehaviorSanitizer",
    "GoogleTest",
    "Google Benchmark",
    "Xvfb",
    "The golden images",
    "The table checker",
    "The sound checks",
    "Every early player",
    std::nullopt,
    std::nullopt,
    "Special Thanks:",
    "The SDL and Debian developers",
    std::nullopt,
    std::nullopt,
    "Copyright 2026 Marrowfin",
};

Credits::Credits(std::function<void()> end) : onEnd(std::move(end)) {
    Main::playBGM("Title");
    MainMenu::drawBackground(graphics(), {0, 0, 0});
    credits = std::make_shared<platform::Sprite>();
    MainMenu::drawBackground(credits->graphics(), {0.5, 0.5, 1});
    for (std::size_t i = 0; i < CREDITS.size(); ++i) {
        if (CREDITS[i]) {
            auto line = std::make_shared<ui::Text>(0xFFFFFF, 10, 320, 1, std::string(*CREDITS[i]));
            // A blank entry still uses its index, so the lines after it keep the gap. The first
            // entry sits at 230 + 20 = 250, below the 224-high veil.
            line->setY(FIRST_Y + LINE * static_cast<double>(i + 1));
            credits->addChild(line);
        }
    }
}

std::shared_ptr<Credits> Credits::create(std::function<void()> onEnd) {
    auto c = std::make_shared<Credits>(std::move(onEnd));
    MainMenu::addLights(*c);
    auto veil = std::make_shared<platform::Sprite>();
    veil->graphics().beginFill(0x000000, 0.5);
    veil->graphics().drawRect(0, 0, 320, 224);
    veil->graphics().endFill();
    c->addChild(veil);
    c->addChild(c->credits);
    c->addEventListener(Event::ADDED_TO_STAGE, c.get(), &Credits::init);
    c->addEventListener(Event::REMOVED_FROM_STAGE, c.get(), &Credits::destroy);
    return c;
}

void Credits::onEscape() {
    if (onEnd) {
        // A copy is called, since onEnd may replace the view and so destroy this object, and the
        // function with it, while it runs.
        auto end = onEnd;
        end();
    }
}

void Credits::init(Event& e) {
    // Removing first keeps a second ADDED_TO_STAGE from adding a second step that would scroll
    // twice as fast.
    destroy(e);
    // The step is keyed to a weak pointer, so it does not keep the credits alive once they leave
    // the view.
    addEventListener(Event::ENTER_FRAME, std::weak_ptr<Credits>(std::static_pointer_cast<Credits>(shared_from_this())),
                     &Credits::enter_frame);
}

void Credits::destroy(Event&) {
    removeEventListener(Event::ENTER_FRAME, this, &Credits::enter_frame);
}

void Credits::enter_frame(Event& e) {
    credits->setY(credits->y() - 1);
    // With 53 entries the limit is -240 - 20 x 53 = -1300. The last entry, at 230 + 20 x 53 = 1290
    // inside the sprite, is then 10 pixels above the top. Stopping the step right after makes
    // onEnd run only once.
    if (credits->y() < -240.0 - LINE * static_cast<double>(CREDITS.size())) {
        auto self = shared_from_this();  // onEnd usually replaces the view
        onEscape();
        destroy(e);
    }
}

}  // namespace ysmar

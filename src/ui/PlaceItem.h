#pragma once

#include "ui/DialogBox.h"
#include "world/Followers.h"

#include <memory>
#include <string>

namespace ysmar::ui {

// The prompt shown while the player chooses where to use a tool item in an area: "Click to
// place a <name>." at the top of the screen with the item's description and icon. It blocks
// nothing: the party keeps walking, and the walker's next bump decides the place. The prompt
// is the walker's pending bump action; it closes when that runs and passes the bump on to
// onPlace, unless it was cancelled (Escape runs it without a walker).
class PlaceItem : public DialogBox {
public:
    using PlaceHandler = world::Followers::BumpHandler;

    PlaceItem(const std::string& name, const std::string& description, int background, int icon,
              PlaceHandler onPlace);

    // The prompt for an entry of the item catalogue; null (and a trace line) for an id outside it.
    static std::shared_ptr<PlaceItem> createItem(int id, PlaceHandler onPlace);
    // The whole text at once: "Click to place a <name>." and the description on at most two lines.
    static std::string getText(const std::string& name, const std::string& description);

    void created() override;

private:
    PlaceHandler onPlace_;
};

}  // namespace ysmar::ui

/*
 * Builds the window that edits a follower look layer by layer, working on `image`, a private copy
 * that is the only thing ever changed. created() stacks one clickable row per layer in inner_,
 * plus a title strip, a doubled preview and an Ok button. A click on a row goes through
 * selectLayer to a SelectLayer window, whose choice comes back through _updateLayer; that writes
 * the option into `image` and then redraws the row (updateLayer) and the preview. Ok closes the
 * window and passes `image` to onDone_.
 */
#include "screens/CreateFollowerAppearance.h"

#include "model/CustomFollower.h"
#include "platform/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/SelectLayer.h"
#include "ui/Text.h"

namespace ysmar::ui {

CreateFollowerAppearance::CreateFollowerAppearance(std::function<void(std::shared_ptr<CustomFollower>)> onDone,
                                                   std::shared_ptr<const CustomFollower> look)
    : ScrollList(280, ROW * CustomFollower::N_LAYERS + 6, true),
      image(look ? look->clone() : std::make_shared<CustomFollower>()),
      onDone_(std::move(onDone)) {}

void CreateFollowerAppearance::created() {
    // The row listeners hold only a weak reference, so they never keep a closed window alive and
    // do nothing once it is gone.
    std::weak_ptr<CreateFollowerAppearance> weak =
        std::static_pointer_cast<CreateFollowerAppearance>(shared_from_this());
    for (int layer = 0; layer < CustomFollower::N_LAYERS; ++layer) {
        auto row = std::make_shared<platform::Sprite>();
        row->setX(4);
        row->setY(4 + ROW * layer);
        // Child order is fixed: row child 0 is this label and child 1 the box; box child 0 is the
        // part sprite and child 1 the option name. updateLayer finds them by these indexes.
        row->addChild(Text::label(CustomFollower::LAYER_NAMES[static_cast<std::size_t>(layer)] + ":", 0, 0));
        auto box = std::make_shared<platform::Sprite>();
        box->setY(12);
        Frame::drawFrame(box->graphics(), 0, 0, 193, 38, true);
        auto part = std::make_shared<platform::Sprite>();
        part->setX(3);
        part->setY(3);
        box->addChild(part);
        box->addChild(Text::label("", 40, 14));
        row->addChild(box);
        inner_->addChild(row);
        // The row must already be in inner_: updateLayer looks it up as child `layer` and returns
        // early when that index does not exist yet.
        updateLayer(layer);
        row->addEventListener(platform::MouseEvent::MOUSE_UP, [weak, layer](platform::Event&) {
            auto editor = weak.lock();
            // Clicks while the window moves, is paused under another window or is closing are
            // ignored.
            if (!editor || editor->isMoving() || editor->isPaused() || editor->isClosing()) {
                return;
            }
            Main::playSFX("click");
            editor->selectLayer(layer);
        });
    }

    // The title strip; the close button stays where the list put it.
    auto bar = std::make_shared<platform::Sprite>();
    bar->setY(-20);
    Frame::drawFrame(bar->graphics(), 0, 0, 280, 22);
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 280, 1, "Set Follower Appearance");
    title->setY(6);
    bar->addChild(title);
    addChildAt(bar, 1);

    auto frame = std::make_shared<platform::Sprite>();
    frame->setX(204);
    frame->setY(22);
    Frame::drawFrame(frame->graphics(), 0, 0, 70, 70, true);
    preview = std::make_shared<platform::Sprite>();
    preview->setX(3);
    preview->setY(3);
    preview->setScaleX(2);
    preview->setScaleY(2);
    frame->addChild(preview);
    addChildAt(frame, 1);
    updatePreview();

    auto ok = Button::create("Ok", [this] {
        // The closing check stops a second click from reporting twice.
        if (isClosing()) {
            return;
        }
        markReported();
        beginClose();
        // Only a callback that was actually given is called, through a copy, and it receives the
        // edited copy of the look.
        if (auto done = onDone_) {
            done(image);
        }
    });
    ok->setX(215);
    ok->setY(100);
    addChildAt(ok, 1);
}

void CreateFollowerAppearance::updatePreview() {
    auto& g = preview->graphics();
    g.clear();
    std::vector<double> list;
    // The bottom and top words of the look are turned into a draw list at (0.5, 0.5), which
    // drawCore paints into the preview. The preview sprite is scaled 2x.
    CustomFollower::drawCustom(0.5, 0.5, list, image->bottom, image->top);
    Main::drawCore(g, list);
}

void CreateFollowerAppearance::updateLayer(int layer) {
    // Calls for a layer whose row does not exist are ignored.
    if (layer < 0 || layer >= inner_->numChildren()) {
        return;
    }
    auto row = std::dynamic_pointer_cast<platform::Sprite>(inner_->getChildAt(layer));
    auto box = std::dynamic_pointer_cast<platform::Sprite>(row->getChildAt(1));
    auto part = std::dynamic_pointer_cast<platform::Sprite>(box->getChildAt(0));
    auto name = std::dynamic_pointer_cast<Text>(box->getChildAt(1));
    part->graphics().clear();
    const int option = image->getLayer(layer);
    // An id of -1 means the option has no picture, so the part stays blank. A missing name shows
    // as empty text.
    const int id = CustomFollower::_getLayerImage(layer, option);
    if (id != -1) {
        Main::drawCoreRev(part->graphics(), id, 0.5, 0.5);
    }
    name->setText(CustomFollower::_getLayerName(layer, option).value_or(""));
}

void CreateFollowerAppearance::selectLayer(int layer) {
    std::weak_ptr<CreateFollowerAppearance> weak =
        std::static_pointer_cast<CreateFollowerAppearance>(shared_from_this());
    // Bits 5 to 9 of the bottom word give the race passed to SelectLayer. For example, bottom 419
    // gives 419 >> 5 = 13 and 13 & 31 = 13.
    const int race = (image->bottom >> 5) & 31;
    Main::openMenuLater(Window::create<SelectLayer>(
        layer,
        [weak](int l, int option) {
            if (auto editor = weak.lock()) {
                editor->_updateLayer(l, option);
            }
        },
        race));
}

void CreateFollowerAppearance::_updateLayer(int layer, int option) {
    // Out-of-range layers are dropped before anything is written to the look.
    if (layer < 0 || layer >= CustomFollower::N_LAYERS) {
        return;
    }
    image->setLayer(layer, option);
    updateLayer(layer);
    updatePreview();
}

}  // namespace ysmar::ui

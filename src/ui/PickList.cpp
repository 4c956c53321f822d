/*
 * Provides shared building blocks for small ScrollList pick lists. addTitle hangs a framed title
 * bar 20 pixels above the list, adds it as child 1, and shifts the close button right. addRow
 * draws a framed row into the list's inner sprite at `height * index`. Its mouse-up listener runs
 * the row's action only for a real click.
 */
#include "ui/PickList.h"

#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

void PickList::addTitle(ScrollList& list, int width, const std::string& title) {
    if (const auto& close = list.closeButton()) {
        close->setX(close->x() + 8);
    }
    auto bar = std::make_shared<platform::Sprite>();
    bar->setY(-20);
    Frame::drawFrame(bar->graphics(), 0, 0, width, 22);
    auto text = std::make_shared<Text>(0xFFFFFF, 10, width, 1, title);
    text->setY(6);
    bar->addChild(text);
    // Index 1 puts the bar in the list's child order right after the child at index 0.
    list.addChildAt(bar, 1);
}

std::shared_ptr<platform::Sprite> PickList::addRow(ScrollList& list, int width, int height, int index,
                                                   std::function<void()> act) {
    auto row = std::make_shared<platform::Sprite>();
    Frame::drawFrame(row->graphics(), 0, 0, width, height, true);
    row->setY(static_cast<double>(height) * index);
    // The listener keeps only a weak reference. The list owns the row through `inner`, and a
    // strong capture would make a cycle.
    std::weak_ptr<ScrollList> weak = std::static_pointer_cast<ScrollList>(list.shared_from_this());
    row->addEventListener(platform::MouseEvent::MOUSE_UP, {row.get(), "pick"},
                          [weak, act = std::move(act)](platform::Event&) {
                              auto owner = weak.lock();
                              // Releases are ignored if the list is gone, paused or closing, or if
                              // the release ends a drag past the click threshold.
                              if (!owner || owner->isMoving() || owner->isPaused() || owner->isClosing()) {
                                  return;
                              }
                              Main::playSFX("click");
                              act();
                          });
    list.inner()->addChild(row);
    return row;
}

}  // namespace ysmar::ui

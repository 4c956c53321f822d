/*
 * Lays out a quantity dialog: the question, the caller's row for the ware, a spinner from 1 to
 * max, the running total, and OK and Cancel buttons. Each spinner change rewrites the total.
 * confirm reports the chosen quantity and onClose reports zero; whichever runs first moves the
 * result function out, so it is heard once.
 */
#include "screens/ConfirmBuySell.h"

#include "shell/Main.h"
#include "ui/Button.h"

namespace ysmar::ui {

ConfirmBuySell::ConfirmBuySell(std::string question, std::string label, int id, int cost, int max, RowFunction row,
                               Result onConfirm)
    : Window(280, 138, 1, true, 2, false),
      id(id),
      cost(cost),
      onConfirm(std::move(onConfirm)),
      question_(std::move(question)),
      label_(std::move(label)),
      max_(max),
      row_(std::move(row)) {}

void ConfirmBuySell::created() {
    addChild(Text::label(question_, 4, 4));
    if (row_) {
        row_(*this, id, 4, 16, false);
    }
    spinner = Spinner::create(1, max_, 1);
    spinner->setX(4);
    spinner->setY(52);
    spinner->onChange = [this](Spinner& s) { onChange(s); };
    addChild(spinner);
    // The spinner starts at 1, so the first total equals the unit price.
    tcost = Text::label(totalLine(cost, 1), 122, 73);
    addChild(tcost);
    auto cancel = Button::create("Cancel", [this] { beginClose(); });
    cancel->setX(184);
    cancel->setY(112);
    addChild(cancel);
    auto ok = Button::create(label_, [this] { confirm(); });
    ok->setX(8);
    ok->setY(112);
    addChild(ok);
}

std::string ConfirmBuySell::totalLine(int cost, int quantity) {
    // The product is taken in long long, so 50,000 × 50,000 still prints right.
    return "x " + Main::addCommas(cost) + " = " + Main::addCommas(static_cast<long long>(cost) * quantity);
}

void ConfirmBuySell::onChange(Spinner& s) {
    tcost->setText(totalLine(cost, s.getValue()));
}

void ConfirmBuySell::confirm() {
    if (isClosing()) {
        return;
    }
    // The quantity is read before the window starts closing.
    const int n = spinner->getValue();
    markReported();
    beginClose();
    Main::playSFX("buy");
    if (auto report = std::move(onConfirm)) {
        onConfirm = nullptr;
        report(id, n, n * cost);
    }
}

bool ConfirmBuySell::onClose() {
    if (auto report = std::move(onConfirm)) {
        onConfirm = nullptr;
        report(id, 0, 0);
    }
    return true;
}

}  // namespace ysmar::ui

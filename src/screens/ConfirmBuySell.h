#pragma once

#include "platform/Sprite.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar::ui {

// Asks how many units of one ware to buy or sell and shows the running total. It knows
// nothing of money or stock: the caller gives the unit price, the largest quantity, how
// the ware's row is drawn and what a confirmed quantity does. The result function hears
// exactly once: (id, quantity, quantity x price) from the confirm button, (id, 0, 0) when
// the window goes any other way.
class ConfirmBuySell : public Window {
public:
    // Draws the ware's row into a target at (x, y); the last flag asks for a clickable row.
    using RowFunction = std::function<void(platform::Sprite& target, int id, double x, double y, bool clickable)>;
    using Result = std::function<void(int id, int quantity, int total)>;

    ConfirmBuySell(std::string question, std::string label, int id, int cost, int max, RowFunction row,
                   Result onConfirm);

    virtual void confirm();
    virtual void onChange(Spinner& spinner);
    bool onClose() override;

    int id;
    int cost;
    std::shared_ptr<Spinner> spinner;
    std::shared_ptr<Text> tcost;
    Result onConfirm;

    // "x 1,200 = 3,600".
    static std::string totalLine(int cost, int quantity);

protected:
    void created() override;

private:
    std::string question_;
    std::string label_;
    int max_;
    RowFunction row_;
};

}  // namespace ysmar::ui

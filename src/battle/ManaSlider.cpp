/*
 * Shows a god's mana split between its follower pool and its own pool, and lets a drag move
 * capacity between them. update derives the thumb position from the follower share of total
 * capacity and redraws both bars and the sum text only when a fill width changes. drag turns the
 * pointer's x into a new follower capacity, clamps it, shifts capacity and mana together between
 * the pools, then calls update. end_drag reports the final pools to the current battle screen's
 * battle, if there is one.
 */
#include "battle/ManaSlider.h"

#include <algorithm>
#include <cmath>

#include "battle/Bars.h"
#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/Ysmar.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace ysmar {


ManaSlider::ManaSlider(std::shared_ptr<Ysmar> ysmar, int width, std::shared_ptr<ui::Window> pause)
    : Slider(width, std::move(pause)), ysmar(std::move(ysmar)) {
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, width, 1, "");
    text->setY(-2);
    text->setMouseEnabled(false);
}

std::shared_ptr<ManaSlider> ManaSlider::create(std::shared_ptr<Ysmar> ysmar, int width,
                                               std::shared_ptr<ui::Window> pause) {
    auto s = Slider::create<ManaSlider>(std::move(ysmar), width, std::move(pause));
    s->addChild(s->text);
    // First draw. The cached widths start at -1, so update's early return does not skip this call
    // unless a computed width is -1.
    s->update();
    return s;
}

void ManaSlider::update() {
    const Ysmar& g = *ysmar;
    const int total = g.max_ysmar + g.max_follower;
    // A god without any capacity shows two empty pools (the split would divide by zero).
    const double split = total != 0 ? static_cast<double>(g.max_follower) * WIDTH / total : 0;
    const int s = bars::nearest(split);
    const double fr = bars::share(g.mp_follower, g.max_follower);
    const int fw = bars::nearest(fr * s);
    const double yr = bars::share(g.mp_ysmar, g.max_ysmar);
    // The god's fill is its share of the right part, which runs from s to WIDTH.
    const int yw = bars::nearest(yr * (WIDTH - s));
    if (fw == follower_mp && yw == ysmar_mp) {
        return;
    }
    follower_mp = fw;
    ysmar_mp = yw;
    auto& gr = bar->graphics();
    gr.clear();
    // The thumb takes the unrounded split, while both bars are laid out from s.
    thumb->setX(split);
    bars::manaRows(gr, s - fw + 0.5, 0.5, fw, 3, fr);
    bars::manaRows(gr, s + 0.5, 0.5, yw, 3, yr);
    text->setText(std::to_string(g.mp_follower + g.mp_ysmar) + "/" + std::to_string(g.max_follower + g.max_ysmar));
}

void ManaSlider::drag(platform::MouseEvent& e) {
    Ysmar& g = *ysmar;
    const int total = g.max_ysmar + g.max_follower;
    const double x = globalToLocal({e.stageX, e.stageY}).x - offX;
    // Maps the pointer to capacity units: with total 100, WIDTH 300 and x 150, v is 50.
    double v = static_cast<double>(total) * x / WIDTH;
    // The follower pool grows only by the god's free mana and shrinks only by its own.
    v = std::min(v, static_cast<double>(g.max_follower + g.mp_ysmar));
    // Example: with max_follower 40, mp_ysmar 10 and mp_follower 25, v is held within [15, 50].
    // Mana moves with delta below, so within these bounds neither pool's mana goes negative.
    v = std::max(v, static_cast<double>(g.max_follower - g.mp_follower));
    const int delta = bars::nearest(v) - g.max_follower;
    // Both pools change by the same delta, so total mana and total capacity stay the same.
    g.mp_follower += delta;
    g.max_follower += delta;
    g.mp_ysmar -= delta;
    g.max_ysmar -= delta;
    update();
}

void ManaSlider::end_drag(platform::MouseEvent& e) {
    // The base slider ends its drag first; the model is already final by then.
    Slider::end_drag(e);
    if (auto screen = BattleRenderer::current()) {
        // With no current battle screen the change stays only in the Ysmar model.
        screen->battle->updateMana(*ysmar);
    }
}

}  // namespace ysmar

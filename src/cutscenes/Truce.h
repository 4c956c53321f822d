#pragma once

#include "cutscenes/Scene1.h"

#include <functional>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// The one design behind the two island gods' confrontations (Lindi's and Tak's): each god
// offers a truce against the other; the player accepts, fights at once or leaves to decide
// later, and what a visit plays depends on the states of both scenes together.
//
// A side names its god, its story field, its lines and its fight; the other side is the
// other god's. States: 0 not met, 1 offer left open, 2 truce accepted, 3 both truces
// accepted (this god betrayed), 4 thanks left open after the other god fell, 6 allied (gift
// received), 7 beaten.
class Truce {
public:
    using Handler = Scene1::Handler;
    using Fight = void (*)(std::function<void()>);

    struct Side {
        int god;           // speaker id
        int field;         // story field holding the state
        int align;         // placement of the boxes
        int gift;          // item given when allied after the other god fell
        Fight fight;
        const std::vector<std::string>* lines;
        int opening;       // lines of the opening; the god speaks the last one
        int* state;
        const Side* other;
        // Line of each beat (the opening is lines 0 to opening - 1).
        int line(int beat) const { return opening + beat; }
    };

    // Beats after the opening, as offsets from its end.
    enum Beat {
        ACCEPT = 0,
        REJECT,
        LEAVE,
        DEFEAT,
        REMINDER,
        WAIT_FOR_OTHER,
        OTHER_GONE,
        BETRAYED,
        THANKS,
        REMINDER_THANKS,
        ACCEPT_THANKS,
        REJECT_THANKS,
        LEAVE_THANKS,
        BEATS
    };

    static constexpr int LINDI = 13;
    static constexpr int TAK = 14;
    static constexpr int LETTER = 19;

    // Picks and queues the visit's first box from both states; nothing in states 5 to 7.
    static void start(const Side& side);
    // The other god's truce was accepted: a god whose own truce stands (2) is now betrayed (3).
    static void acceptOtherTruce(const Side& side);

    // The choice window, once the closing box has slid out.
    static Handler showChoice(const Side& side, bool second);
    static void onSelect(const Side& side, bool second, int i);
    // The victory over the god: the god's last line, then its end.
    static void endBattle(const Side& side);

    // The deferred effects of the last boxes.
    static Handler acceptTruce(const Side& side);
    static Handler decideLater(const Side& side, int state);
    static Handler leave();
    static Handler getItem(const Side& side);
    static Handler startBattle(const Side& side);
    static Handler endScene(const Side& side);

    static const std::vector<std::string> choices;

    // Lindi's side and Tak's, each the other's other.
    static const Side& lindi();
    static const Side& tak();

private:
    // The box of line `line` spoken by `speaker`, in the side's placement.
    static std::shared_ptr<ui::DialogBox> box(const Side& side, int speaker, int line, Handler onClose);
};

}  // namespace ysmar::cutscenes

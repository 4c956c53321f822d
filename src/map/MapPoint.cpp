/*
 * Keeps the visibility of the point table in step with the story value `progress`. That value
 * packs the stage into bits 0-3 and eight fields above it. `addProgress` runs `applyStep` for each
 * stage passed, `setProgressFlag` runs one field's setter and then stores the field, and
 * `setProgress` replays a whole saved value. The steps and setters only show or hide points by
 * index, and for scene fields they also write the scene's state. `resetAll` clears the points and
 * the story, and `installStoryHooks` hands these functions to `SaveRecord`.
 */
#include "map/MapPoint.h"

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "map/MapConfrontation.h"
#include "map/MapRenderer.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"

#include <initializer_list>
#include <string>

namespace ysmar::map {

namespace {

void setVisible(int i, bool on) {
    // An index outside the table is traced and ignored, so steps and setters never index past it.
    if (i < 0 || static_cast<std::size_t>(i) >= MapPoint::list.size()) {
        platform::trace("map point " + std::to_string(i) + " is not in the table");
        return;
    }
    MapPoint::list[static_cast<std::size_t>(i)]->visible = on;
}

void show(int i) { setVisible(i, true); }
void hide(int i) { setVisible(i, false); }

void showAll(std::initializer_list<int> points) {
    for (int i : points) {
        show(i);
    }
}

// Shows point i and, when the map is on screen, gives it its icon at once.
void showOnMap(int i) {
    show(i);
    // A negative i becomes a huge size_t here and fails the test; show has already traced it.
    if (static_cast<std::size_t>(i) < MapPoint::list.size()) {
        MapRenderer::showPoint(MapPoint::list[static_cast<std::size_t>(i)]);
    }
}

// The stage step from stage k to k + 1: the hide first, then the shows in order.
void applyStep(int k) {
    // Steps add up: climbing from stage a to b runs each k in [a, b) once, in order.
    switch (k) {
        case 0:
            hide(10);
            for (int i = 1; i <= 9; ++i) {
                show(i);
            }
            // The two islands beyond Amber Isle, with the confrontations that lead on to the
            // first letter.
            showAll({11, 12, 13, 15, 16, 17});
            break;
        case 1:
            for (int i : {19, 20, 21}) {
                showOnMap(i);
            }
            break;
        case 2:
            showOnMap(22);
            break;
        case 3:
            hide(22);
            showAll({23, 24, 25, 28, 29, 30});
            break;
        case 4:
            show(33);
            break;
        case 5:
            hide(33);
            showAll({34, 35, 36, 37, 38});
            break;
        case 6:
            showAll({39, 40, 41});
            break;
        case 7:
            showAll({42, 43});
            break;
        case 8:
            show(46);
            break;
        case 9:
            hide(46);
            showAll({47, 48, 49, 50, 52});
            break;
        case 10:
            show(60);
            break;
        case 11:
            hide(60);
            showAll({53, 54, 55, 56});
            break;
        case 12:
            show(57);
            break;
        case 13:
            hide(57);
            showAll({58, 59, 61});
            break;
        default:
            break;
    }
}

// The first bit of field i.
int fieldShift(int i) {
    // Fields start after the four stage bits; field 4 starts at 4+3+3+3+3 = 16 and field 7 at 22,
    // so all 25 bits fit in progress.
    int shift = 4;
    for (int k = 0; k < i; ++k) {
        shift += MapPoint::flag_size[static_cast<std::size_t>(k)];
    }
    return shift;
}

}  // namespace

namespace {

// The field of a confrontation's scene: from state 6 on the confrontation is over and its
// point goes; at 7 the place it guarded shows.
std::function<void(int)> confrontation(int& state, int point, int guarded) {
    // The scene's state is captured by reference, so every call writes the scene's static state;
    // values 6 and above hide the point again each time.
    return [&state, point, guarded](int v) {
        state = v;
        if (v >= 6) {
            hide(point);
        }
        if (v == 7) {
            show(guarded);
        }
    };
}

// An unlock flag: set, its point shows.
std::function<void(int)> unlock(int point) {
    return [point](int v) {
        // Only 1 acts; a 0 does not hide the point again.
        if (v == 1) {
            show(point);
        }
    };
}

}  // namespace

// The order matches flag_size: four 3-bit scene fields, Scene13's 4-bit field (which holds 15),
// then three 1-bit unlocks.
const std::array<std::function<void(int)>, 8> MapPoint::flags{
    confrontation(cutscenes::Scene3::state, 13, 14),
    confrontation(cutscenes::Scene4::state, 17, 18),
    [](int v) {
        cutscenes::Scene6::state = v;
        if (v == 7) {
            hide(25);
            showAll({26, 27});
        }
    },
    [](int v) {
        cutscenes::Scene7::state = v;
        if (v == 7) {
            hide(30);
            showAll({31, 32});
        }
    },
    [](int v) {
        cutscenes::Scene13::state = v;
        if (v == 15) {
            hide(41);
        }
    },
    unlock(44),
    unlock(45),
    unlock(51),
};

// Indexed by getPart, so all 16 stage values 0 to 15 have an entry.
const std::array<std::string, 16> MapPoint::objectives{
    "Confront $rival at Amber Isle with 4 followers.",
    "Beat the ysmar of Verlowe Island or Tephron Island.",
    "Perform a great act at The Catacombs or at Cloudhaven.",
    "Go into the Mainland, where $rival blocks Mainland Road.",
    "Win over Keirwood or Ansitan and explore beyond.",
    "Meet $rival at Cooperation and work together.",
    "Find out who resides in the Dubious Cave.",
    "Confront Nimiah at her abode.",
    "Bring Nimiah's forbidden magic to light.",
    "Decide with $rival who solved the case.",
    "Find Aia's domain in the Lost Woods.",
    "Settle things with $rival at Aftermath.",
    "Return order to Godmount and Smoldermount.",
    "Win the tournament between the Upper Ysmars.",
    "Pass through Death's Door.",
    "Rule over Aberos as its Overgod.",
};

void MapPoint::setProgressFlag(int i, int value) {
    if (i < 0 || i >= static_cast<int>(flag_size.size())) {
        platform::trace("story field " + std::to_string(i) + " does not exist");
        return;
    }
    const int width = flag_size[static_cast<std::size_t>(i)];
    // For example width 3 gives mask 7, and value 9 is traced and kept as 1.
    const int mask = (1 << width) - 1;
    if ((value & ~mask) != 0) {
        // Kept to the field, so that it cannot spill into the fields above it.
        platform::trace("story field " + std::to_string(i) + " cannot hold " + std::to_string(value));
        value &= mask;
    }
    const int shift = fieldShift(i);
    // The setter runs before the store, while progress still holds the old field.
    flags[static_cast<std::size_t>(i)](value);
    // The old bits are cleared before the new ones are ORed in.
    progress = (progress & ~(mask << shift)) | (value << shift);
}

void MapPoint::addProgress(int stage) {
    // A negative stage needs no clamp: it falls under the cur >= stage return.
    if (stage > 15) {
        // The stage has four bits: a larger target would spill into the scene fields.
        platform::trace("story stage " + std::to_string(stage) + " does not exist");
        stage = 15;
    }
    // An equal or lower target runs no step and leaves the stage as it is.
    const int cur = progress & 15;
    if (cur >= stage) {
        return;
    }
    for (int k = cur; k < stage; ++k) {
        applyStep(k);
    }
    // Only the low four bits change; the fields are kept.
    progress = (progress & ~15) | stage;
}

void MapPoint::setProgress(int value) {
    // Since addProgress never goes back, a saved stage below the current one leaves the stage
    // unchanged; resetAll zeroes progress first.
    addProgress(value & 15);
    int shift = 4;
    // Every setter runs, even for a zero field, so each scene's state is rewritten from the value.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const int mask = ((1 << flag_size[i]) - 1) << shift;
        flags[i]((value & mask) >> shift);
        progress = (progress & ~mask) | (value & mask);
        shift += flag_size[i];
    }
}

std::string MapPoint::getCurrentObjective() {
    std::string s = objectives[static_cast<std::size_t>(getPart())];
    // With no player, gender 0 picks the first rival name.
    const int gender = Main::player ? Main::player->gender : 0;
    const auto& rival = MapConfrontation::ysmar_names.at(static_cast<std::size_t>(gender == 1 ? 1 : 0));
    const std::string placeholder = "$rival";
    // The search resumes after the inserted name, so a name containing "$rival" cannot loop.
    for (auto at = s.find(placeholder); at != std::string::npos; at = s.find(placeholder, at + rival.size())) {
        s.replace(at, placeholder.size(), rival);
    }
    return s;
}

std::string MapPoint::getTitle() {
    const int stage = getPart();
    // Stages 0-2, 3-10, 11-13 and 14-15 give the four titles.
    if (stage <= 2) {
        return "Lower Ysmar";
    }
    if (stage <= 10) {
        return "Distinguished Ysmar";
    }
    if (stage <= 13) {
        return "Upper Ysmar";
    }
    return "Overgod of Aberos";
}

void MapPoint::resetAll(int alignment) {
    // Each point's own reset runs, so locations drop their areas too.
    for (const auto& point : list) {
        point->reset();
    }
    // An alignment other than 0, 1 or 2 shows none of the three start groups.
    switch (alignment) {
        case 0:
            showAll({7, 8, 9});
            break;
        case 1:
            showAll({4, 5, 6});
            break;
        case 2:
            showAll({1, 2, 3});
            break;
        default:
            break;
    }
    // Points 0 and 10 are shown whatever the alignment.
    show(0);
    show(10);
    progress = 0;
    // With progress at 0, addProgress(0) runs no step, but every field setter runs with 0 and
    // resets the scene states.
    setProgress(0);
}

void MapPoint::installStoryHooks() {
    auto& hooks = SaveRecord::mapHooks();
    hooks.resetAll = [](int alignment) { resetAll(alignment); };
    hooks.getProgress = [] { return getProgress(); };
    hooks.setProgress = [](int value) { setProgress(value); };
}

}  // namespace ysmar::map

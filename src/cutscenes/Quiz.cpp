/*
 * Runs the knowledge trial as a chain of choice windows. nextQuestion draws an unused visible
 * location, picks the question kind from the question counter, and builds it through whereNot,
 * whereIs or whatLvl; each of these may fall back to a simpler kind when the location's enemy
 * lists cannot support it. ask opens the window, answer scores the choice, and a reply box leads
 * back to nextQuestion once it has slid out. The quiz is held only by the lambdas it hands to
 * these windows, so it must be made by start through make_shared before shared_from_this is used.
 * After the sixth question the pass check either ends the quiz through onEnd or opens the
 * extra-credit question.
 */
#include "cutscenes/Quiz.h"

#include "cutscenes/Scene1.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "world/content/Events.h"

#include <algorithm>
#include <cmath>

namespace ysmar::cutscenes {

using ui::DialogBox;

namespace {

// A random index of a list of n entries (n > 0).
std::size_t randomIndex(std::size_t n) {
    // Scales the random draw to 0..n-1; the min keeps the index in range should the draw reach
    // 1.0, e.g. n = 4 would give 4, kept as 3.
    const auto r = static_cast<std::size_t>(std::floor(platform::Random::next() * double(n)));
    return std::min(r, n - 1);
}

// Takes a random entry out of a list: the last entry moves into its place.
template <class T>
T takeRandom(std::vector<T>& list) {
    // Swap-with-last removal takes constant time but reorders the list, which does not matter
    // since every pick is random; the list must not be empty.
    const std::size_t i = randomIndex(list.size());
    T v = list[i];
    list[i] = list.back();
    list.pop_back();
    return v;
}

const std::vector<int>& enemiesOf(const map::MapLocation& location) {
    static const std::vector<int> none;
    const auto& all = world::Events::enemies;
    // A location whose events id is negative or past the end of the enemy table gets the shared
    // empty list, so callers treat it as a place with no enemies.
    return location.events >= 0 && static_cast<std::size_t>(location.events) < all.size()
               ? all[static_cast<std::size_t>(location.events)]
               : none;
}

std::string speciesName(int id) {
    // An id that is not a valid species gives an empty name.
    return FollowerType::valid(id) ? FollowerType::list[static_cast<std::size_t>(id)]->name : std::string();
}

bool contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

Quiz::Quiz(OnEnd onEnd) : onEnd(std::move(onEnd)) {
    // Only the first POINTS map points are looked at, fewer if the map is shorter; points that are
    // not MapLocations are skipped, and only visible ones start in the pool to ask about, while
    // areas keeps them all for refills and species lookups.
    const int n = std::min<int>(POINTS, static_cast<int>(map::MapPoint::list.size()));
    for (int i = 0; i < n; ++i) {
        if (auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::list[std::size_t(i)])) {
            areas.push_back(location);
            if (location->isVisible()) {
                unused_areas.push_back(location);
            }
        }
    }
}

std::shared_ptr<Quiz> Quiz::start(OnEnd onEnd) {
    auto quiz = std::make_shared<Quiz>(std::move(onEnd));
    // latest is a weak reference and does not keep the quiz alive; the open question window's
    // handler does.
    latest = quiz;
    quiz->nextQuestion();
    return quiz;
}

int Quiz::getEnemyLevels(int id) {
    if (id < 7) {
        return 0;
    }
    if (id < 12) {
        return 1;
    }
    // Trace: ids 0-6 give 0, 7-11 give 1, 12 and 13 give 2, anything higher gives 3; e.g. events 9
    // maps to answer entry 2, "4-10".
    return id < 14 ? 2 : 3;
}

Quiz::Location Quiz::draw() {
    // The drawn location leaves unused_areas, so no place is asked about twice until refill puts
    // the visible ones back.
    return takeRandom(unused_areas);
}

bool Quiz::refill() {
    for (const auto& a : areas) {
        if (a->isVisible()) {
            unused_areas.push_back(a);
        }
    }
    // Visibility is read again at each refill, so the pool follows the current map; the trace is
    // written on the first refill only.
    if (!unused_areas.empty() && !refilled_) {
        refilled_ = true;
        platform::trace("quiz: the map shows too few locations for a whole quiz; some are asked about again");
    }
    return !unused_areas.empty();
}

bool Quiz::passed() const {
    const int asked = QUESTIONS - skipped;
    // Cross-multiplied to avoid division: with nothing skipped 4 of 6 pass (24 >= 24); with one
    // skipped 4 of 5 are needed, since 3 * 6 = 18 falls short of 4 * 5 = 20; with every question
    // skipped 0 >= 0 holds and the quiz passes.
    return correct * QUESTIONS >= TO_PASS * asked;
}

void Quiz::nextQuestion() {
    // A map that shows too few locations must not fail the player: the places shown are asked
    // about again, and a question with no place at all to ask about is not asked.
    while (ct < QUESTIONS && unused_areas.empty() && !refill()) {
        platform::trace("quiz: no location on the map for question " + std::to_string(ct + 1));
        // A skipped question still advances ct, so this loop ends after at most QUESTIONS steps.
        skipped += 1;
        ct += 1;
    }
    if (ct >= QUESTIONS) {
        if (!passed()) {
            if (onEnd) {
                onEnd(false, false);
            }
        } else {
            // Passing does not call onEnd here; the extra-credit question calls it with its own
            // result.
            whereHydra();
        }
        return;
    }
    const Location location = draw();
    // ct counts questions already opened: 0, 2 and 5 ask which species is not found, 1 and 4 where
    // a species lives, 3 the level question.
    switch (ct) {
        case 1:
        case 4:
            whereIs(location);
            break;
        case 3:
            whatLvl(location);
            break;
        default:
            whereNot(location);
            break;
    }
    // ct advances as soon as the window is open, not when it is answered.
    ct += 1;
}

void Quiz::whereNot(const Location& location) {
    const std::vector<int>& list = enemiesOf(*location);
    std::vector<int> pool = list;
    std::vector<int> answers;
    // Up to three species that do live here; fewer when the location's list is shorter.
    while (answers.size() < 3 && !pool.empty()) {
        answers.push_back(takeRandom(pool));
    }
    std::vector<int> same;
    std::vector<int> other;
    // The odd one out comes from other locations' enemies that are not on this list; a species
    // listed in several locations is pushed several times and so is more likely to be picked.
    for (const auto& a : areas) {
        for (int id : enemiesOf(*a)) {
            if (!contains(list, id)) {
                (a->terrain == location->terrain ? same : other).push_back(id);
            }
        }
    }
    // Locations with this location's terrain are preferred; other terrains serve only when none of
    // them qualifies.
    const std::vector<int>& odds = same.empty() ? other : same;
    if (answers.empty() || odds.empty()) {
        // Nothing to tell apart here: ask about its enemies' strength instead.
        whatLvl(location);
        return;
    }
    const int odd = odds[randomIndex(odds.size())];
    const auto pos = static_cast<std::size_t>(std::floor(platform::Random::next() * 4));
    // pos is 0-3 but clamped to the answer count: with two known species and pos 3, the odd one
    // goes to index 2.
    answers.insert(answers.begin() + static_cast<long>(std::min(pos, answers.size())), odd);

    Question q;
    q.text = "Which follower is NOT found in " + location->name + "?";
    q.icons.push_back(-1);
    for (int id : answers) {
        q.answers.push_back(speciesName(id));
        q.icons.push_back(-id - 2);
    }
    // Dialog entry 0 is the question line, hence the +1; the same clamp gives the odd one's index,
    // e.g. 2 + 1 = 3.
    q.right = static_cast<int>(std::min(pos, answers.size() - 1)) + 1;
    const int right = q.right;
    // The handler keeps the quiz alive through self until the window answers.
    ask(std::move(q), [self = shared_from_this(), location, right](int i) { self->answer(i, location, right); });
}

void Quiz::whereIs(const Location& location) {
    const std::vector<int>& list = enemiesOf(*location);
    if (list.empty()) {
        whatLvl(location);
        return;
    }
    const int species = list[randomIndex(list.size())];
    std::vector<Location> wrong;
    std::vector<Location> aside;
    // Draws locations until three do not host the species; those that do are held aside and
    // returned, while the three wrong ones stay drawn and leave the pool.
    while (wrong.size() < 3) {
        if (unused_areas.empty()) {
            // Every location left hosts the species too: ask what does not live here instead.
            unused_areas.insert(unused_areas.end(), aside.begin(), aside.end());
            whereNot(location);
            return;
        }
        Location x = draw();
        if (contains(enemiesOf(*x), species)) {
            aside.push_back(x);
            if (unused_areas.empty()) {
                unused_areas.insert(unused_areas.end(), aside.begin(), aside.end());
                whereNot(location);
                return;
            }
        } else {
            wrong.push_back(x);
        }
    }
    unused_areas.insert(unused_areas.end(), aside.begin(), aside.end());
    const auto pos = static_cast<std::size_t>(std::floor(platform::Random::next() * 4));
    // pos 0-3 fits a list of three wrong places without clamping; the right location at index pos
    // is dialog entry pos + 1.
    wrong.insert(wrong.begin() + static_cast<long>(pos), location);

    Question q;
    q.text = "Where can a " + speciesName(species) + " be found?";
    q.icons.push_back(-species - 2);
    for (const auto& l : wrong) {
        q.answers.push_back(l->name);
        q.icons.push_back(l->type + 32);
    }
    q.right = static_cast<int>(pos) + 1;
    const int right = q.right;
    ask(std::move(q), [self = shared_from_this(), location, right](int i) { self->answer(i, location, right); });
}

void Quiz::whatLvl(const Location& location) {
    Question q;
    q.text = "What enemy levels are in " + location->name + "?";
    q.icons = {-1, 14, 14, 14, 14};
    q.answers = {"1-5", "4-10", "8-14", "12-18"};
    // e.g. a location with events 12 gives 2, so entry 3, "8-14", is right.
    q.right = getEnemyLevels(location->events) + 1;
    const int right = q.right;
    ask(std::move(q), [self = shared_from_this(), location, right](int i) { self->answer(i, location, right); });
}

void Quiz::whereHydra() {
    Question q;
    q.text = "Extra Credit: Where does the Mythical Hydra live?";
    q.icons.push_back(-1);
    for (int t : HYDRA_TERRAINS) {
        q.answers.push_back(map::MapLocation::terrain_names[static_cast<std::size_t>(t)]);
        q.icons.push_back(32);
    }
    q.right = HYDRA_ANSWER;
    // Captures a copy of onEnd rather than the quiz, so nothing holds the quiz once this window is
    // gone; any choice other than HYDRA_ANSWER, giving up included, reports extra as false.
    auto done = onEnd;
    ask(std::move(q), [done](int i) {
        if (done) {
            done(true, i == HYDRA_ANSWER);
        }
    });
}

void Quiz::ask(Question q, std::function<void(int)> onAnswer) {
    // Kept so current() returns the question once it is open.
    current_ = q;
    std::vector<std::string> labels{q.text};
    labels.insert(labels.end(), q.answers.begin(), q.answers.end());
    // The dialog has no close button: it keeps its handler after a choice and reports -1
    // once more when it has slid out. The holder lets the handler act only once.
    auto holder = std::make_shared<std::weak_ptr<ui::ChoiceDialog>>();
    auto dialog = ui::Window::createReadFirst<ui::ChoiceDialog>(
        labels, q.icons,
        [holder, onAnswer = std::move(onAnswer)](int index) {
            auto d = holder->lock();
            if (!d) {
                return;
            }
            // Clearing the holder makes every later report, such as the -1 after the slide-out,
            // return early.
            holder->reset();
            // Only a real choice starts closing the window; 0 or -1 is passed on as giving up
            // without it.
            if (index > 0) {
                d->beginClose();
            }
            onAnswer(index);
        },
        std::vector<bool>{false}, 2, false, 0, 2, true, false, 0xFFFFFF);
    *holder = dialog;
    Main::openMenuLater(dialog);
}

void Quiz::answer(int index, const Location& location, int right) {
    // Giving up: Vysara answers, the quiz returns to the map once her box has slid out, and onEnd
    // is not called on this path.
    if (index <= 0) {
        Main::openMenuLater(Scene1::talk(SPEAKER, "Giving up so soon?", &Quiz::leave));
        map::MapPoint::setProgressFlag(3, 2);
        return;
    }
    std::string reply;
    if (index == right) {
        correct += 1;
        reply = "Hmph, I guess that was too easy.";
    } else {
        reply = "Wrong, little god! You must not have explored " + location->name + " deeply enough!";
    }
    // The reply's close handler opens the next question after the reply box slides out.
    Main::openMenuLater(Scene1::talk(SPEAKER, reply, doNextQuestion()));
}

std::function<bool(DialogBox&)> Quiz::doNextQuestion() {
    // self keeps the quiz alive until the reply box has slid out.
    return Scene1::afterSlideOut([self = shared_from_this()] { self->nextQuestion(); });
}

bool Quiz::leave(DialogBox& box) {
    // Builds the slide-out handler and applies it to this box at once, so leave fits where a plain
    // function is needed, as in answer.
    return Scene1::afterSlideOut([] { Main::instance->leaveArea(); })(box);
}

}  // namespace ysmar::cutscenes

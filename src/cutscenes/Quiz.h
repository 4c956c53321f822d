#pragma once

#include "ui/DialogBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::map {
class MapLocation;
}

namespace ysmar::cutscenes {

// Vysara's knowledge trial: six multiple-choice questions about the overworld (which species
// lives where, which does not, how strong a location's enemies are), built from the map's
// locations and their enemy lists; four right answers earn the extra-credit question. It runs
// in windows over the current view and lives only through the handlers of its open windows.
class Quiz : public std::enable_shared_from_this<Quiz> {
public:
    using OnEnd = std::function<void(bool passed, bool extra)>;
    using Location = std::shared_ptr<map::MapLocation>;

    static constexpr int QUESTIONS = 6;
    static constexpr int TO_PASS = 4;
    // Vysara's speaker id.
    static constexpr int SPEAKER = 20;
    // The quiz asks about the locations among the first points of the map.
    static constexpr int POINTS = 33;
    // The extra-credit answers (terrain numbers) and the right one among them.
    static constexpr int HYDRA_TERRAINS[4] = {1, 5, 8, 6};
    static constexpr int HYDRA_ANSWER = 2;

    // One question as shown: the question line and four answers with their icons; `right`
    // is the dialog entry of the right answer (1 to 4).
    struct Question {
        std::string text;
        std::vector<std::string> answers;
        std::vector<int> icons;  // the question's icon first, then one per answer
        int right = 0;
    };

    int ct = 0;
    int correct = 0;
    // Questions that could not be asked because the map shows no location at all: they count
    // neither way, and the pass mark is taken over the questions asked.
    int skipped = 0;
    std::vector<Location> areas;
    std::vector<Location> unused_areas;
    OnEnd onEnd;

    explicit Quiz(OnEnd onEnd);
    // A quiz over the map's points; its first question opens at once.
    static std::shared_ptr<Quiz> start(OnEnd onEnd);

    virtual ~Quiz() = default;
    virtual void nextQuestion();
    virtual void whereNot(const Location& location);
    virtual void whereIs(const Location& location);
    virtual void whatLvl(const Location& location);
    virtual void whereHydra();

    // The answer index of the level question for a location's events id.
    static int getEnemyLevels(int id);
    // A close handler that returns to the map (with an autosave) once the box has slid out.
    static bool leave(ui::DialogBox& box);

    // The question shown last.
    const Question& current() const { return current_; }
    // The quiz started last, while it runs (it lives through its windows' handlers).
    static inline std::weak_ptr<Quiz> latest;

private:
    // Opens a question whose answers report to onAnswer(index) once.
    void ask(Question q, std::function<void(int)> onAnswer);
    void answer(int index, const Location& location, int right);
    Location draw();
    // Gives the visible locations back to unused_areas once every one has been used, so a
    // map that shows fewer than a whole quiz needs asks about some places twice. False when
    // the map shows none.
    bool refill();
    // Whether the answers so far pass: TO_PASS of QUESTIONS, in proportion when some
    // questions could not be asked.
    bool passed() const;
    std::function<bool(ui::DialogBox&)> doNextQuestion();

    Question current_;
    bool refilled_ = false;
};

}  // namespace ysmar::cutscenes

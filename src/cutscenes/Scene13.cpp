/*
 * Runs Nimiah's conversations and the two foe encounters in the places she sealed. All of them are
 * tied together by the bit set Scene13::state, which addState writes through progress flag 4.
 * startScene picks a conversation from the story part and those bits. Each conversation is chained
 * back to front and ends in leave or in a weapon reward. fightCelestial and fightLich, called from
 * their areas, play the dialog2 lines, set the fought bit, clear the foe's tile and start a boss
 * battle that ends in exit. The shared static location_name is filled into "$loc" whenever a box
 * is built, so it must be set before a conversation starts.
 */
#include "cutscenes/Scene13.h"

#include "cutscenes/Encounter.h"

#include "battle/Battle.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/MainMenu.h"
#include "ui/ItemPopup.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"

namespace ysmar::cutscenes {

using ui::DialogBox;

namespace {

// Replaces every "$loc" with location_name; for example, "unseal $loc." with the name "X" becomes
// "unseal X.". Moving the search past the inserted name keeps a name that contains "$loc" from
// being expanded again.
std::string withPlace(std::string text) {
    const std::string word = "$loc";
    const std::string& by = Scene13::location_name;
    std::size_t at = 0;
    while ((at = text.find(word, at)) != std::string::npos) {
        text.replace(at, word.size(), by);
        at += by.size();
    }
    return text;
}

// A negative item turns into a huge size_t and fails the bound check. Otherwise the item is owned
// only when its count is above zero.
bool owns(int item) {
    return static_cast<std::size_t>(item) < Main::item_list.size() && Main::item_list[std::size_t(item)] > 0;
}

std::string pointName(int point) {
    const auto& list = map::MapPoint::list;
    // A point outside the list gives an empty name, so "$loc" would become empty text.
    return static_cast<std::size_t>(point) < list.size() ? list[std::size_t(point)]->name : std::string();
}

void addState(int bit) {
    // ORs the bit into the current state and passes the result to progress flag 4, the state's
    // setter. Bits already set stay set.
    map::MapPoint::setProgressFlag(4, Scene13::state | bit);
}

}  // namespace

// Each entry reads {species, level, melee, ranged} in the order of Member's fields.
const std::array<Scene13::Member, 6> Scene13::celestial_team = {
    {{97, 23, 8, 29}, {93, 22, 8, 29}, {95, 22, 8, 29}, {96, 23, 8, 29}, {98, 24, 8, 29}, {94, 22, 8, 29}}};
const std::array<Scene13::Member, 6> Scene13::lich_team = {
    {{101, 23, 15, 36}, {99, 22, 15, 36}, {100, 22, 15, 36}, {102, 23, 15, 36}, {103, 24, 15, 36}, {69, 22, 15, 36}}};

// conversation() and the reports use these indices directly, so adding or removing a line shifts
// every range that comes after it.
const std::array<std::string, 34> Scene13::dialog = {
    // 0 to 10: the accusation.
    "Nimiah! I know you murdered the Overgod!",
    "Murdered? Who dares barge into my abode with such words?",
    "I am $name. The Academy Head sent me to find the murderer.",
    "$name? Never heard of you. Though I admit I was pleased to hear I might be promoted.",
    "You are the only evil Upper god. You must be the murderer!",
    "Breaking a god's immortality breaks the first precept. Do you take me for a fool?",
    "I heard how glad you were at the news of the promotion!",
    "Many gods would share my joy. That proves nothing.",
    "Then prove your innocence!",
    "Prove my guilt first, little god.",
    "Fine. I will find proof!",
    // 11 and 12: nothing found yet.
    "Back again? Have you found anything?",
    "Not yet. I am still searching.",
    // 13 to 27: the proof.
    "Look at this, Nimiah! An object of forbidden magic. This is my proof!",
    "I made that, with the Overgod's permission, to seal a troublesome place: $loc.",
    "But the papers say your dark powers are sealed in it too!",
    "Exactly. With my powers sealed away, how could I have killed him?",
    "Then why did you not say so from the start?",
    "How dare you! I owe no explanations to a godling who storms in accusing me!",
    "I am sorry, Nimiah. How can I make amends?",
    "That item can unseal $loc. Bring the place back under control, and you will have my alliance.",
    "First I must find the real murderer.",
    "Then look to Aia, the last Upper god. Boudri has been confronted already.",
    "Aia? But her alignment is good!",
    "Aia and the Overgod were rivals for centuries. Old rivalries run deep.",
    "Then I must confront Aia.",
    "Do not go unprepared. Help me, and I will help you.",
    "Thank you, Nimiah.",
    // 28 and 29: the sealing items again.
    "Where were those forbidden items again?",
    "The Book of Sealing, from the Sacred Fields, seals the Overworld. The Sealing Amulet, from the Naga Swamp, "
    "seals the Underworld. Defeat or convert their unique followers.",
    // 30 and 31: the first place reported.
    "Nimiah, I brought $loc back under control!",
    "Well done, $name. I forgive your rudeness. Take this powerful weapon.",
    // 32 and 33: the second.
    "The second place is under control too!",
    "Splendid. Take this weapon as well. You will need it against Aia.",
};

const std::array<std::string, 5> Scene13::dialog2 = {
    // 0: the Overworld's celestial.
    "This masterless celestial's magic runs wild. I must subdue it!",
    // 1 to 4: the Underworld's lich.
    "Master of the undead! Submit to Nimiah!",
    "I was a great wizard before you were born. I submit to no one!",
    "Then I will force you!",
    "Ha! A god who looks like a child. Come, then!",
};

Scene13::Scene13(bool part2) : part2(part2) {
    MainMenu::drawBackground(graphics(), {0, 0, 13});
    Main::playBGM("Cutscene10");
}

// Fills in "$loc" and uses Scene1::talk's default placement.
Scene13::Box Scene13::talk(int speaker, const std::string& text, Handler onClose) {
    return Scene1::talk(speaker, withPlace(text), std::move(onClose));
}

// The box is built only when the handler runs, so "$loc" takes location_name at that moment. Going
// through Scene13::talk instead of Scene1::nextTalk is what fills in "$loc".
Scene13::Handler Scene13::nextTalk(int speaker, const std::string& text, Handler onClose) {
    return [speaker, text, onClose](DialogBox&) {
        Main::openMenuLater(talk(speaker, text, onClose));
        return true;
    };
}

namespace {

// Lines first to last of the conversation, the player speaking the lines of parity
// `playerParity` and Nimiah the others; the last box closes with `onEnd`.
Scene13::Box conversation(int first, int last, int playerParity, Scene13::Handler onEnd) {
    const int p = Scene1::playerSpeaker();
    // Captured by reference, which only works because the lambda is used inside this call.
    auto speaker = [&](int i) { return i % 2 == playerParity ? p : Scene13::NIMIAH; };
    Scene13::Handler h = std::move(onEnd);
    for (int i = last; i > first; --i) {
        h = Scene13::nextTalk(speaker(i), Scene13::dialog[std::size_t(i)], h);
    }
    return Scene13::talk(speaker(first), Scene13::dialog[std::size_t(first)], h);
}

Scene13::Box firstReport() {
    return conversation(30, 31, 0, &Scene13::getFirstItem);
}

Scene13::Box secondReport() {
    return conversation(32, 33, 0, &Scene13::getSecondItem);
}

}  // namespace

void Scene13::report(int bit, int point) {
    addState(bit);
    location_name = pointName(point);
    // The first place reported earns the first weapon; the other one, the second.
    const int other = bit == OVERWORLD_REPORTED ? UNDERWORLD_REPORTED : OVERWORLD_REPORTED;
    // The first place reported earns the first weapon. If the other place's bit is already set,
    // this is the second report.
    Main::openMenuLater((state & other) == 0 ? firstReport() : secondReport());
}

// Part 7 or below gives the accusation. Part 8 gives the proof if either sealing item is owned, or
// the "not yet" exchange otherwise. Later parts report the first foe fought but not yet reported,
// checking the Overworld first, and otherwise repeat where the items are.
void Scene13::startScene() {
    const int s = map::MapPoint::getPart();
    if (s <= 7) {
        map::MapPoint::addProgress(8);
        Main::openMenuLater(conversation(0, 10, 0, &Scene13::leave));
    } else if (s == 8) {
        if (owns(BOOK_OF_SEALING) || owns(SEALING_AMULET)) {
            map::MapPoint::addProgress(9);
            // With both items owned, the Book wins and the Overworld is named.
            location_name = pointName(owns(BOOK_OF_SEALING) ? OVERWORLD : UNDERWORLD);
            Main::openMenuLater(conversation(13, 27, 1, &Scene13::leave));
        } else {
            Main::openMenuLater(conversation(11, 12, 0, &Scene13::leave));
        }
    } else if ((state & CELESTIAL_FOUGHT) && !(state & OVERWORLD_REPORTED)) {
        report(OVERWORLD_REPORTED, OVERWORLD);
    } else if ((state & LICH_FOUGHT) && !(state & UNDERWORLD_REPORTED)) {
        report(UNDERWORLD_REPORTED, UNDERWORLD);
    } else {
        Main::openMenuLater(conversation(28, 29, 0, &Scene13::leave));
    }
}

// After the slide-out, the weapon is added and its popup opens. If no popup can be made, the
// player leaves the area with an autosave instead. The popup's close goes on to checkNextItem.
bool Scene13::getFirstItem(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        Main::addToInventory(Main::equipment_list, FIRST_WEAPON);
        auto popup = ui::ItemPopup::createEquipment(FIRST_WEAPON, 1, true);
        if (!popup) {
            Main::instance->leaveArea(true);
            return;
        }
        popup->setOnClose(&Scene13::checkNextItem);
        Main::openMenuLater(popup);
    })(box);
}

bool Scene13::checkNextItem(DialogBox& box) {
    // This checks whether the other place's foe is also beaten. For example, with state 1|2|4 the
    // Overworld has just been reported, LICH_FOUGHT is set, and so the Underworld's report
    // follows.
    if ((state & OVERWORLD_REPORTED) ? (state & LICH_FOUGHT) : (state & CELESTIAL_FOUGHT)) {
        // Both foes beaten before this visit: the second report follows at once.
        const bool underworld = (state & OVERWORLD_REPORTED) != 0;
        return Scene1::afterSlideOut([underworld] {
            // Marks the second place as reported and names it before building the boxes that show
            // "$loc".
            addState(underworld ? UNDERWORLD_REPORTED : OVERWORLD_REPORTED);
            location_name = pointName(underworld ? UNDERWORLD : OVERWORLD);
            Main::openMenuLater(secondReport());
        })(box);
    }
    // Otherwise the visit ends after this box.
    return leave(box);
}

// This works like getFirstItem with the second weapon, and the popup's close leads straight to
// leave.
bool Scene13::getSecondItem(DialogBox& box) {
    return Scene1::afterSlideOut([] {
        Main::addToInventory(Main::equipment_list, SECOND_WEAPON);
        auto popup = ui::ItemPopup::createEquipment(SECOND_WEAPON, 1, true);
        if (!popup) {
            Main::instance->leaveArea(true);
            return;
        }
        popup->setOnClose(&Scene13::leave);
        Main::openMenuLater(popup);
    })(box);
}

// Leaving is deferred: the box's close handler is swapped for doLeave, which runs on the next
// close call.
bool Scene13::leave(DialogBox& box) {
    box.setOnClose(&Scene13::doLeave);
    return true;
}

bool Scene13::doLeave(DialogBox&) {
    // true asks leaveArea for an autosave.
    Main::instance->leaveArea(true);
    return true;
}

// --- The two foes ------------------------------------------------------------------------------

void Scene13::fightCelestial(const std::shared_ptr<world::Area>& area,
                             const std::shared_ptr<world::Followers>& followers, int x, int y) {
    // With first and last both 0, only the player's single line plays, so the foe's speaker id is
    // never shown.
    encounter(area, followers, x, y, CELESTIAL_FOUGHT, celestial_team, 0, 0, NIMIAH);
}

void Scene13::fightLich(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                        int x, int y) {
    encounter(area, followers, x, y, LICH_FOUGHT, lich_team, 1, 4, LICH);
}

void Scene13::encounter(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                        int x, int y, int bit, const std::array<Member, 6>& team, int first, int last, int foe) {
    // Without a party the foe keeps its cell and nothing is marked as fought.
    if (!PartyCheck::check(bit == CELESTIAL_FOUGHT ? "celestial" : "lich")) {
        return;
    }
    // The area stands still while they talk; the battle's view empties the window stack.
    Main::pause(nullptr);
    // The lambda keeps a pointer instead of a copy of the team. Both callers pass the static
    // arrays, which last for the whole program.
    const std::array<Member, 6>* members = &team;
    Handler h = Scene1::afterSlideOut([area, followers, x, y, bit, members] {
        // The foe leaves its cell for good.
        const int cx = x / 16, cy = y / 16;
        const std::size_t chunk = static_cast<std::size_t>(cy * area->width + cx);
        // A negative coordinate, a chunk out of range or a missing chunk leaves the tiles
        // untouched, but the bit is still set and the fight still starts.
        if (x >= 0 && y >= 0 && chunk < area->chunks.size() && area->chunks[chunk]) {
            area->chunks[chunk]->tiles[std::size_t((x % 16) + 16 * (y % 16))] &= ~0xFF;
        }
        // The fought bit is set before the battle begins, not when it ends.
        addState(bit);
        world::EnemyGroup::Team foes;
        for (const auto& m : *members) {
            foes.push_back(std::make_shared<Follower>(nullptr, FollowerType::get(m.species), m.level, m.melee, m.ranged));
        }
        fight(area, followers, std::make_shared<world::EnemyGroup>(std::move(foes)));
    });
    const int p = Scene1::playerSpeaker();
    // Speakers alternate from the first line. A line an even distance from first is the player's,
    // and the rest belong to foe.
    for (int i = last; i > first; --i) {
        h = Scene1::nextTalk((i - first) % 2 == 0 ? p : foe, dialog2[std::size_t(i)], h);
    }
    Main::openMenuLater(Scene1::talk(p, dialog2[std::size_t(first)], h));
}

void Scene13::fight(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                    const std::shared_ptr<world::EnemyGroup>& group) {
    // When the battle is over, the callback returns to the map through exit with an autosave.
    Encounter::bossBattle(area, group, FollowerType::NEUTRAL, area->getType(), "",
                          [area, followers] { exit(area, followers, true); });
}

void Scene13::exit(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                   bool autosave) {
    if (followers) {
        // x and y start at -1, so the area gets -1 for any value that leaderCell does not write.
        // Without followers, ropeX and ropeY keep their old values.
        int x = -1, y = -1;
        followers->leaderCell(x, y);
        area->ropeX = x;
        area->ropeY = y;
    }
    Main::playSFX("travel");
    Main::instance->leaveArea(autosave);
}

}  // namespace ysmar::cutscenes

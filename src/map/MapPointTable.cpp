// The 62 points of the overworld map in their fixed order: the index of a point is its
// identity for the story, the saved locations and the quests.
#include "map/MapConfrontation.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"

#include <initializer_list>
#include <utility>

namespace ysmar::map {

namespace {

// `count` flags, true at the given entries and at every entry of the ranges [from, to].
std::vector<bool> onSale(int count, std::initializer_list<int> entries,
                         std::initializer_list<std::pair<int, int>> ranges = {}) {
    // Every flag starts false and only the listed entries and ranges are set, so onSale(5, {1})
    // gives false, true, false, false, false.
    std::vector<bool> flags(static_cast<std::size_t>(count), false);
    // Entries go through operator[] with no bounds check, so each must lie in 0 to count - 1. A
    // repeated entry just sets the same flag again.
    for (int e : entries) {
        flags[static_cast<std::size_t>(e)] = true;
    }
    // Both ends of a range are included, so {3, 17} marks fifteen flags. A range whose from is
    // greater than its to marks none, and its ends must stay below count, just like single
    // entries.
    for (auto [from, to] : ranges) {
        for (int e = from; e <= to; ++e) {
            flags[static_cast<std::size_t>(e)] = true;
        }
    }
    return flags;
}

// The goods of a shop by category (items, equipment, books); an empty category is not dealt in.
std::vector<std::vector<bool>> shopGoods(int shop) {
    // The result holds one list per category, in the order items, equipment, books. An empty list
    // leaves that category out. Shops 0 and 1 return fewer than three lists, so their later
    // categories have no list at all.
    switch (shop) {
        case 0:
            // Shop 0 sells items only: the nine listed entries out of 14 are on sale, and the
            // result holds a single list.
            return {onSale(14, {0, 1, 2, 5, 7, 9, 10, 12, 13})};
        case 1:
            // Shop 1 deals in two categories: nine of 13 items, and six of 25 equipment entries (1
            // to 3 and 22 to 24). It has no list for books.
            return {onSale(13, {3, 4, 6, 7, 8, 9, 10, 11, 12}), onSale(25, {1, 2, 3, 22, 23, 24})};
        case 2:
            // Shop 2 sells no items, but it keeps an empty list in that place so that equipment
            // and books stay at positions 1 and 2. Equipment 3 to 17 and 24 to 38 gives 30 of 39,
            // and the book range 0 to 8 marks all nine.
            return {{}, onSale(39, {}, {{3, 17}, {24, 38}}), onSale(9, {}, {{0, 8}})};
        case 3:
            // For shop 3, items 8, 11 and 14 to 18 make seven of 19. Its equipment list is empty,
            // and books 9 to 25 make 17 of 26.
            return {onSale(19, {8, 11}, {{14, 18}}), {}, onSale(26, {}, {{9, 25}})};
        // Any other shop number gets an empty result, with no category at all.
        default:
            return {};
    }
}

// Appends to the shared MapPoint::list. A point's index is the number of add calls made before it
// since init cleared the list, so reordering the calls below changes every later index.
void add(std::shared_ptr<MapPoint> point) {
    MapPoint::list.push_back(std::move(point));
}

}  // namespace

void MapPoint::init() {
    // Clearing first makes a second call rebuild the table. Without it, the call would append 62
    // more points, and the new ones would land at indices 62 and up.
    list.clear();
    // Exactly 62 points are added below, so the list never grows past this reservation during
    // init.
    list.reserve(62);
    // This is a reference, so names[3] and names[4] read ysmar_names as it stands when init runs.
    // The list must hold at least five entries, because operator[] does no bounds check.
    const auto& names = MapConfrontation::ysmar_names;
    // Index 0. MapRenderer::startHelp anchors the first tutorial hint at the first point of the
    // list, 5 left of its x and 5 below its y, so whatever is added first here carries that hint.
    // The 0 matches shopGoods(0), just as each shop's number matches its goods below.
    add(std::make_shared<MapShop>("Food Stand", "A small stand selling various foods.", 0, 35, 183, shopGoods(0)));
    // Index 1. Riverwood and Graywood (index 4) pass the same first two numbers, 4 and 1, so those
    // numbers need not be unique among locations.
    add(std::make_shared<MapLocation>("Riverwood",
                                      "A vast and ancient forest. Time and magic water has allowed the trees to grow to great heights.",
                                      4, 1, 59, 78));
    add(std::make_shared<MapLocation>("Grandyn Hills",
                                      "Vast fertile hills overflowing with life, sustained by the magic rivers flowing down from Riverwood.",
                                      0, 0, 61, 110));
    add(std::make_shared<MapLocation>("Turtle Beach",
                                      "Turtles travel all across the ocean to lay eggs on this beach because of the magical properties of the island.",
                                      3, 2, 88, 132));
    add(std::make_shared<MapLocation>("Graywood",
                                      "A thick forest clinging to the slopes of Ashmont. Protected fiercely from harm by native centaurs.",
                                      4, 1, 107, 165));
    add(std::make_shared<MapLocation>("Ashmont Deep",
                                      "Caverns created eons ago by lava when Ashmont was still active, now cooled into a winding labyrinth.",
                                      1, 4, 127, 181));
    add(std::make_shared<MapLocation>("Azure Shore",
                                      "The southern shore of Ashmont Island. Named after the clear blue of it's waters.",
                                      3, 3, 106, 199));
    add(std::make_shared<MapLocation>("Land's End",
                                      "Untouched by the darkness of the island, Land's End really is the border to a new land.",
                                      3, 3, 104, 229));
    add(std::make_shared<MapLocation>("Graymont Pass",
                                      "A frozen tundra in the Graymont peaks. Between the sheer gray cliffs and dark clouds, it is always gray.",
                                      7, 5, 83, 248));
    add(std::make_shared<MapLocation>("Keep Graymont",
                                      "An old keep whose purpose has been forgotten. It guards nothing but memory as it falls to ruin.",
                                      2, 6, 88, 273));
    // Index 10, the first confrontation. The token $rival is stored in the text exactly as
    // written; this table does nothing to replace it.
    add(std::make_shared<MapConfrontation>("Amber Isle",
                                           "It's a race with $rival! Once you have converted three new followers, head to Amber Isle to gloat in victory!",
                                           0, 0, 155, 141));
    add(std::make_shared<MapLocation>("Golden Coast",
                                      "The shores of Verlowe Island are said to glow at night due to the large numbers of Electric Eel.",
                                      3, 7, 202, 90));
    add(std::make_shared<MapLocation>("Verlowe Field",
                                      "A vast expanse of grasslands and fertile fields that covers the majority of Verlowe Island.",
                                      0, 8, 209, 106));
    // Index 13. Both the name and the description are built from names[3] as copies when init
    // runs, so a later change to ysmar_names does not rename this point until init runs again.
    add(std::make_shared<MapConfrontation>(names[3] + "'s Stand",
                                           names[3] + ", the Lower Goddess of Verlowe Island, will not allow you to "
                                                      "go any further without defeating her first.",
                                           1, 2, 224, 122));
    add(std::make_shared<MapLocation>("Snake Pit",
                                      "Toward the southern end of Verlowe, the grassy fields give way to a murky marsh filled with insects and snakes.",
                                      5, 11, 224, 132));
    add(std::make_shared<MapLocation>("Frozen Plains",
                                      "Airborne ash keeps the once fertile northern reaches of Tephron Island frozen and desolate.",
                                      7, 9, 216, 207));
    add(std::make_shared<MapLocation>("Fort Tephron",
                                      "Fort Tephron was abandoned when the island's volcanoes became active, and now only Orcs dwell its forgotten halls.",
                                      2, 10, 190, 223));
    // Index 17, built from names[4] in the same way as index 13.
    add(std::make_shared<MapConfrontation>(names[4] + "'s Pass",
                                           "You cannot pass through the mountains without first defeating " +
                                               names[4] + ", the Lower God of Tephron Island.",
                                           2, 3, 214, 240));
    add(std::make_shared<MapLocation>("Blazing Deep",
                                      "Deep in the Tephron mountains are caves and active lava flows. Only dark and fiery creatures can stand the heat.",
                                      8, 12, 209, 243));
    // Index 19, the first of nine locations that pass a seventh argument, true. The other
    // locations pass six.
    add(std::make_shared<MapLocation>("The Catacombs",
                                      "Vengeful spirits have overrun these ancient catacombs, and no ysmar has been able to calm their anger.",
                                      6, 13, 295, 251, true));
    add(std::make_shared<MapLocation>("Cloudhaven",
                                      "A rogue group of heavenly beings has overtaken a portion of the sky, and refuse to pay homage to any ysmar.",
                                      9, 14, 330, 180, true));
    // Index 21, shop 1. It sells items and equipment only, since shopGoods(1) returns two lists.
    add(std::make_shared<MapShop>("General Shop", "Has all your basic adventuring needs.", 1, 319, 198, shopGoods(1)));
    // Index 22. Its name is shared with the location at index 27, so a name cannot stand for a
    // point; only the index tells the two apart.
    add(std::make_shared<MapConfrontation>("Mainland Road",
                                           "Before you can go deeper into the Mainland, $rival blocks your way to gloat about becoming a \"Distinguished Ysmar.\"",
                                           3, 0, 366, 165));
    add(std::make_shared<MapLocation>("Brainfreeze",
                                      "More than one traveler has been tricked in these mountains to wander off and never return.",
                                      7, 15, 342, 218));
    add(std::make_shared<MapLocation>("The Blight",
                                      "An ancient bog overgrown with fungus and saturated with humidity. It can be smelled miles away.",
                                      5, 16, 354, 127));
    add(std::make_shared<MapConfrontation>("Keirwood Dell",
                                           "The home of Ell, ysmar of Keirwood. His magic is renowned, and he keeps a close eye on the Elves of his land.",
                                           4, 8, 403, 115));
    add(std::make_shared<MapLocation>("Keirwood",
                                      "The last forest of the Elves, Keirwood is known for it's magical properties and even more magical inhabitants.",
                                      4, 19, 421, 123));
    add(std::make_shared<MapLocation>("Mainland Road",
                                      "The great road continues into the mainland through these fields. Many vagabonds pass by this way.",
                                      0, 20, 421, 187));
    add(std::make_shared<MapLocation>("Goblin Caves",
                                      "Created by goblins, orcs and dwarves burrowing deep into the roots of the mountain to find treasure and power.",
                                      1, 17, 440, 220));
    add(std::make_shared<MapLocation>("Mt Dragonfire",
                                      "It is said that Mt Dragonfire is not a volcano, that the lava is spewed by hordes of dragons that live there.",
                                      8, 18, 381, 233));
    // Index 30. It passes 438 and 164 as its last two numbers, and so does Ansitan Keep at index
    // 32.
    add(std::make_shared<MapConfrontation>("Ansitan Gate",
                                           "The gates to Ansitan, the country of Vysara. Only the bold waltz up to her front door and demand admittance.",
                                           5, 9, 438, 164));
    add(std::make_shared<MapLocation>("Harpy's Cove",
                                      "The breeding grounds of the voracious Harpies. Too many sailors have been eaten near these waters.",
                                      3, 21, 469, 263));
    add(std::make_shared<MapLocation>("Ansitan Keep",
                                      "Another lost bastion of an ancient age, filled with creatures who have never seen the light of day.",
                                      2, 22, 438, 164));
    add(std::make_shared<MapConfrontation>("Cooperation",
                                           "You and $rival have been tasked solve the case. Can you resolve your differences and work together?",
                                           6, 0, 467, 138));
    // Index 34, shop 2, the only shop whose first category list is empty. It sells equipment and
    // books but no items.
    add(std::make_shared<MapShop>("Blacksmith", "Makes weapons for warriors, writes books for mages.", 2, 498, 151, shopGoods(2)));
    add(std::make_shared<MapLocation>("Festering Bog",
                                      "Very few enter this ancient marsh because it is overgrown with plants and overrun with insects.",
                                      5, 23, 548, 173));
    add(std::make_shared<MapLocation>("Waterpower",
                                      "Home of the powerful Aquamancers, and the most powerful water mage of all, the Water Master.",
                                      3, 24, 509, 26));
    add(std::make_shared<MapLocation>("Frozen Fury",
                                      "An island encased in ice, where the Ice Lord rules with frozen hands which no fire can thaw.",
                                      7, 25, 518, 308));
    add(std::make_shared<MapLocation>("Dubious Cave",
                                      "For some reason, you have the strange suspicion that Boudri resides in these caves.",
                                      1, 26, 506, 196, true));
    add(std::make_shared<MapLocation>("Mutant's Den",
                                      "Long ago this site was a laboratory for terrible experiments that created the mutants that lurk here to this day.",
                                      2, 27, 636, 136));
    add(std::make_shared<MapLocation>("Firefury",
                                      "While inactive now, in times past it erupted with such fury that some believe it created the mainland.",
                                      8, 28, 705, 155));
    add(std::make_shared<MapConfrontation>("Nimiahs Abode",
                                           "Nimiah is the second upper ysmar, and her alignment is evil. That means she must be the murderer! Right?",
                                           7, 15, 602, 161));
    add(std::make_shared<MapLocation>("Sacred Fields",
                                      "After a great battle against evil that shattered the fields, the forces of good won and guard this sacred ground.",
                                      0, 29, 603, 78, true));
    add(std::make_shared<MapLocation>("Naga Swamp",
                                      "The largest swamp in Aberos, and homeland of the Naga. A majestic swamp, but perilous to the unprepared.",
                                      5, 30, 712, 223, true));
    add(std::make_shared<MapLocation>("Overworld",
                                      "Find and defeat the Celestial to bring this unruly location under control!",
                                      9, 31, 695, 96));
    add(std::make_shared<MapLocation>("Underworld",
                                      "Find and defeat the Lich to bring this unruly location under control!",
                                      6, 32, 759, 181));
    // Index 46. The confrontations' first numbers, from Amber Isle up to here, run 0 to 8 in table
    // order.
    add(std::make_shared<MapConfrontation>("Case Closed",
                                           "By process of elimination, the culprit has been found! But, who gets credit for solving the case?",
                                           8, 0, 754, 133));
    // Index 47, shop 3. An empty list between its items and its books means it sells no equipment.
    add(std::make_shared<MapShop>("Archives", "Sells magical artifacts and precious tomes.", 3, 764, 121, shopGoods(3)));
    add(std::make_shared<MapLocation>("Nameless Ruin",
                                      "Ruins so old that any name or record it once had has long since been lost.",
                                      2, 33, 825, 166));
    add(std::make_shared<MapLocation>("Earthen Den",
                                      "A den dug by mischievous creatures that covet gold and prey on weary travelers and any who dare enter.",
                                      1, 34, 844, 88));
    add(std::make_shared<MapLocation>("Valley of Ice",
                                      "A frozen valley high up in the mountains where only the coldest of creatures live.",
                                      7, 35, 833, 213));
    // Index 51. Its first number, 10, is the only one above 9 among the locations.
    add(std::make_shared<MapLocation>("Crystal Caves",
                                      "Rare crystals formed in these magical caves, spawning strange and new creatures made entirely from crystal.",
                                      10, 36, 808, 106));
    add(std::make_shared<MapLocation>("Lost Woods",
                                      "It is rumored that Aia's domain is hidden somewhere in these woods, but few travellers have ever dared to find it.",
                                      4, 37, 819, 131, true));
    add(std::make_shared<MapLocation>("Overgods Cove",
                                      "The entrance to the final island, the final beach, the last frontier... you get the idea.",
                                      3, 38, 938, 148));
    add(std::make_shared<MapLocation>("Godmount",
                                      "An ancient goddess was banished into caves deep in the mountain. Defeat her to return order to these caves.",
                                      1, 39, 1051, 134, true));
    add(std::make_shared<MapLocation>("Smoldermount",
                                      "An active volcano where ancient creatures of fire live. Defeat their leader to return order to the volcano",
                                      8, 40, 999, 200, true));
    add(std::make_shared<MapLocation>("Aberos Height",
                                      "The highest floating land in Aberos, allowing the Overgod to view the entire domain.",
                                      9, 41, 1020, 98));
    // Index 57. The last two confrontations have first numbers 10 here and 9 at Aftermath (index
    // 60), so that number does not rise with the index at the end of the table. This entry's
    // second number, 999, stands apart from the 0 to 15 used by the other confrontations.
    add(std::make_shared<MapConfrontation>("Tournament",
                                           "It's time to decide who the next Overgod will be - with an epic tournament between Upper Ysmars!",
                                           10, 999, 1007, 154));
    add(std::make_shared<MapLocation>("Death's Door",
                                      "Death has a portal that allows him to travel to all realms of the living. Certainly, as Overgod, you can borrow it!",
                                      6, 42, 1041, 221, true));
    // Index 59. The preserve takes only two numbers, its x and y. Its name, its description and
    // the LOCATION kind come from its own constructor.
    add(std::make_shared<MapPreserve>(1048, 174));
    add(std::make_shared<MapConfrontation>("Aftermath",
                                           "Aia is defeated, and $rival saved your life! Where do things stand with $rival, and who gets to become the Overgod?",
                                           9, 0, 862, 118));
    // Index 61, the last point. After it, the list holds exactly the 62 entries reserved above.
    add(std::make_shared<MapLab>("Overgod's Lab", "Design and create new follower types in Aberos!", 1054, 154));
    // This is called only after the last add, so it runs with all 62 points already at their
    // indices.
    installStoryHooks();
}

}  // namespace ysmar::map

#include "cutscenes/Scene13.h"

#include "cutscenes/Scene1.h"

namespace ysmar::cutscenes {

namespace {

constexpr int LICH = 29;

}  // namespace

void Scene13::fightLich(const std::shared_ptr<world::Area>& /*area*/,
                        const std::shared_ptr<world::Followers>& /*followers*/, int /*x*/, int /*y*/) {
    // TODO(Scene13): the lich's dialogue chain and its fight. Until then the lich says one
    // line over the area, which stays as it is, its cell and the story's state with it.
    Main::openMenuLater(Scene1::talk(LICH, "Submit? I was a great wizard before your kind was born. Come back "
                                           "when you can make me, little god."));
}

void Scene13::fightCelestial(const std::shared_ptr<world::Area>& /*area*/,
                             const std::shared_ptr<world::Followers>& /*followers*/, int /*x*/, int /*y*/) {
    // TODO(Scene13): the celestial figure's dialogue chain and its fight. Until then the
    // player says one line over the area, which stays as it is, its cell and the story's
    // state with it.
    Main::openMenuLater(Scene1::talk(Scene1::playerSpeaker(), "Its magic runs wild. I must come back when I "
                                                              "can subdue it."));
}

}  // namespace ysmar::cutscenes

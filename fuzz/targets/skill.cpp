/*
 * Fuzzes the skill reader. Once the model tables are installed, each input is read as a skill and
 * written back out. The seed inputs are the written forms of three built-in skills.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "skill/Skill.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(skill) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in,
                        platform::ByteArray& out) { skill::Skill::read(in, 3)->write(out); },
        .seeds =
            [] {
                fuzz::Seeds seeds;
                for (int id : {test::ATTACK, test::SHOOT, test::FIREBALL}) {
                    seeds.push_back(fuzz::written([&](auto& b) { skill::Skill::list[id]->write(b); }));
                }
                return seeds;
            },
    };
}

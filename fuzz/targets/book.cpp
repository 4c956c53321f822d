/*
 * Fuzzes the book record through Book::read, with 0 as its second argument, then write; one seed
 * sets a name, skill, type mask and cost.
 */
#include "FuzzTarget.h"
#include "ModelTables.h"
#include "model/Book.h"

using namespace ysmar;

THALORIC_FUZZ_TARGET(book) {
    return {
        .setup = fuzz::installModelTables,
        .readWrite = [](platform::ByteArray& in, platform::ByteArray& out) { Book::read(in, 0)->write(out); },
        .seeds =
            [] {
                Book tome;
                tome.name = "Tome";
                tome.skill = test::HEAL;
                // Bit 5 and the MARTIAL_BIT bit together give the seed a mask with two bits set.
                tome.types = (1 << 5) | (1 << Book::MARTIAL_BIT);
                tome.cost = 300;
                return fuzz::Seeds{fuzz::written([&](auto& b) { tome.write(b); })};
            },
    };
}

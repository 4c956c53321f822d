/*
 * Returns the program paths fixed at compile time by build definitions.
 */
#include "support/Programs.h"

namespace ysmar::test {

std::filesystem::path gameProgram() {
    return THALORIC_GAME_PROGRAM;
}

std::filesystem::path artProgram() {
    return THALORIC_ART_PROGRAM;
}

}  // namespace ysmar::test

#include <gtest/gtest.h>

#include "support/FixedRandomSeed.h"

// The main of every test program: GoogleTest's, with the listeners all of them share.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ysmar::test::FixedRandomSeed);
    return RUN_ALL_TESTS();
}

/*
 * Checks that a TempDir exists while in scope and is deleted, contents included, when destroyed.
 */
#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "support/TempDir.h"

#include <filesystem>

TEST(TempDir, IsCreatedAndRemoved) {
    std::filesystem::path kept;
    {
        ysmar::test::TempDir dir;
        kept = dir.path();
        EXPECT_TRUE(std::filesystem::is_directory(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

#include <gtest/gtest.h>

#include "platform/MainThread.h"

#include <thread>
#include <vector>

using ysmar::platform::MainThread;

TEST(MainThread, RunsPostedWorkInOrderOnPumpAndDefersWorkPostedWhilePumping) {
    std::vector<int> seen;
    std::thread worker([&] {
        MainThread::post([&] { seen.push_back(1); });
        MainThread::post([&] {
            seen.push_back(2);
            MainThread::post([&] { seen.push_back(3); });
        });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    MainThread::pump();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    MainThread::pump();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

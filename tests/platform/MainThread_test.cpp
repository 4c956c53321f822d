/*
 * Checks MainThread's queue: work posted from any thread runs on the thread that calls pump(), in
 * the order it was posted. Each pump first runs the frame hooks, then only the work queued before
 * that pump started.
 */
#include <gtest/gtest.h>

#include "platform/MainThread.h"

#include <string>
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
    // Joining ensures both posts are queued before the first pump; nothing has run yet because
    // only pump() runs posted work.
    worker.join();
    EXPECT_TRUE(seen.empty());
    MainThread::pump();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The job posted from inside the second job waited for this next pump.
    MainThread::pump();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(MainThread, FrameHooksRunEveryPumpBeforePostedWorkAndMayRemoveThemselves) {
    std::vector<std::string> seen;
    MainThread::HookId second = 0;
    MainThread::HookId first = MainThread::addFrameHook([&] {
        seen.push_back("first");
        MainThread::removeFrameHook(second);  // removed before its turn: does not run
    });
    second = MainThread::addFrameHook([&] { seen.push_back("second"); });
    MainThread::post([&] { seen.push_back("posted"); });
    MainThread::pump();
    // The first hook removes the second before the second's turn, so one pump runs the first hook
    // and then the posted work.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "posted"}));
    MainThread::removeFrameHook(first);
    MainThread::pump();
    // With both hooks gone and the queue empty, another pump adds nothing.
    EXPECT_EQ(seen.size(), 2u);
}

/*
 * Tests for the Heap and Dequeue containers. Heap orders elements by the comparator it is given,
 * and its head and remove calls return optionals that are empty once nothing is left. Dequeue
 * starts with eight slots and doubles its capacity as it fills, keeping element order when both
 * ends are used. Removing from an empty Dequeue gives nothing, and clear empties it without
 * overwriting the old slots.
 */
#include <gtest/gtest.h>

#include "shell/Dequeue.h"
#include "shell/Heap.h"

#include <algorithm>
#include <random>

using ysmar::Dequeue;
using ysmar::Heap;

TEST(Heap, RemovesInOrderThenNothing) {
    // With a < b as the comparator, the smallest value sits at the head, so 1 is removed first and
    // 8 last.
    Heap<int> heap([](int a, int b) { return a < b; });
    for (int x : {5, 3, 8, 1}) {
        heap.insert(x);
    }
    EXPECT_EQ(heap.head(), 1);
    EXPECT_EQ(heap.size(), 4u);
    for (int expected : {1, 3, 5, 8}) {
        EXPECT_EQ(heap.remove(), expected);
    }
    EXPECT_FALSE(heap.remove().has_value());
    EXPECT_FALSE(heap.head().has_value());
    EXPECT_TRUE(heap.isEmpty());
}

TEST(Heap, SortsAManyElementSequenceWithDuplicates) {
    // The fixed seed gives the same sequence on every run, and taking 500 draws modulo 50 forces
    // many duplicates.
    std::mt19937 rng(7);
    std::vector<int> values(500);
    for (int& v : values) {
        v = static_cast<int>(rng() % 50);
    }
    Heap<int> heap([](int a, int b) { return a < b; });
    for (int v : values) {
        heap.insert(v);
    }
    // The sorted copy is the expected removal order; ASSERT_EQ stops the test at the first
    // mismatch instead of reporting 500 failures.
    std::sort(values.begin(), values.end());
    for (int v : values) {
        ASSERT_EQ(heap.remove(), v);
    }
}

TEST(Dequeue, EighthAddLastDoublesKeepingOrder) {
    Dequeue<int> q;
    EXPECT_EQ(q.capacity(), 8u);
    for (int i = 0; i < 8; ++i) {
        q.addLast(i);
    }
    // Capacity is already 16 after the eighth add, so growth happens when size reaches capacity,
    // not on a ninth add.
    EXPECT_EQ(q.capacity(), 16u);
    EXPECT_EQ(q.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(q.get(i), i);
    }
}

TEST(Dequeue, AddFirstOnEmptyWritesTheLastSlotAndWrapsThroughGrowth) {
    Dequeue<int> q;
    q.addFirst(42);
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(q.getFirst(), 42);
    EXPECT_EQ(q.getLast(), 42);
    // Mix both ends across two doublings; the order must survive.
    for (int i = 1; i <= 20; ++i) {
        // Odd i goes to the front as -i and even i goes to the back. The last odd value, 19, ends
        // up first and the last even value, 20, ends up last, giving 1 + 20 = 21 elements.
        if (i % 2) {
            q.addFirst(-i);
        } else {
            q.addLast(i);
        }
    }
    EXPECT_EQ(q.size(), 21u);
    EXPECT_EQ(q.getFirst(), -19);
    EXPECT_EQ(q.getLast(), 20);
    EXPECT_EQ(q.removeLast(), 20);
    EXPECT_EQ(q.removeFirst(), -19);
}

TEST(Dequeue, RemovingFromEmptyGivesNothingAndClearKeepsSlots) {
    Dequeue<int> q;
    EXPECT_FALSE(q.removeFirst().has_value());
    EXPECT_FALSE(q.removeLast().has_value());
    EXPECT_EQ(q.size(), 0u);
    q.addLast(7);
    q.clear();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.getFirst(), 7);  // clear does not erase
}

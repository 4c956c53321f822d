#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace ysmar {

// Double-ended queue in a ring buffer whose capacity (a power of two, 8 at the start)
// doubles when an add fills it; used by the flood fills and path searches.
// getFirst, getLast, get and set do no range check, like the searches expect: on an
// empty queue they read whatever the slot holds (a default T for a slot never written).
template <typename T>
class Dequeue {
public:
    Dequeue() : array_(8) {}

    void addFirst(T x) {
        head_ = (head_ - 1) & mask();
        array_[head_] = std::move(x);
        if (head_ == tail_) {
            doubleCapacity();
        }
    }

    void addLast(T x) {
        array_[tail_] = std::move(x);
        tail_ = (tail_ + 1) & mask();
        if (tail_ == head_) {
            doubleCapacity();
        }
    }

    // Forgets the elements without erasing their slots.
    void clear() { head_ = tail_ = 0; }
    bool isEmpty() const { return head_ == tail_; }
    std::size_t size() const { return (tail_ - head_) & mask(); }
    std::size_t capacity() const { return array_.size(); }

    const T& getFirst() const { return array_[head_]; }
    const T& getLast() const { return array_[(tail_ - 1) & mask()]; }
    const T& get(std::size_t i) const { return array_[(head_ + i) & mask()]; }
    void set(std::size_t i, T x) { array_[(head_ + i) & mask()] = std::move(x); }

    std::optional<T> removeFirst() {
        if (isEmpty()) {
            return std::nullopt;
        }
        T x = std::exchange(array_[head_], T{});
        head_ = (head_ + 1) & mask();
        return x;
    }

    std::optional<T> removeLast() {
        if (isEmpty()) {
            return std::nullopt;
        }
        tail_ = (tail_ - 1) & mask();
        return std::exchange(array_[tail_], T{});
    }

private:
    std::size_t mask() const { return array_.size() - 1; }

    void doubleCapacity() {
        std::size_t n = array_.size();
        std::vector<T> bigger(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            bigger[i] = std::move(array_[(head_ + i) & (n - 1)]);
        }
        array_ = std::move(bigger);
        head_ = 0;
        tail_ = n;
    }

    std::vector<T> array_;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace ysmar

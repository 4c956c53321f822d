#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ysmar {

// Binary min-heap ordered by a caller-supplied less-than; used by the path searches.
// Elements that compare equal come out in no particular order.
template <typename T>
class Heap {
public:
    using LessThan = std::function<bool(const T&, const T&)>;

    explicit Heap(LessThan lessThan) : lessThan_(std::move(lessThan)) {}

    // The smallest element, or nothing when empty.
    std::optional<T> head() const {
        if (array_.empty()) {
            return std::nullopt;
        }
        return array_.front();
    }

    void insert(T x) {
        std::size_t i = array_.size();
        array_.push_back(x);
        while (i > 0) {
            std::size_t p = (i - 1) / 2;
            if (!lessThan_(x, array_[p])) {
                break;
            }
            array_[i] = std::move(array_[p]);
            i = p;
        }
        array_[i] = std::move(x);
    }

    // Removes and returns the smallest element, or nothing when empty.
    std::optional<T> remove() {
        if (array_.empty()) {
            return std::nullopt;
        }
        T result = std::move(array_.front());
        T last = std::move(array_.back());
        array_.pop_back();
        if (array_.empty()) {
            return result;
        }
        std::size_t i = 0;
        std::size_t c = 1;
        std::size_t n = array_.size();
        while (c < n) {
            if (c + 1 < n && lessThan_(array_[c + 1], array_[c])) {
                ++c;
            }
            if (!lessThan_(array_[c], last)) {
                break;
            }
            array_[i] = std::move(array_[c]);
            i = c;
            c = 2 * c + 1;
        }
        array_[i] = std::move(last);
        return result;
    }

    bool isEmpty() const { return array_.empty(); }
    std::size_t size() const { return array_.size(); }

private:
    std::vector<T> array_;
    LessThan lessThan_;
};

}  // namespace ysmar

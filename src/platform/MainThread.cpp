#include "platform/MainThread.h"

#include <utility>

namespace ysmar::platform {

std::mutex MainThread::mutex_;
std::vector<std::function<void()>> MainThread::queue_;

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThread::pump() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        work();
    }
}

}  // namespace ysmar::platform

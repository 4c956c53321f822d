#include "platform/MainThread.h"

#include <algorithm>
#include <utility>

namespace ysmar::platform {

std::mutex MainThread::mutex_;
std::vector<std::function<void()>> MainThread::queue_;
std::vector<MainThread::Hook> MainThread::hooks_;
MainThread::HookId MainThread::nextHook_ = 1;

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

MainThread::HookId MainThread::addFrameHook(std::function<void()> hook) {
    HookId id = nextHook_++;
    hooks_.push_back({id, std::move(hook)});
    return id;
}

void MainThread::removeFrameHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void MainThread::pump() {
    // Copy first: a hook may add or remove hooks while it runs. A hook removed by an
    // earlier one in the same pump does not run.
    std::vector<HookId> ids;
    ids.reserve(hooks_.size());
    for (const auto& h : hooks_) {
        ids.push_back(h.id);
    }
    for (HookId id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it != hooks_.end()) {
            auto run = it->run;
            run();
        }
    }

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

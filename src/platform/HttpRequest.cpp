/*
 * Cancels and tracks a job through the game-thread flags done and cancelled shared with the
 * worker.
 */
#include "platform/HttpRequest.h"

#include "platform/HttpJob.h"

namespace ysmar::platform {

void HttpRequest::cancel() {
    if (!job_ || job_->done) {
        return;
    }
    // Marking it done makes later cancels return early; wake prompts the worker to drop the
    // transfer now.
    job_->done = true;
    job_->cancelled = true;
    job_->handler = nullptr;
    if (job_->wake) {
        job_->wake();
    }
}

bool HttpRequest::pending() const {
    return job_ && !job_->done;
}

}  // namespace ysmar::platform

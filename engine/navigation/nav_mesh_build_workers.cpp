/*
 * Lends a small pool of threads to one job at a time. Start publishes the job and the number of
 * helpers wanted under the mutex, each Loop thread takes one share and runs the job unlocked, and
 * Wait closes the job before another may start. A Start that put threads to work must therefore be
 * followed by Wait.
 */
#include "engine/navigation/nav_mesh_build_workers.h"

#include <algorithm>
#include <utility>

namespace engine {

NavMeshBuildWorkers::NavMeshBuildWorkers(unsigned count) : count_(count) {}

NavMeshBuildWorkers::~NavMeshBuildWorkers() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool NavMeshBuildWorkers::Start(std::function<void()> job, unsigned helpers) {
    helpers = std::min(helpers, count_);
    // Nothing is marked busy here, so a Wait that follows returns at once.
    if (helpers == 0) return true;
    {
        const std::lock_guard lock(mutex_);
        if (busy_) return false;
        busy_ = true;
        job_ = std::move(job);
        wanted_ = helpers;
        while (threads_.size() < helpers)
            threads_.emplace_back([this] { Loop(); });
    }
    wake_.notify_all();
    return true;
}

void NavMeshBuildWorkers::Wait() {
    std::unique_lock lock(mutex_);
    // Withdrawn under the lock, so no thread waking late can take the job once it is cleared
    // below.
    wanted_ = 0;
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
    busy_ = false;
}

void NavMeshBuildWorkers::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The count, not the wake-up, hands out the work, so a thread that was not yet waiting at
        // the notification still gets its share.
        wake_.wait(lock, [this] { return quit_ || wanted_ > 0; });
        if (quit_) return;
        --wanted_;
        ++running_;
        lock.unlock();
        job_(); // stays put until Wait has seen this thread come back
        lock.lock();
        if (--running_ == 0) done_.notify_all();
    }
}

} // namespace engine

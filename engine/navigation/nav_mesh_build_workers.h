// The threads a navigation world voxelises its tiles on, made on first use and kept: a build or a re-carve
// wakes them instead of starting threads of its own. One job at a time: the caller runs the same job
// itself, so the workers only help, and Wait() returns once each one that took the job is done with it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class NavMeshBuildWorkers {
public:
    explicit NavMeshBuildWorkers(unsigned count);
    NavMeshBuildWorkers(const NavMeshBuildWorkers&) = delete;
    NavMeshBuildWorkers& operator=(const NavMeshBuildWorkers&) = delete;
    ~NavMeshBuildWorkers();

    unsigned Count() const { return count_; }
    // Runs `job` on up to `helpers` of the threads. False, running nothing, while an earlier job has not
    // been waited for.
    bool Start(std::function<void()> job, unsigned helpers);
    // Until every thread that took the job has returned from it; those that had not taken it yet do not.
    void Wait();

private:
    void Loop();

    const unsigned count_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> job_;
    unsigned wanted_ = 0;  // threads still to take the job
    unsigned running_ = 0; // threads in it
    bool busy_ = false;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine

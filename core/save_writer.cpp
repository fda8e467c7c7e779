/*
 * Queues file contents for one background thread. The mutex guards both containers and both flags:
 * order_ holds each waiting path once, and waiting_ holds its newest contents.
 */
#include "core/save_writer.h"

#include "engine/core/log.h"

#include <atomic>

namespace Kernel {

namespace {
std::atomic<SaveWriter*> replacement{nullptr};
} // namespace

// The thread starts running here, so thread_ has to stay the last member declared, after
// everything Run uses.
SaveWriter::SaveWriter(WriteFunction write) : write_(std::move(write)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void SaveWriter::Write(const std::string& path, std::string contents) {
    {
        std::lock_guard lock(mutex_);
        const auto [slot, added] = waiting_.insert_or_assign(path, std::move(contents));
        // A path already waiting keeps its place: queuing A1, B1, A2 writes A2, then B1.
        if (added) order_.push_back(path);
    }
    work_.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return order_.empty() && !writing_; });
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return !order_.empty() || stopping_; });
        // Stopping ends the loop only once the queue is empty, so the destructor's join waits for
        // the remaining writes.
        if (order_.empty()) return;
        const std::string path = std::move(order_.front());
        order_.pop_front();
        const auto found = waiting_.find(path);
        const std::string contents = std::move(found->second);
        waiting_.erase(found);
        writing_ = true;
        // The lock is released during the disk write so that Write callers need not wait for it;
        // writing_ tells Flush that a file is still in progress.
        lock.unlock();

        std::string error;
        if (!write_(path, contents, error)) engine::Log::Error("Could not save " + path + ": " + error);

        lock.lock();
        writing_ = false;
        if (order_.empty()) idle_.notify_all();
    }
}

SaveWriter& SaveWriter::Shared() {
    if (SaveWriter* writer = replacement.load()) return *writer;
    // Never destroyed: its thread must outlive every save, including those made while statics go.
    static SaveWriter* const standard = new SaveWriter();
    return *standard;
}

void SaveWriter::ReplaceShared(SaveWriter* writer) {
    replacement.store(writer);
}

} // namespace Kernel

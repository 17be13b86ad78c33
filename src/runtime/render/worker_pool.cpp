#include "runtime/render/worker_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace rt {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    wait();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

unsigned WorkerPool::defaultThreads() {
    // The processors this process may run on (its affinity, as a container or taskset gives it):
    // threads beyond them only take turns, each turn a switch.
    unsigned usable = std::thread::hardware_concurrency();
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) usable = unsigned(CPU_COUNT(&set));
    return std::clamp(usable, 1u, 8u);
}

void WorkerPool::begin(size_t count, std::function<void(size_t)> part, size_t helpers) {
    // The previous job must be over before its function and counters are replaced, as workers call
    // part_ without holding the lock.
    wait();
    {
        std::lock_guard lock(mutex_);
        part_ = std::move(part);
        count_ = count;
        next_ = 0;
        ++job_;
    }
    // Each wake-up is a system call and a thread's start: no more than there are parts for.
    if (helpers >= workers_.size()) wake_.notify_all();
    else
        for (size_t i = 0; i < helpers; ++i) wake_.notify_one();
}

void WorkerPool::run(size_t count, std::function<void(size_t)> part, const std::function<void()>& alongside) {
    if (workers_.empty() || count <= 1) {
        if (alongside) alongside();
        for (size_t i = 0; i < count; ++i) part(i);
        return;
    }
    // The caller takes parts too, so 4 parts wake at most 3 workers.
    begin(count, std::move(part), count - 1);
    if (alongside) alongside();
    {
        std::unique_lock lock(mutex_);
        takeParts(lock);
    }
    wait();
}

void WorkerPool::start(size_t count, std::function<void(size_t)> part) {
    if (workers_.empty()) {
        for (size_t i = 0; i < count; ++i) part(i);
        return;
    }
    begin(count, std::move(part), count);
}

void WorkerPool::wait() {
    std::unique_lock lock(mutex_);
    takeParts(lock);
    // Having no index left is not enough: a worker may still be inside its last part, which busy_
    // shows.
    done_.wait(lock, [this] { return busy_ == 0 && next_ >= count_; });
    // Nothing of the job is running: what its function holds can go.
    part_ = nullptr;
}

void WorkerPool::takeParts(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
        size_t i = next_++;
        lock.unlock();
        part_(i);
        lock.lock();
    }
}

void WorkerPool::work() {
    pthread_setname_np(pthread_self(), "drawing");
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Tested under the lock, so a worker late to sleep still finds the job, and one that wakes
        // after the last index has gone sleeps on.
        wake_.wait(lock, [&] { return stopping_ || (job_ != seen && next_ < count_); });
        if (stopping_) return;
        seen = job_;
        ++busy_;
        takeParts(lock);
        if (--busy_ == 0) done_.notify_all();
    }
}

}  // namespace rt

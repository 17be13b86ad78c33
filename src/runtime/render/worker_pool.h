#pragma once
// A few threads kept for splitting one piece of drawing work at a time into
// parts that touch disjoint memory. The work either runs while the caller
// waits (and takes parts too) or runs on while the caller goes on, until it
// asks for the result (and takes what is left).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class WorkerPool {
public:
    // `threads` counts the caller: 1 runs everything on the caller.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned threads() const { return unsigned(workers_.size()) + 1; }
    // Calls part(i) once for every i below `count`, spread over the threads;
    // returns when all have returned. Parts must not throw. The caller first
    // runs `alongside`, if given, while the workers start on the parts: work
    // that must stay on the caller's thread.
    void run(size_t count, std::function<void(size_t)> part, const std::function<void()>& alongside = {});
    // The same on the workers alone, returning at once (without workers, the
    // parts run before it returns). `wait` takes on the caller's thread the
    // parts no worker has begun, and returns when all are done.
    void start(size_t count, std::function<void(size_t)> part);
    void wait();

    // The threads worth using here for drawing (at most 8).
    static unsigned defaultThreads();

private:
    void work();
    void takeParts(std::unique_lock<std::mutex>& lock);  // holds the lock between parts
    // Wakes up to `helpers` workers for the job.
    void begin(size_t count, std::function<void(size_t)> part, size_t helpers);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void(size_t)> part_;
    size_t count_ = 0, next_ = 0;
    unsigned busy_ = 0;  // workers inside the current job
    uint64_t job_ = 0;   // counts jobs, so a worker takes each once
    bool stopping_ = false;
};

}  // namespace rt

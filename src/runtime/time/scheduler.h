#pragma once
// Delayed calls and next-frame deliveries on the injectable clock. Every
// asynchronous answer of the runtime (HTTP, connectivity, store flushes, sound
// completion, timers) reaches the game through here, from the frame loop and
// never inside the call that asked for it.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace rt {

using TaskId = uint64_t;  // 0 is never a valid id

// A clock time that never comes: nothing is due.
inline constexpr int64_t kNeverMs = std::numeric_limits<int64_t>::max();

class Scheduler {
public:
    // The scheduler the frame loop runs.
    static Scheduler& main();

    // Runs `fn` once the clock has reached now + delayMs, at the start of a frame
    // (a negative delay counts as 0).
    TaskId setTimeout(int64_t delayMs, std::function<void()> fn);
    // Runs `fn` at the start of the next frame (never inside this call).
    TaskId post(std::function<void()> fn) { return setTimeout(0, std::move(fn)); }
    // Cancelling an unknown, finished or running id is harmless.
    void cancel(TaskId id);
    bool pending(TaskId id) const;

    // Called once per frame by the frame loop: runs every task due by now, in
    // due-time order then submission order. Tasks added while running that are
    // already due wait for the next frame.
    void runDue();

    // Per-frame pollers (libcurl's multi handle, the sound backend's completion
    // check): called once a frame, in registration order, after the due tasks.
    // `nextDue` tells the earliest clock time from which a poll may deliver
    // anything (kNeverMs when the poller has no work); without it the poller
    // counts as due every frame.
    TaskId addPoller(std::function<void()> fn, std::function<int64_t()> nextDue = {});
    void removePoller(TaskId id);
    void runPollers();

    // Drops every task and poller (tests, shutdown).
    void reset();
    size_t pendingCount() const { return tasks_.size(); }
    // Due time of the earliest task, or -1 when none.
    int64_t nextDueMs() const;
    // The earliest time a task or a poll is due, or kNeverMs.
    int64_t nextWorkMs() const;

private:
    struct Key {
        int64_t due;
        TaskId id;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : id < o.id; }
    };
    std::map<Key, std::function<void()>> tasks_;
    std::map<TaskId, int64_t> dueById_;
    struct Poller {
        TaskId id;
        // Shared so that a poller may remove itself (or others) while it runs.
        std::shared_ptr<std::function<void()>> fn;
        std::function<int64_t()> nextDue;
    };
    std::vector<Poller> pollers_;
    TaskId nextId_ = 1;
};

}  // namespace rt

#include "runtime/time/scheduler.h"

#include <algorithm>

#include "runtime/core/clock.h"

namespace rt {

Scheduler& Scheduler::main() {
    // Never destroyed: services held in static storage unregister their
    // pollers during exit, after function-local statics would be gone.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

TaskId Scheduler::setTimeout(int64_t delayMs, std::function<void()> fn) {
    const TaskId id = nextId_++;
    const int64_t due = clock().nowMs() + std::max<int64_t>(delayMs, 0);
    tasks_.emplace(Key{due, id}, std::move(fn));
    dueById_.emplace(id, due);
    return id;
}

void Scheduler::cancel(TaskId id) {
    auto it = dueById_.find(id);
    if (it == dueById_.end()) return;
    tasks_.erase(Key{it->second, id});
    dueById_.erase(it);
}

bool Scheduler::pending(TaskId id) const { return dueById_.count(id) != 0; }

void Scheduler::runDue() {
    // Decide the batch up front: tasks submitted by the batch wait for the next
    // frame even when already due, and tasks it cancels are looked up and skipped.
    const int64_t now = clock().nowMs();
    std::vector<Key> batch;
    for (auto it = tasks_.begin(); it != tasks_.end() && it->first.due <= now; ++it) batch.push_back(it->first);
    for (const Key& key : batch) {
        auto it = tasks_.find(key);
        if (it == tasks_.end()) continue;
        std::function<void()> fn = std::move(it->second);
        tasks_.erase(it);
        dueById_.erase(key.id);
        fn();
    }
}

TaskId Scheduler::addPoller(std::function<void()> fn, std::function<int64_t()> nextDue) {
    const TaskId id = nextId_++;
    pollers_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn)), std::move(nextDue)});
    return id;
}

void Scheduler::removePoller(TaskId id) {
    std::erase_if(pollers_, [id](const Poller& p) { return p.id == id; });
}

void Scheduler::runPollers() {
    // Pollers added during the pass start next frame; removed ones stop at once.
    std::vector<TaskId> ids;
    ids.reserve(pollers_.size());
    for (const Poller& p : pollers_) ids.push_back(p.id);
    for (TaskId id : ids) {
        auto it = std::find_if(pollers_.begin(), pollers_.end(), [id](const Poller& p) { return p.id == id; });
        if (it == pollers_.end()) continue;
        std::shared_ptr<std::function<void()>> fn = it->fn;
        (*fn)();
    }
}

void Scheduler::reset() {
    tasks_.clear();
    dueById_.clear();
    pollers_.clear();
}

int64_t Scheduler::nextDueMs() const { return tasks_.empty() ? -1 : tasks_.begin()->first.due; }

int64_t Scheduler::nextWorkMs() const {
    int64_t next = tasks_.empty() ? kNeverMs : tasks_.begin()->first.due;
    for (const Poller& p : pollers_) next = std::min(next, p.nextDue ? p.nextDue() : clock().nowMs());
    return next;
}

}  // namespace rt

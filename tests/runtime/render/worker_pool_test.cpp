#include "runtime/render/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace rt {
namespace {

TEST(WorkerPool, EveryPartRunsOnceAndTheCallReturnsAfterAll) {
    for (unsigned threads : {1u, 2u, 8u}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        // Jobs one after another, of every size, as frames come: none lost, none run twice.
        for (size_t count : {0, 1, 2, 3, 7, 8, 9, 64, 1000}) {
            std::vector<std::atomic<int>> runs(count);
            pool.run(count, [&](size_t i) { runs[i].fetch_add(1); });
            for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << threads << " threads, part " << i;
        }
    }
}

TEST(WorkerPool, PartsRunOnTheWorkersTooAndManyJobsInARowEnd) {
    WorkerPool pool(4);
    std::set<std::thread::id> seen;
    std::mutex mutex;
    for (int job = 0; job < 2000; ++job)
        pool.run(4, [&](size_t) {
            // Long enough that the caller cannot take every part before a worker wakes.
            std::this_thread::sleep_for(std::chrono::microseconds(job < 20 ? 2000 : 0));
            std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        });
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
}  // namespace rt

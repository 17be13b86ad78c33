/*
 * Owns the process-wide clock; the default one counts from the steady time at its construction, so
 * changes to the wall clock move epochMs() but not nowMs().
 */
#include "runtime/core/clock.h"

#include <chrono>

namespace rt {
namespace {
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
std::shared_ptr<Clock>& current() {
    // Never destroyed: objects in static storage may read the clock during exit.
    static auto* c = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return *c;
}
}  // namespace

SystemClock::SystemClock() : origin_(steadyMs()) {}
int64_t SystemClock::nowMs() const { return steadyMs() - origin_; }
int64_t SystemClock::epochMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock& clock() { return *current(); }
// Drops this module's hold on the old clock, so don't keep a reference from clock() across it.
void setClock(std::shared_ptr<Clock> c) { current() = c ? std::move(c) : std::make_shared<SystemClock>(); }

}  // namespace rt

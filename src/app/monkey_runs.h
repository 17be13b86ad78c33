#pragma once
// `--monkey N` plays N actions whatever the game does. When the game ends its
// own run (the quit dialog's Yes) it is opened again on the same stores and
// pictures, as a player reopens it, and the count goes on. Each run is a child
// process of its own, so nothing of an ended run's memory reaches the next. The
// next run's process loads the art while a run plays, and reaches the data
// folder only once that run has ended.
#include <functional>
#include <iosfwd>

#include "app/command_line.h"
#include "app/headless_driver.h"

namespace app {

// `firstRun` runs on the first run's driver before its monkey (the script);
// a code other than clean from it ends everything with that code. Prints
// "monkey: run K: A actions[, the game ended its run], peak memory M kB" after
// each run (the run's largest resident size till it reported; its process ends
// while the next run plays) and "monkey: N actions, seed S, R restarts" when done.
int playMonkey(const Options& options, std::ostream& out, std::ostream& err,
               const std::function<int(HeadlessDriver&)>& firstRun);

}  // namespace app

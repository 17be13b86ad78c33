#pragma once
// Programs started for the user (a link opener, an installed app): spawned
// from an argument vector with posix_spawnp, never through a shell, and reaped
// later without blocking the frame loop.
#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

namespace rt {

class ChildProcesses {
public:
    // Called for each child that ended, with its label and wait status.
    using Ended = std::function<void(const std::string& label, int status)>;

    // Starts argv[0] (found on PATH) with `argv`; 0, or the error number when it could not start.
    int spawn(const std::vector<std::string>& argv, std::string label);
    // Reaps the children that have ended, waiting up to `waitMs` for the rest.
    void reap(int waitMs, const Ended& ended = {});
    // Waits, without a limit, until every child has ended, and reaps them.
    void reapAll(const Ended& ended = {});
    // The labels of the children not reaped yet.
    std::vector<std::string> running() const;

private:
    struct Child {
        pid_t pid;
        std::string label;
    };
    std::vector<Child> children_;
};

}  // namespace rt

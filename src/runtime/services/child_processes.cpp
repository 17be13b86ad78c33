/*
 * Starts programs and keeps the pid and label of each in children_ until its exit status is
 * collected. spawn adds an entry only when the start succeeds, reap polls the list and drops what
 * has ended, and reapAll blocks on each child in turn.
 */
#include "runtime/services/child_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace rt {

int ChildProcesses::spawn(const std::vector<std::string>& argv, std::string label) {
    if (argv.empty()) return EINVAL;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ);
    if (rc == 0) children_.push_back({pid, std::move(label)});
    return rc;
}

void ChildProcesses::reap(int waitMs, const Ended& ended) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        std::erase_if(children_, [&](const Child& child) {
            int status = 0;
            if (waitpid(child.pid, &status, WNOHANG) == 0) return false;
            if (ended) ended(child.label, status);
            return true;
        });
        // Tested after a pass, so a waitMs of 0 still polls each child once and returns without
        // sleeping.
        if (children_.empty() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcesses::reapAll(const Ended& ended) {
    for (const Child& child : children_) {
        int status = 0;
        pid_t done = 0;
        // A signal can interrupt the blocking wait, which is then taken up again.
        do done = waitpid(child.pid, &status, 0);
        while (done < 0 && errno == EINTR);
        if (done == child.pid && ended) ended(child.label, status);
    }
    children_.clear();
}

std::vector<std::string> ChildProcesses::running() const {
    std::vector<std::string> labels;
    for (const Child& child : children_) labels.push_back(child.label);
    return labels;
}

}  // namespace rt

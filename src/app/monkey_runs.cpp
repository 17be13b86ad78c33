#include "app/monkey_runs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>

namespace app {
namespace {

// What a run's child process hands back.
struct RunReport {
    int code = HeadlessDriver::kClean;
    int actions = 0;
    bool gameEnded = false;
    long peakKb = 0;  // its largest resident size, which its exit does not raise
};

// Each reopening gets its own reproducible stream of actions.
uint64_t seedOfRun(uint64_t seed, int run) { return seed + uint64_t(run) * 0x9E3779B97F4A7C15ull; }

[[noreturn]] void runChild(int reportFd, const Options& options, int actions, uint64_t seed, int run,
                           std::ostream& out, std::ostream& err,
                           const std::function<int(HeadlessDriver&)>& firstRun) {
    RunReport report;
    {
        HeadlessDriver driver(out, err);
        driver.start(options);
        if (run == 0) report.code = firstRun(driver);
        if (report.code == HeadlessDriver::kClean) {
            HeadlessDriver::MonkeyRun done = driver.runMonkey(actions, seed);
            report.code = done.code;
            report.actions = done.actions;
            report.gameEnded = done.gameEnded;
        }
    }
    out.flush();
    err.flush();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    report.peakKb = usage.ru_maxrss;
    bool sent = write(reportFd, &report, sizeof report) == ssize_t(sizeof report);
    close(reportFd);
    // exit, not _exit: the sanitizers' leak check runs at exit.
    std::exit(sent ? report.code : HeadlessDriver::kBadLine);
}

// A run's child process, from its start to its exit.
struct Run {
    pid_t pid;
    int number;       // counted from 1
    int actionsBefore;
    bool reported;
    RunReport report;
};

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Waits for the run's process to end: clean when it ended as it reported.
int reap(const Run& run, std::ostream& err) {
    int status = waitFor(run.pid);
    if (WIFSIGNALED(status)) {
        err << "monkey: run " << run.number << " died of signal " << WTERMSIG(status) << " after "
            << run.actionsBefore << " earlier actions\n";
        return 128 + WTERMSIG(status);
    }
    if (!run.reported || WEXITSTATUS(status) != run.report.code) {
        err << "monkey: run " << run.number << " ended with exit code " << WEXITSTATUS(status)
            << " without its report\n";
        return WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : HeadlessDriver::kBadLine;
    }
    return HeadlessDriver::kClean;
}

}  // namespace

int playMonkey(const Options& options, std::ostream& out, std::ostream& err,
               const std::function<int(HeadlessDriver&)>& firstRun) {
    int done = 0;
    int restarts = 0;
    // A run that has reported ends its process while the next run plays.
    std::optional<Run> exiting;
    auto reapExiting = [&] {
        int code = exiting ? reap(*exiting, err) : int(HeadlessDriver::kClean);
        exiting.reset();
        return code;
    };
    for (int run = 0;; ++run) {
        int fds[2];
        if (pipe(fds) != 0) {
            err << "monkey: cannot make a pipe: " << std::strerror(errno) << '\n';
            reapExiting();
            return HeadlessDriver::kBadLine;
        }
        out.flush();
        err.flush();
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) {
            err << "monkey: cannot start a run: " << std::strerror(errno) << '\n';
            reapExiting();
            return HeadlessDriver::kBadLine;
        }
        if (pid == 0) {
            close(fds[0]);
            runChild(fds[1], options, options.monkey - done, seedOfRun(options.seed, run), run, out, err, firstRun);
        }
        close(fds[1]);
        Run current{pid, run + 1, done, false, {}};
        if (int code = reapExiting(); code != HeadlessDriver::kClean) {
            kill(pid, SIGKILL);
            close(fds[0]);
            waitFor(pid);
            return code;
        }
        current.reported = read(fds[0], &current.report, sizeof current.report) == ssize_t(sizeof current.report);
        close(fds[0]);
        const RunReport& report = current.report;
        if (!current.reported || report.code != HeadlessDriver::kClean) {
            int code = reap(current, err);
            return code != HeadlessDriver::kClean ? code : report.code;
        }
        exiting = current;
        done += report.actions;
        out << "monkey: run " << run + 1 << ": " << report.actions << " actions"
            << (report.gameEnded ? ", the game ended its run" : "") << ", peak memory " << report.peakKb << " kB"
            << std::endl;
        if (!report.gameEnded || done >= options.monkey) break;
        if (run > 0 && report.actions == 0) {
            err << "monkey: the game ends its run at start; cannot go on\n";
            reapExiting();
            return HeadlessDriver::kExpectationFailed;
        }
        ++restarts;
    }
    if (int code = reapExiting(); code != HeadlessDriver::kClean) return code;
    out << "monkey: " << done << " actions, seed " << options.seed << ", " << restarts << " restarts" << std::endl;
    return HeadlessDriver::kClean;
}

}  // namespace app

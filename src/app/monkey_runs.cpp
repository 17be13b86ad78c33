#include "app/monkey_runs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace app {
namespace {

// What a run's child process hands back.
struct RunReport {
    int code = HeadlessDriver::kClean;
    int actions = 0;
    bool gameEnded = false;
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
    bool sent = write(reportFd, &report, sizeof report) == ssize_t(sizeof report);
    close(reportFd);
    // exit, not _exit: the sanitizers' leak check runs at exit.
    std::exit(sent ? report.code : HeadlessDriver::kBadLine);
}

}  // namespace

int playMonkey(const Options& options, std::ostream& out, std::ostream& err,
               const std::function<int(HeadlessDriver&)>& firstRun) {
    int done = 0;
    int restarts = 0;
    for (int run = 0;; ++run) {
        int fds[2];
        if (pipe(fds) != 0) {
            err << "monkey: cannot make a pipe: " << std::strerror(errno) << '\n';
            return HeadlessDriver::kBadLine;
        }
        out.flush();
        err.flush();
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) {
            err << "monkey: cannot start a run: " << std::strerror(errno) << '\n';
            return HeadlessDriver::kBadLine;
        }
        if (pid == 0) {
            close(fds[0]);
            runChild(fds[1], options, options.monkey - done, seedOfRun(options.seed, run), run, out, err, firstRun);
        }
        close(fds[1]);
        RunReport report;
        bool reported = read(fds[0], &report, sizeof report) == ssize_t(sizeof report);
        close(fds[0]);
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status)) {
            err << "monkey: run " << run + 1 << " died of signal " << WTERMSIG(status) << " after " << done
                << " earlier actions\n";
            return 128 + WTERMSIG(status);
        }
        if (!reported || WEXITSTATUS(status) != report.code) {
            err << "monkey: run " << run + 1 << " ended with exit code " << WEXITSTATUS(status)
                << " without its report\n";
            return WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : HeadlessDriver::kBadLine;
        }
        if (report.code != HeadlessDriver::kClean) return report.code;
        done += report.actions;
        out << "monkey: run " << run + 1 << ": " << report.actions << " actions"
            << (report.gameEnded ? ", the game ended its run" : "") << ", peak memory " << usage.ru_maxrss
            << " kB" << std::endl;
        if (!report.gameEnded || done >= options.monkey) break;
        if (run > 0 && report.actions == 0) {
            err << "monkey: the game ends its run at start; cannot go on\n";
            return HeadlessDriver::kExpectationFailed;
        }
        ++restarts;
    }
    out << "monkey: " << done << " actions, seed " << options.seed << ", " << restarts << " restarts" << std::endl;
    return HeadlessDriver::kClean;
}

}  // namespace app

#include "app/monkey_runs.h"

#include <sys/resource.h>
#include <sys/socket.h>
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

[[noreturn]] void runChild(int socket, const Options& options, uint64_t seed, int run, std::ostream& out,
                           std::ostream& err, const std::function<int(HeadlessDriver&)>& firstRun) {
    RunReport report;
    bool told = false;
    {
        HeadlessDriver driver(out, err);
        // The art loads while the last run still plays; the data folder is opened once it has ended
        // and this run is told how many actions are left, or nothing when none is to come.
        driver.load(options);
        int actions = 0;
        told = recv(socket, &actions, sizeof actions, MSG_WAITALL) == ssize_t(sizeof actions);
        if (told) {
            driver.start(options);
            if (run == 0) report.code = firstRun(driver);
            if (report.code == HeadlessDriver::kClean) {
                HeadlessDriver::MonkeyRun done = driver.runMonkey(actions, seed);
                report.code = done.code;
                report.actions = done.actions;
                report.gameEnded = done.gameEnded;
            }
        }
    }
    out.flush();
    err.flush();
    if (!told) std::exit(HeadlessDriver::kClean);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    report.peakKb = usage.ru_maxrss;
    bool sent = send(socket, &report, sizeof report, MSG_NOSIGNAL) == ssize_t(sizeof report);
    close(socket);
    // exit, not _exit: the sanitizers' leak check runs at exit.
    std::exit(sent ? report.code : HeadlessDriver::kBadLine);
}

// A run's child process, from its start to its exit.
struct Run {
    pid_t pid;
    int socket;  // the parent's end: the actions to play go out, the report comes in
    int number;  // counted from 1
    int actionsBefore = 0;
    bool reported = false;
    RunReport report;
};

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// Waits for the run's process to end: clean when it ended as it reported.
int reap(const Run& run, std::ostream& err) {
    int status = waitFor(run.pid);
    if (WIFSIGNALED(status)) {
        err << "monkey: run " << run.number << " died of signal " << WTERMSIG(status) << " after " << run.actionsBefore
            << " earlier actions\n";
        return 128 + WTERMSIG(status);
    }
    if (!run.reported || WEXITSTATUS(status) != run.report.code) {
        err << "monkey: run " << run.number << " ended with exit code " << WEXITSTATUS(status)
            << " without its report\n";
        return WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : HeadlessDriver::kBadLine;
    }
    return HeadlessDriver::kClean;
}

// Starts run `run`'s process, which loads the art and waits to be told to play. The process does
// not keep `parentSocket`, the parent's end of the run before it.
std::optional<Run> launch(const Options& options, int run, int parentSocket, std::ostream& out, std::ostream& err,
                          const std::function<int(HeadlessDriver&)>& firstRun) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        err << "monkey: cannot make a socket pair: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    out.flush();
    err.flush();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        err << "monkey: cannot start a run: " << std::strerror(errno) << '\n';
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(ends[0]);
        if (parentSocket >= 0) close(parentSocket);
        runChild(ends[1], options, seedOfRun(options.seed, run), run, out, err, firstRun);
    }
    close(ends[1]);
    return Run{pid, ends[0], run + 1};
}

// A run not told to play ends without touching the data folder.
void dismiss(std::optional<Run>& run) {
    if (!run) return;
    close(run->socket);
    waitFor(run->pid);
    run.reset();
}

}  // namespace

int playMonkey(const Options& options, std::ostream& out, std::ostream& err,
               const std::function<int(HeadlessDriver&)>& firstRun) {
    int done = 0;
    int restarts = 0;
    // A run that has reported ends its process while the next run plays, and the run after it
    // loads its art meanwhile.
    std::optional<Run> exiting, next = launch(options, 0, -1, out, err, firstRun);
    auto reapExiting = [&] {
        int code = exiting ? reap(*exiting, err) : int(HeadlessDriver::kClean);
        exiting.reset();
        return code;
    };
    auto stop = [&](int code) {
        dismiss(next);
        reapExiting();
        return code;
    };
    for (int run = 0;; ++run) {
        if (!next) return stop(HeadlessDriver::kBadLine);
        Run current = *next;
        next.reset();
        current.actionsBefore = done;
        const int actions = options.monkey - done;
        const bool told = send(current.socket, &actions, sizeof actions, MSG_NOSIGNAL) == ssize_t(sizeof actions);
        next = launch(options, run + 1, current.socket, out, err, firstRun);
        if (int code = reapExiting(); code != HeadlessDriver::kClean) {
            kill(current.pid, SIGKILL);
            close(current.socket);
            waitFor(current.pid);
            return stop(code);
        }
        current.reported = told && recv(current.socket, &current.report, sizeof current.report, MSG_WAITALL) ==
                                       ssize_t(sizeof current.report);
        close(current.socket);
        const RunReport& report = current.report;
        if (!current.reported || report.code != HeadlessDriver::kClean) {
            int code = reap(current, err);
            return stop(code != HeadlessDriver::kClean ? code : report.code);
        }
        exiting = current;
        done += report.actions;
        out << "monkey: run " << run + 1 << ": " << report.actions << " actions"
            << (report.gameEnded ? ", the game ended its run" : "") << ", peak memory " << report.peakKb << " kB"
            << std::endl;
        if (!report.gameEnded || done >= options.monkey) break;
        if (run > 0 && report.actions == 0) {
            err << "monkey: the game ends its run at start; cannot go on\n";
            return stop(HeadlessDriver::kExpectationFailed);
        }
        ++restarts;
    }
    dismiss(next);
    if (int code = reapExiting(); code != HeadlessDriver::kClean) return code;
    out << "monkey: " << done << " actions, seed " << options.seed << ", " << restarts << " restarts" << std::endl;
    return HeadlessDriver::kClean;
}

}  // namespace app

/*
 * Starts real processes and checks how their ends are reported. spawn returns 0 or an errno value
 * and keeps the child under its label; reap waits up to a given time and hands label and wait
 * status of ended children to a callback, after which running() no longer lists them.
 */
#include "runtime/services/child_processes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <map>

namespace rt {
namespace {

TEST(ChildProcesses, EachEndedChildIsReportedOnceWithItsStatus) {
    ChildProcesses children;
    ASSERT_EQ(children.spawn({"sh", "-c", "exit 3"}, "exits"), 0);
    // The shell signals itself, so the status must show a signal and not an exit code.
    ASSERT_EQ(children.spawn({"sh", "-c", "kill -TERM $$"}, "killed"), 0);
    ASSERT_EQ(children.spawn({"sleep", "2"}, "sleeps"), 0);

    std::map<std::string, int> ended;
    auto record = [&](const std::string& label, int status) { ended.emplace(label, status); };
    // The quick two end well within the wait; the sleeper is still there after them.
    for (int i = 0; i < 100 && ended.size() < 2; ++i) children.reap(20, record);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_TRUE(WIFEXITED(ended.at("exits")) && WEXITSTATUS(ended.at("exits")) == 3);
    EXPECT_TRUE(WIFSIGNALED(ended.at("killed")) && WTERMSIG(ended.at("killed")) == SIGTERM);
    EXPECT_EQ(children.running(), std::vector<std::string>{"sleeps"});

    children.reap(5000, record);
    EXPECT_TRUE(children.running().empty());
    EXPECT_TRUE(WIFEXITED(ended.at("sleeps")) && WEXITSTATUS(ended.at("sleeps")) == 0);
    EXPECT_EQ(ended.size(), 3u);
}

TEST(ChildProcesses, WhatCannotStartGivesItsErrorAndIsNotKept) {
    ChildProcesses children;
    EXPECT_EQ(children.spawn({}, "nothing"), EINVAL);
    // The failed start comes back from spawn itself, not later as a child's exit status.
    EXPECT_EQ(children.spawn({"/nonexistent/program"}, "missing"), ENOENT);
    EXPECT_TRUE(children.running().empty());
}

}  // namespace
}  // namespace rt

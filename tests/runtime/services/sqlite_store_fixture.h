#pragma once
// What the SQLite store's tests share: a value of every kind, the run's log
// lines that matter, a forked child, and a fixture over a scratch data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"
#include "runtime/services/store.h"
#include "runtime/services/store_sqlite.h"

namespace rt::test {

inline Value::Map everyKind() {
    return {
        {"flag", false},
        {"level", 115},
        {"ratio", 2.5},
        {"name", "bride"},
        {"nothing", Value::null()},
        {"bmd1", Value::Bytes(5000, 0x5a)},
        {"pers1", Value::Map{{"hair", 3}, {"list", Value::List{1, "x", Value::Bytes{1}}}}},
    };
}

// The log's first line, to show beside a failed expectation.
inline std::string firstLine(const LogCapture& log) { return log.lines().empty() ? "" : log.lines()[0]; }

// How many times the run said that its saves are not kept.
inline long notKeptLines(const LogCapture& log) {
    return std::ranges::count_if(log.lines(), [](const std::string& l) {
        return l.starts_with("stores: ERROR: saves are not kept this run: ");
    });
}

// Runs `body` in a forked child and returns its exit status.
inline int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

class SqliteStore : public ::testing::Test {
protected:
    ScratchDir dir;
    std::filesystem::path db() const { return dir.path() / storeDatabaseFileName; }
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }
    Value::Map reopen(const std::string& name) {
        StoreRegistry stores(std::make_shared<SqliteStoreBackend>(dir.path()));
        return stores.open(name)->data();
    }
    // A run that saves `key` of store "lirabelle" and is killed before it
    // closes anything, leaving the save in the log; true when it saved.
    bool killedAfterSaving(const std::string& key, const Value& value) {
        return inChild([&] {
                   setLogSink(nullptr);
                   auto* backend = new SqliteStoreBackend(dir.path());  // never closed
                   StoreRegistry stores{std::shared_ptr<SqliteStoreBackend>(backend, [](auto*) {})};
                   stores.open("lirabelle")->set(key, value);
                   return stores.open("lirabelle")->flush() == FlushStatus::Flushed ? 0 : 1;
               }) == 0;
    }
};

}  // namespace rt::test

#pragma once
// A window run's log. Every trace line goes to a file of its own run in a log
// folder, which keeps the last few runs; the terminal gets only warnings and
// errors, or every line when verbose. Without a usable folder, the terminal
// gets every line, as headless runs do.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

#include "runtime/core/log.h"

namespace app {

class RunLog {
public:
    static constexpr int kKeptRuns = 5;

    RunLog(const std::filesystem::path& folder, bool verbose, std::ostream& terminal);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // The file this run writes; empty when the folder could not serve.
    const std::filesystem::path& file() const { return file_; }

    // Lines that name an error or a warning, in any case.
    static bool isWarningOrError(std::string_view line);
    // "lirabelle.log" for the newest run, then "lirabelle.1.log" and on.
    static std::filesystem::path runFile(const std::filesystem::path& folder, int age);

private:
    std::filesystem::path file_;
    std::ofstream out_;
    rt::LogSink previous_;
};

}  // namespace app

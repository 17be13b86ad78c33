/*
 * Gives each run its own log file and routes the program's trace lines through it. The constructor
 * ages the older files and swaps its own sink in; from then on the lambda decides per line where
 * it goes, until the destructor puts the earlier sink back.
 */
#include "app/run_log.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace app {
namespace {

// Folds only the line to lower case, so the word must come in lower case. It also matches inside
// longer words, as "error" in "Errors".
bool containsWord(std::string_view line, std::string_view lowerWord) {
    auto it = std::search(line.begin(), line.end(), lowerWord.begin(), lowerWord.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != line.end();
}

// Moves every kept run one age up, the oldest out.
void rotate(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove(RunLog::runFile(folder, RunLog::kKeptRuns - 1), ec);
    // Oldest first, so that each target name is already vacant: with 5 runs kept, 3 becomes 4
    // before 2 becomes 3. Errors are ignored, as early runs have gaps.
    for (int age = RunLog::kKeptRuns - 2; age >= 0; --age)
        std::filesystem::rename(RunLog::runFile(folder, age), RunLog::runFile(folder, age + 1), ec);
}

}  // namespace

bool RunLog::isWarningOrError(std::string_view line) {
    return containsWord(line, "error") || containsWord(line, "warning");
}

std::filesystem::path RunLog::runFile(const std::filesystem::path& folder, int age) {
    return folder / (age == 0 ? std::string("lirabelle.log") : "lirabelle." + std::to_string(age) + ".log");
}

RunLog::RunLog(const std::filesystem::path& folder, bool verbose, std::ostream& terminal) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) {
        rotate(folder);
        out_.open(runFile(folder, 0), std::ios::trunc);
    }
    if (out_) file_ = runFile(folder, 0);
    else terminal << "lirabelle: WARNING: cannot write a log in " << folder.string() << "; logging here\n";
    const bool toFile = !file_.empty();
    // The sink refers to this object and to the terminal, so both must live as long as it is
    // installed.
    previous_ = rt::setLogSink([this, toFile, verbose, &terminal](std::string_view line) {
        if (toFile) out_ << line << '\n' << std::flush;  // whole lines, even if the run dies next
        if (!toFile || verbose || isWarningOrError(line)) terminal << line << '\n' << std::flush;
    });
}

RunLog::~RunLog() { rt::setLogSink(std::move(previous_)); }

}  // namespace app

#pragma once
// A first-in, first-out queue of calls that run strictly one after another:
// the next starts only when the one in progress says it has ended.
#include <any>
#include <deque>
#include <functional>
#include <vector>

namespace dorv::wit {

class Stacker {
public:
    using Function = std::function<void(const std::vector<std::any>&)>;

    // Starts it at once when nothing is in progress (true); otherwise it waits (false).
    bool stackFunction(Function function, std::vector<std::any> arguments = {});
    void fireStack();
    bool checkProgress() const { return inProgress; }
    void startProgress() { inProgress = true; }
    // Clears the flag and starts the next waiting call, if any.
    void endProgress();

    std::deque<Function> stack;
    std::deque<std::vector<std::any>> next_fun_paramenters;
    bool inProgress = false;
};

}  // namespace dorv::wit

/*
 * Keeps calls and their arguments in two parallel queues, pushed and popped together. Each started
 * call must lead to endProgress, or those behind it keep waiting.
 */
#include "dorv/wit/Stacker.h"

namespace dorv::wit {

bool Stacker::stackFunction(Function function, std::vector<std::any> arguments) {
    stack.push_back(std::move(function));
    next_fun_paramenters.push_back(std::move(arguments));
    if (inProgress) return false;
    fireStack();
    return true;
}

void Stacker::fireStack() {
    if (inProgress || stack.empty()) return;
    inProgress = true;
    Function function = std::move(stack.front());
    std::vector<std::any> arguments = std::move(next_fun_paramenters.front());
    // Popped before the call, because the function may itself stack more calls or end its progress
    // at once.
    stack.pop_front();
    next_fun_paramenters.pop_front();
    if (function) function(arguments);
}

void Stacker::endProgress() {
    inProgress = false;
    fireStack();
}

}  // namespace dorv::wit

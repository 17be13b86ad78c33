#pragma once
// Numbered voice lines of one prefix: each use plays prefix + counter once
// and moves the counter on; past the last number the art has it wraps to 1.
#include <string>

namespace com::sounds {

class VoiceLines {
public:
    explicit VoiceLines(std::string prefix) : prefix_(std::move(prefix)) {}

    enum class Played { Next, Wrapped, None };
    // Plays the next line on the effects player: that number, or line 1 when the
    // art has no such number (Wrapped), or nothing when it lacks line 1 too (logged).
    Played playNext();
    int counter() const { return counter_; }

private:
    std::string prefix_;
    int counter_ = 1;
};

}  // namespace com::sounds

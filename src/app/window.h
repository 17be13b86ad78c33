#pragma once
// The desktop window: the device screen scaled to fit the desktop, frames on
// the real clock at the art's rate, the mouse as a finger.
#include <cstdint>

#include "app/command_line.h"

namespace app {

// Runs until the window closes or the game exits; returns the exit code.
// `monkeyActions` random actions are sent one every few frames (0: none).
int runWindow(const Options& options);

}  // namespace app

#pragma once
// The game's global state (the hub, the root's services and fields, the
// screens' class-wide fields) back as a new run finds it, for a run that
// follows another in the same process: the tests', and the application's end.
void resetGameState();

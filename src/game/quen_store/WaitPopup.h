#pragma once
// The roulette's info box showing the daily-reward countdown. It is sized
// once for three lines, so the changing time never refits it.
#include <string>

#include "quen_store/InfoPopup.h"

class WaitPopup : public quen_store::InfoPopup {
public:
    using InfoPopup::InfoPopup;
    std::string className() const override { return "WaitPopup"; }

    void changeTime(const std::string& time, const std::string& leading = "Daily Reward\nWait:");
};

#pragma once
// The game's side of the daily-reward roulette: chooses a wardrobe category
// that still has a next item, sets the roulette up with nine boxes that all
// hold that item, opens it, and awards the item when a box has been picked.
// The scan, the choice and the award serve the mini-game's prize too.
#include <optional>
#include <string>

#include "runtime/core/display_object.h"
#include "runtime/core/event.h"

class dailyPrize {
public:
    static constexpr const char* ROULETTE_STATE = "rouletteScreen";
    static constexpr double PRIZE_PICTURE_SIDE = 160;

    dailyPrize() = default;
    ~dailyPrize();
    dailyPrize(const dailyPrize&) = delete;
    dailyPrize& operator=(const dailyPrize&) = delete;

    // How many categories have a next item in the library.
    static int checkUnloackedAll();
    // The next item of a category (its symbol name followed by level + 1), when the library has it.
    static std::optional<std::string> nextItem(const std::string& category);
    // Draws categories uniformly until one has a next item and publishes the
    // choice in the state hub; false (logged) when none has one.
    static bool chooseElement();
    // The chosen category one level up and the total one up, both written at
    // once; the new total, or nothing when the category's level cannot be read.
    static std::optional<int> awardChosenElement();
    // The picture scaled so that its longer side is `side`, proportions kept.
    static void fitLongerSide(rt::DisplayObject& picture, double side);

    // Chooses the prize and opens the roulette.
    void detetectElements();
    void setupRoulette(const std::string& symbolName);
    void prizePicked(rt::Event& event);
    void onClose(rt::Event& event);

    std::optional<std::string> myElement;
    uint32_t myNumber = 0;
    std::optional<std::string> symbolName;
};

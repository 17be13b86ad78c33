#pragma once
// The title screen: Play, the sound toggle and the more-games button over the
// title art, the title music, and once per run the first-run outfits of the
// brides who were never saved.
#include <array>
#include <functional>
#include <string>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::screens {

class introScreen : public rt::MovieClip {
public:
    using Callback = std::function<void()>;

    // A category of the first-run outfit and the item each bride wears (brides 1, 2, 3).
    struct OutfitRow {
        const char* category;
        bool ownCategory;  // the bride's own: her letter A, B or C follows the name
        std::array<int, 3> items;
    };
    // Only the rows with an item; every other category starts at 0.
    static const std::array<OutfitRow, 11> FIRST_RUN_OUTFIT;

    introScreen(Callback _addNextScreen, Callback _destroyParent);
    std::string className() const override { return "introScreen"; }

    // Applies bride `option`'s row (1, 2 or 3) to her record; any other value does nothing.
    void setupDefault(unsigned option);

private:
    void onAddedToStage(rt::Event& event);
    void onTap(rt::MouseEvent& event);
    void onCurtainClosed(rt::Event& event);
    void giveFirstRunOutfits();
    void toggleSound();
    void showSoundState();

    Callback addNextScreen;
    Callback destroyParent;
};

}  // namespace com::screens

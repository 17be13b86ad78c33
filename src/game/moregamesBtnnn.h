#pragma once
// The more-games button: a press button pinned to the real screen edge whose
// tap opens the cross-promotion panel on the stage once it is ready, and the
// store's search for the publisher's games before. Its plain twin, a clip
// with neither press scaling nor pinning, taps the same but leaves the banner alone.
#include "com/utils/BasicButon.h"

namespace rt::art {
class ArtLibrary;
}

class moregamesBtnnn : public com::utils::BasicButon {
public:
    static constexpr const char* SYMBOL = "moregamesBtnnn";
    static constexpr const char* OPEN_STATE = "moreGamesClicked";

    moregamesBtnnn();
    std::string className() const override { return "moregamesBtnnn"; }

    // The button on its symbol, the plain twin on the mini-game panels' button.
    static void bindTo(rt::art::ArtLibrary& library);

    // The store's search for the publisher's games, the name URL-encoded.
    static void openPublisherSearch();

    // The first frame's script: the tap action, and the state of the screen
    // showing the button as the one that the panel's close restores.
    static void armMoreGames(rt::MovieClip& button, bool hidesBanner);

private:
    static void openMoreGames(rt::DisplayObject& button, bool hidesBanner);
};

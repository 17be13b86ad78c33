/*
 * Gives two kinds of button the same tap action through armMoreGames, differing only in whether
 * the ad banner is hidden. The first frame's script attaches the click handler and saves the
 * current game state. A tap then shows the panel if it can, falls back to the store search if it
 * cannot, and does nothing while offline.
 */
#include "moregamesBtnnn.h"

#include "BuildSettings.h"
#include "DocumentClass.h"
#include "com/data/Repository.h"
#include "runtime/art/art_library.h"
#include "runtime/services/services.h"
#include "runtime/services/url_opener.h"

using com::data::Repository;

namespace {
constexpr const char* PLAIN_TWIN_SYMBOL = "miniMoreGamesButton";

class PlainTwin : public rt::MovieClip {
public:
    PlainTwin() { moregamesBtnnn::armMoreGames(*this, false); }
    std::string className() const override { return "moregamesBtnnnPlain"; }
};
}  // namespace

moregamesBtnnn::moregamesBtnnn() { armMoreGames(*this, true); }

void moregamesBtnnn::bindTo(rt::art::ArtLibrary& library) {
    library.registerClass<moregamesBtnnn>(SYMBOL);
    library.registerClass<PlainTwin>(PLAIN_TWIN_SYMBOL);
}

void moregamesBtnnn::armMoreGames(rt::MovieClip& button, bool hidesBanner) {
    // The closures capture the button by reference; they are stored in that same button.
    button.addFrameScript(1, [&button, hidesBanner] {
        button.addEventListener(rt::MouseEvent::CLICK,
                                [&button, hidesBanner](rt::Event&) { openMoreGames(button, hidesBanner); });
        // Saved before any tap, because openMoreGames overwrites GAME_STATE.
        Repository::GAME_STATE_TEMP = Repository::GAME_STATE;
    });
}

void moregamesBtnnn::openMoreGames(rt::DisplayObject& button, bool hidesBanner) {
    if (!DocumentClass::networkAvailable()) return;
    const auto& facade = DocumentClass::myQuen;
    rt::Stage* stage = button.stage();
    // The facade is tested before it is dereferenced; a button that is off the stage also takes
    // the fallback, as the panel needs a stage to appear on.
    if (!facade || !facade->moreGames->isReady() || !stage) {
        openPublisherSearch();
        return;
    }
    Repository::GAME_STATE = OPEN_STATE;
    Repository::quenMoregamesScreen = OPEN_STATE;
    facade->showMoreGames(*stage);
    if (hidesBanner) DocumentClass::myAds.hideBanner();
}

void moregamesBtnnn::openPublisherSearch() {
    const auto& settings = rt::services().settings;
    std::string publisher = settings ? settings->text(BuildSettings::PUBLISHER_NAME) : std::string();
    // Encoding keeps spaces and ampersands in the name from breaking the query.
    if (const auto& links = rt::services().links) links->open("market://search?q=pub:" + rt::percentEncoded(publisher));
}

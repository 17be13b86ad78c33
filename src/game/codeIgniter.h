#pragma once
// The screen controller: holds the one activity screen, creates each screen
// with the callbacks that add the next one and remove it, sends the screen
// views, answers "enter_intro", handles the back key by one table on the game
// state, opens the quit dialogs and mutes the game while it is in the background.
#include <memory>
#include <string>

#include "com/utils/MyBitmapCookie.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::screens {
class cleanupScreen;
class dressupScreen;
class gameScreen;
class introScreen;
class photoScreen;
class playerSelectScreen;
class spaScreen;
class villageScreen;
}  // namespace com::screens
namespace com::utils {
class TrackManager;
}

class codeIgniter : public rt::MovieClip {
public:
    static inline std::shared_ptr<com::utils::TrackManager> myTrackManager;
    static com::utils::MyBitmapCookie bitmapCookie;
    static inline bool fromIntro = true;

    static constexpr const char* ENTER_INTRO = "enter_intro";
    static constexpr const char* QUIT_DIALOG = "confirmQuitScreenGame";

    codeIgniter();
    ~codeIgniter() override;
    std::string className() const override { return "codeIgniter"; }

    void addIntroScreen();
    void addPlayerSelect();
    void addVillage();
    void addDressupScreen();
    void addPhotoScreen();
    void addGameScreen();
    void addCleanupScreen();
    void addSpaScreen();

    void destroyIntro();
    void destroyIntroPlayerSelectScreen();
    void destroyVillage();
    void destroyDressupScreen();
    void destroyPhotoScreen();
    void destroyGameScreen();
    void destroyCleanupScreen();
    void destroySpaScreen();

    void handleKeysMenu(rt::KeyboardEvent& event);

    // The screen shown (the top one while two are swapped), or null.
    rt::DisplayObjectPtr currentScreen() const;
    const std::shared_ptr<rt::MovieClip>& quitDialog() const { return quitDialog_; }
    bool soundWasOn() const { return soundWasOn_; }

private:
    enum class QuitDialogOver { Title, Village };

    void onAddedToStage(rt::Event& event);
    void onEnterIntro(rt::Event& event);
    void onDeactivate(rt::Event& event);
    void onActivate(rt::Event& event);
    void restoreSavedBrides();
    void sendScreenView(const std::string& path);
    // Adds the screen on top; plays its curtain's "open" and listens for "enter_intro" when asked.
    void show(const std::shared_ptr<rt::MovieClip>& screen, bool openCurtain, bool listensEnterIntro);
    void remove(const std::shared_ptr<rt::MovieClip>& screen, bool listensEnterIntro);
    template <class Screen>
    void removeAndClear(std::shared_ptr<Screen>& screen, bool listensEnterIntro) {
        remove(screen, listensEnterIntro);
        screen.reset();
    }

    void backOnTitleScreen();
    void openQuitDialog(QuitDialogOver over);
    void closeQuitDialog();
    void onQuitTap(rt::MouseEvent& event);
    void onQuitYes();
    void onQuitNo();

    std::shared_ptr<com::screens::introScreen> introScreen_;
    std::shared_ptr<com::screens::playerSelectScreen> playerSelectScreen_;
    std::shared_ptr<com::screens::villageScreen> villageScreen_;
    std::shared_ptr<com::screens::dressupScreen> dressupScreen_;
    std::shared_ptr<com::screens::photoScreen> photoScreen_;
    std::shared_ptr<com::screens::gameScreen> gameScreen_;
    std::shared_ptr<com::screens::cleanupScreen> cleanupScreen_;
    std::shared_ptr<com::screens::spaScreen> spaScreen_;
    bool soundWasOn_ = true;
    std::shared_ptr<rt::MovieClip> quitDialog_;
    QuitDialogOver quitOver_ = QuitDialogOver::Title;
};

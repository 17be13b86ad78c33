#pragma once
// The flower catcher's screen: the play field (backdrop, basket, flower
// layer, score strip, prize layer) and a small switch of sub-states (intro,
// play, pause, resume, restart, end) in which one panel at a time is the
// current one. A paused game asks before quitting; leaving closes the curtain
// and returns to the village.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/sprite.h"

namespace com::game {
class Background;
class Basket;
class EndOfGamePrize;
class GameDoneScreen;
class InGameScreen;
class IntroScreen;
class Panel;
class PauseScreen;
class ScorePanel;
}  // namespace com::game

namespace com::screens {

class gameScreen : public rt::MovieClip {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SYMBOL = "gameScreen";
    static constexpr const char* CURTAIN = "tranzition_mc";
    static constexpr const char* QUIT_PANEL = "confirmQuitScreenGame";
    static constexpr const char* GAME_OVER_SOUND = "GameOverMp3";

    // Signalled by the clock and the score panel.
    static constexpr const char* INCREASE_SPEED = "increaseSpeed";
    static constexpr const char* INCREASE_SPAWN_TIME = "increaseSpawnTime";
    static constexpr const char* GAME_END = "gameEnd";
    static constexpr const char* GAME_PAUSED = "gamePaused";

    // Sub-states of switchState.
    static constexpr const char* SUB_INTRO = "INTRO";
    static constexpr const char* SUB_IN_GAME = "IN_GAME";
    static constexpr const char* SUB_GAME_PAUSED = "GAME_PAUSED";
    static constexpr const char* SUB_GAME_RESUMED = "GAME_RESUMED";
    static constexpr const char* SUB_GAME_RESTARTED = "GAME_RESTARTED";
    static constexpr const char* SUB_GAME_END = "GAME_END";

    // The GAME_STATE values the screen leaves.
    static constexpr const char* STATE = "gameScreen";
    static constexpr const char* IN_GAME_STATE = "gameScreen_IN_GAME";
    static constexpr const char* PAUSED_STATE = "gameScreen_GAME_PAUSED";
    static constexpr const char* QUIT_STATE = "quitScreen";

    // Class-wide: the score of the current game, and the panel that is
    // current and the one current before the last switch.
    static inline double SCORE_POINTS = 0;
    static inline std::weak_ptr<game::Panel> currentScreen;
    static inline std::weak_ptr<game::Panel> previousScreen;

    // `addVillage` adds the village, `destroyParent` removes this screen.
    gameScreen(Callback addVillage, Callback destroyParent);
    ~gameScreen() override;
    std::string className() const override { return "gameScreen"; }

    static std::shared_ptr<gameScreen> create(Callback addVillage, Callback destroyParent);

    void switchState(std::string_view subState);
    // Adds the value to the score and shows the total.
    void SCORE(double value);
    double SCORE() const { return SCORE_POINTS; }
    void TIME(const std::string& text);

    // Pauses only a game being played.
    void showPauseScreen();
    void confirmQuitScreen();
    // Leaves to the village through the curtain, once.
    void backClicked();
    // The alternative end-panel maker: a score of at least the prize's
    // minimum, while some wardrobe category still has a next item, takes the
    // daily prize path; any other game ends on the plain end panel with its
    // sound. The game itself always ends on the plain panel: nothing in it
    // calls this or turns it on with useEndOfGamePrize.
    void endOfGame();
    // Makes the end of every later game go through endOfGame.
    void useEndOfGamePrize() { endsOnPrizePath_ = true; }
    // The end of a game without a prize: the plain end panel, with or without
    // its sound. The end-of-game prize path falls back on this.
    void showGameDone(bool withEndSound);

    const std::shared_ptr<game::Basket>& basket() const { return basket_; }
    const std::shared_ptr<game::ScorePanel>& scorePanel() const { return scorePanel_; }
    const std::shared_ptr<rt::Sprite>& flowerContainer() const { return flowerContainer_; }
    const std::shared_ptr<rt::Sprite>& congratsContainer() const { return congratsContainer_; }
    const std::shared_ptr<game::InGameScreen>& inGameScreen() const { return inGame_; }
    const std::shared_ptr<game::IntroScreen>& introPanel() const { return intro_; }
    const std::shared_ptr<game::PauseScreen>& pausePanel() const { return pause_; }
    const std::shared_ptr<game::GameDoneScreen>& endPanel() const { return end_; }
    const std::shared_ptr<rt::MovieClip>& quitPanel() const { return quit_; }
    bool leaving() const { return leaving_; }
    game::EndOfGamePrize* prize() const { return prize_.get(); }

private:
    void onAddedToStage(rt::Event& event);
    void buildPlayField();
    void onGamePaused(rt::Event& event);
    template <class P>
    std::shared_ptr<P> makePanel(const char* symbol);
    void destroyPrevious();
    void closeQuitPanel();
    void onQuitTap(rt::MouseEvent& event);
    void onCurtainClosed(rt::Event& event);
    void teardown();

    Callback addVillage_, destroyParent_;
    std::shared_ptr<rt::MovieClip> curtain_;
    std::shared_ptr<game::Background> background_;
    std::shared_ptr<game::Basket> basket_;
    std::shared_ptr<rt::Sprite> flowerContainer_;
    std::shared_ptr<game::ScorePanel> scorePanel_;
    std::shared_ptr<rt::Sprite> congratsContainer_;
    std::shared_ptr<game::IntroScreen> intro_;
    std::shared_ptr<game::InGameScreen> inGame_;
    std::shared_ptr<game::PauseScreen> pause_;
    std::shared_ptr<game::GameDoneScreen> end_;
    std::shared_ptr<rt::MovieClip> quit_;
    std::unique_ptr<game::EndOfGamePrize> prize_;
    bool endsOnPrizePath_ = false;
    bool leaving_ = false;
};

}  // namespace com::screens

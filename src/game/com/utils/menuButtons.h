#pragma once
// The fold-out menu bar: a toggle fans out rate, sound, save, home and back;
// while open a dimmer covers the screen and a tap on it folds the bar. Rate,
// sound, picture save and home are handled here; each screen wires Back itself
// by listening on `backBtn`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/utils/PictureNotices.h"
#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"

namespace com::utils {

class menuButtons : public rt::MovieClip {
public:
    static constexpr const char* SAVE_SOUND = "saveSound";
    static constexpr const char* NOTICE_SYMBOL = "pictureSavedScreen";
    // Shown instead when the gallery did not take the picture.
    static constexpr const char* NOT_SAVED_NOTICE_SYMBOL = "pictureNotSavedScreen";
    static constexpr const char* RATE_URL_PREFIX = "market://details?id=";
    static constexpr double kFoldSeconds = 0.5;
    static constexpr double kDimmerAlpha = 0.8;

    bool menuOpened = false;

    menuButtons();
    ~menuButtons() override;
    std::string className() const override { return "menuButtons"; }

    // Folds the bar; given the tap that asked for it, the dimmer fades out too.
    void closeMenu(rt::MouseEvent* tap = nullptr);

    // Notices shown and not yet faded out (waiting or fading).
    size_t noticeCount() const { return notices_.count(); }
    // The notice of the latest picture save while it shows, else null.
    std::shared_ptr<rt::MovieClip> savingScreen() const;

private:
    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);
    void onToggle(rt::MouseEvent& event);
    void onDimmerTapped(rt::MouseEvent& event);
    void onRate(rt::MouseEvent& event);
    void onSound(rt::MouseEvent& event);
    void onSave(rt::MouseEvent& event);
    void onHome(rt::MouseEvent& event);
    void onSavePressed(rt::MouseEvent& event);
    void onSaveReleasedOff(rt::MouseEvent& event);

    void openMenu();
    void showSoundState();
    // Hides the bar and the state's controls, captures the screen, shows a notice, restores.
    void capture(rt::DisplayObjectContainer& screen);
    std::vector<rt::DisplayObjectPtr> fanButtons() const;

    rt::DisplayObjectPtr menuBtn, rateBtn, saveBtn, homeBtn, backBtn, blackScreen;
    std::shared_ptr<rt::MovieClip> soundBtn;
    PictureNotices notices_;
};

}  // namespace com::utils

#pragma once
// The roulette package's dark message box: a rounded, see-through black box
// whose height follows its text, scaled to the screen, with an optional close
// mark in the screen's top-right corner. It has no button: a finger on the
// dim area around it cancels it.
#include <memory>
#include <string>

#include "dorv/wit/MessagePopup.h"

namespace quen_store {

class InfoPopup : public dorv::wit::MessagePopup {
public:
    InfoPopup(dorv::wit::BaseScreenManager& screenManager, bool withOverlay = true);
    std::string className() const override { return "InfoPopup"; }

    void generateBackground() override;
    void setTitleTextFormat() override;
    void setFont() override;
    void generateContent() override;
    void resizeBackground() override;
    // Puts the close mark on top of the popup.
    void createX();

    rt::DisplayObjectPtr x_mark;
};

}  // namespace quen_store

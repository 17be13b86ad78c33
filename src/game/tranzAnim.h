#pragma once
// The curtain placed on every activity screen as `tranzition_mc`. Its close
// part covers the screen and sends "closed"; its open part uncovers a new
// screen and sends "opened". While either part runs the screen under it takes
// no input and the back key is off.
#include "runtime/core/movie_clip.h"

class tranzAnim : public rt::MovieClip {
public:
    static constexpr const char* CLOSED = "closed";
    static constexpr const char* OPENED = "opened";
    static constexpr const char* CLOSE_LABEL = "close";
    static constexpr const char* OPEN_LABEL = "open";
    static constexpr int IDLE_FRAME = 1;
    static constexpr int CLOSE_FRAME = 2;
    static constexpr int COVERED_FRAME = 34;
    static constexpr int OPEN_FRAME = 35;
    static constexpr int UNCOVERED_FRAME = 67;

    tranzAnim();
    std::string className() const override { return "tranzAnim"; }

    // The states whose screens take input again as soon as the curtain has opened.
    static bool opensInputIn(const std::string& gameState);

private:
    void startPart();
    void covered();
    void uncovered();
    void setParentInput(bool on);
};

/*
 * Joins the leading words and the time into one text for the box.
 */
#include "quen_store/WaitPopup.h"

void WaitPopup::changeTime(const std::string& time, const std::string& leading) { changeText(leading + time, ""); }

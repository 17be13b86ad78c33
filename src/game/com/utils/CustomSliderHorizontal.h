#pragma once
// Base of the art's horizontal button strips (the dress-up screen's category
// bars, the photo booth's sticker bar). It slides in from the left two seconds
// after its screen is shown and rests between rightLimit and leftLimit.
#include "com/utils/DragStrip.h"

namespace com::utils {

class CustomSliderHorizontal : public DragStrip {
public:
    static constexpr double kPhotoBoothLeftLimit = 168;
    static constexpr double kHiddenX = -1500;
    static constexpr double kArrivalDelay = 2;  // seconds
    static constexpr double kArrivalTime = 2;   // seconds

    double leftLimit = 0;          // the largest x at rest
    double rightLimit = 0;         // the smallest x at rest
    double centralDifference = 0;  // added to rightLimit

    CustomSliderHorizontal();
    std::string className() const override { return "CustomSliderHorizontal"; }

protected:
    void arrive(const rt::Stage& stage) override;
    void recomputeLimit(const rt::Stage& stage) override;
    void checkLimits() override;
    void logRelease() const override;
};

}  // namespace com::utils

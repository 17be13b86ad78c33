#pragma once
// Base of the dress-up screen's item list: it rises from botLimit to topLimit
// when shown, and rests between them. The limits are class-wide; the screen
// reads topLimit to bring a rebuilt list back to its start.
#include "com/utils/DragStrip.h"

namespace com::utils {

class CustomSliderVertical : public DragStrip {
public:
    static constexpr double kArrivalTime = 1;  // seconds

    static inline double botLimit = 0;           // the smallest y at rest
    static inline double topLimit = 344;         // the largest y at rest
    static inline double centralDifference = 0;  // added to botLimit

    CustomSliderVertical();
    std::string className() const override { return "CustomSliderVertical"; }

protected:
    void arrive(const rt::Stage& stage) override;
    void recomputeLimit(const rt::Stage& stage) override;
    void checkLimits() override;
    void logGrab() const override;
    void logRelease() const override;
};

}  // namespace com::utils

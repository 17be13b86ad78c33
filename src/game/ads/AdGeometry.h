#pragma once
// The device screen against the stage, as the ad layer places its ads.
namespace ads {

struct AdGeometry {
    double fullWidth = 0, fullHeight = 0;    // the device screen, pixels
    double stageWidth = 0, stageHeight = 0;  // the stage, stage units
    double ratio = 1;                        // device pixels per stage unit
    double wr = 0, hr = 0;                   // the device screen in stage units
    bool arrangedByWidth = false;            // side margins in the visible area

    static AdGeometry of(double fullWidth, double fullHeight, double stageWidth, double stageHeight) {
        AdGeometry g{fullWidth, fullHeight, stageWidth, stageHeight};
        double byWidth = fullWidth / stageWidth, byHeight = fullHeight / stageHeight;
        g.ratio = byWidth < byHeight ? byWidth : byHeight;
        g.wr = fullWidth / g.ratio;
        g.hr = fullHeight / g.ratio;
        g.arrangedByWidth = byWidth > byHeight;
        return g;
    }
    double sideMargin() const { return (wr > stageWidth ? wr - stageWidth : stageWidth - wr) / 2; }
    double topMargin() const { return (hr > stageHeight ? hr - stageHeight : stageHeight - hr) / 2; }
};

}  // namespace ads

/*
 * Builds a glow from a copy of a bitmap's alpha and composes it with the pixels in place.
 * applyGlow fills a float plane, blur smooths it along rows and then columns, and a last loop
 * mixes glow and source pixel by pixel. The pixels are not written before that loop, so it still
 * reads the untouched source.
 */
#include "runtime/render/glow_filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

// One box-blur pass over `count` values spaced `step` apart, window of 2 * radius + 1, zero outside.
void boxBlurLine(float* values, int count, int step, int radius, std::vector<float>& scratch) {
    scratch.resize(size_t(count));
    // The running sum needs old values after their places have been overwritten, hence the copy.
    for (int i = 0; i < count; ++i) scratch[size_t(i)] = values[size_t(i) * size_t(step)];
    double sum = 0;
    for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += scratch[size_t(i)];
    // The divisor stays the full window at the ends, so 3, 3, 3 with radius 1 becomes 2, 3, 2.
    const double window = 2.0 * radius + 1;
    for (int i = 0; i < count; ++i) {
        values[size_t(i) * size_t(step)] = float(sum / window);
        int enter = i + radius + 1, leave = i - radius;
        if (enter < count) sum += scratch[size_t(enter)];
        if (leave >= 0) sum -= scratch[size_t(leave)];
    }
}

void blur(std::vector<float>& alpha, int w, int h, int radiusX, int radiusY, int passes) {
    std::vector<float> scratch;
    for (int p = 0; p < passes; ++p) {
        if (radiusX > 0)
            for (int y = 0; y < h; ++y) boxBlurLine(alpha.data() + size_t(y) * size_t(w), w, 1, radiusX, scratch);
        if (radiusY > 0)
            for (int x = 0; x < w; ++x) boxBlurLine(alpha.data() + x, h, w, radiusY, scratch);
    }
}

}  // namespace

void applyGlow(BitmapData& bitmap, const GlowFilter& f) {
    const int w = bitmap.width(), h = bitmap.height();
    if (w == 0 || h == 0 || f.quality <= 0) return;
    uint32_t* px = bitmap.premultipliedData();
    const size_t n = size_t(w) * size_t(h);
    std::vector<float> alpha(n);
    for (size_t i = 0; i < n; ++i) {
        float a = float(px[i] >> 24) / 255.f;
        // An inner glow blurs the empty space instead, which then spreads into the shape.
        alpha[i] = f.inner ? 1.f - a : a;
    }
    // A blur of 6 gives radius 3 and a window of 7; below 2 the radius is 0 and that axis is left
    // alone.
    blur(alpha, w, h, int(f.blurX / 2), int(f.blurY / 2), std::min(f.quality, 15));

    const double cr = ((f.color >> 16) & 255) / 255.0, cg = ((f.color >> 8) & 255) / 255.0,
                 cb = (f.color & 255) / 255.0;
    for (size_t i = 0; i < n; ++i) {
        // Strength applies before the clamp: 0.4 at strength 2 gives 0.8, while 0.6 stops at 1.
        double glow = std::clamp(double(alpha[i]) * f.strength, 0.0, 1.0) * std::clamp(f.alpha, 0.0, 1.0);
        uint32_t s = px[i];
        double sa = (s >> 24) / 255.0, sr = ((s >> 16) & 255) / 255.0, sg = ((s >> 8) & 255) / 255.0,
               sb = (s & 255) / 255.0;
        double ga = glow, gr = cr * glow, gg = cg * glow, gb = cb * glow;  // premultiplied glow
        double oa, orr, og, ob;
        if (f.inner) {
            // Inner glow lies on the shape, inside its edges: glow atop source.
            oa = f.knockout ? ga * sa : sa;
            orr = gr * sa + (f.knockout ? 0 : sr * (1 - ga));
            og = gg * sa + (f.knockout ? 0 : sg * (1 - ga));
            ob = gb * sa + (f.knockout ? 0 : sb * (1 - ga));
        } else if (f.knockout) {
            // Only the glow outside the shape remains.
            oa = ga * (1 - sa);
            orr = gr * (1 - sa);
            og = gg * (1 - sa);
            ob = gb * (1 - sa);
        } else {
            // Source over glow.
            oa = sa + ga * (1 - sa);
            orr = sr + gr * (1 - sa);
            og = sg + gg * (1 - sa);
            ob = sb + gb * (1 - sa);
        }
        auto to8 = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        uint32_t a8 = to8(oa);
        if (!bitmap.transparent()) a8 = 255;
        // Premultiplied colour must not exceed its alpha, so each channel is capped after
        // rounding.
        px[i] = (a8 << 24) | (std::min(to8(orr), a8) << 16) | (std::min(to8(og), a8) << 8) | std::min(to8(ob), a8);
    }
    bitmap.touch();
}

}  // namespace rt

// The shipped sounds, as the game reads them: every one decodes, is more than a
// single tone, sits at the shared loudness with its peaks under -1 dBFS, and the
// title music is a loop of at least 30 s whose end runs into its start unbroken.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <optional>
#include <random>

#include "GameWorld.h"
#include "runtime/services/sound_length.h"
#include "runtime/services/sound_mixer.h"

namespace {

namespace fs = std::filesystem;

// A whole fraction of both shipped rates: 44100 / 4 and 22050 / 2.
constexpr int kAnalysisRate = 11025;
// Must be a power of two for fft(). At the analysis rate it covers about 186 ms, with bins about
// 5.4 Hz apart.
constexpr size_t kWindow = 2048;
constexpr double kPeakSpanDb = 30;

// A whole sound in memory as floats. The methods need at least one channel, and the mix also needs
// channels of equal length.
struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // per channel

    // Averages the channels, so the mix cannot be louder than its loudest channel.
    std::vector<float> mono() const {
        std::vector<float> out(samples[0].size());
        for (const auto& channel : samples)
            for (size_t i = 0; i < out.size(); ++i) out[i] += channel[i] / float(channels);
        return out;
    }
    double seconds() const { return double(samples[0].size()) / rate; }
};

// Gives nullopt for a file that does not open, breaks off with an error or holds no samples. After
// a successful open, each way out calls ov_clear, which also closes the file.
std::optional<Decoded> decodeVorbis(const fs::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&vf, -1);
    Decoded out{int(info->rate), info->channels, std::vector<std::vector<float>>(size_t(info->channels))};
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the number of samples per channel, at most 4096. The buffers belong to the
        // library and are good until the next read, so they are copied at once.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Negative means a gap or damaged data. The whole file is refused, since a sound with a
        // hole should not pass as decoded.
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        for (int c = 0; c < out.channels; ++c)
            out.samples[size_t(c)].insert(out.samples[size_t(c)].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    if (out.samples.empty() || out.samples[0].empty()) return std::nullopt;
    return out;
}

// Low-pass (windowed sinc, Blackman) and keep every factor-th sample.
std::vector<float> downsample(const std::vector<float>& x, int rate) {
    // 4 for 44100 Hz and 2 for 22050 Hz. The division drops any remainder, so the rate should be a
    // multiple of the analysis rate.
    const int factor = rate / kAnalysisRate;
    if (factor == 1) return x;
    // The filter grows with the factor: for 4 it reaches 64 samples to each side, 129 taps in all.
    const int half = 16 * factor;
    // For a factor of 4 this is 0.1125, about 4961 Hz at 44100 Hz. It stays below the new limit of
    // 5512.5 Hz, so higher tones do not fold back as false peaks.
    const double cutoff = 0.9 / (2.0 * factor);  // cycles per input sample
    std::vector<double> taps(size_t(2 * half + 1));
    for (size_t j = 0; j < taps.size(); ++j) {
        const int k = int(j) - half;
        const double t = double(j) / (2 * half);
        const double window =
            0.42 - 0.5 * std::cos(2 * std::numbers::pi * t) + 0.08 * std::cos(4 * std::numbers::pi * t);
        // At the centre the formula would be 0 / 0, so its limit is used.
        const double sinc = k == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * k) / (std::numbers::pi * k);
        taps[j] = window * sinc;
    }
    std::vector<float> out;
    for (size_t m = 0; m * size_t(factor) < x.size(); ++m) {
        double sum = 0;
        for (size_t j = 0; j < taps.size(); ++j) {
            // Output m is centred on input m * factor; subtracting `half` cancels the filter's
            // delay. Positions outside the sound count as silence.
            const long i = long(m) * factor + long(j) - half;
            if (i >= 0 && i < long(x.size())) sum += taps[j] * x[size_t(i)];
        }
        out.push_back(float(sum));
    }
    return out;
}

// The 2,048 samples with the most energy (zero-padded when the sound is shorter).
std::vector<float> loudestWindow(const std::vector<float>& x) {
    std::vector<float> padded = x;
    if (padded.size() < kWindow) padded.resize(kWindow, 0.f);
    double energy = 0;
    for (size_t i = 0; i < kWindow; ++i) energy += double(padded[i]) * padded[i];
    double best = energy;
    size_t bestAt = 0;
    for (size_t i = kWindow; i < padded.size(); ++i) {
        // Slides the window by one sample: the new one is added and the oldest taken off, so the
        // cost does not grow with the window's length.
        energy += double(padded[i]) * padded[i] - double(padded[i - kWindow]) * padded[i - kWindow];
        // The window that ends at i starts at i - kWindow + 1; for i = 2048 that is 1. Among equal
        // windows the earliest is kept.
        if (energy > best) best = energy, bestAt = i - kWindow + 1;
    }
    return {padded.begin() + long(bestAt), padded.begin() + long(bestAt + kWindow)};
}

// Transforms in place and without scaling. The length must be a power of two, as both the
// reordering and the doubling steps rely on it.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting in reversed bits. For n = 8, index 1
    // trades places with 4. The test i < j makes each pair swap once and not back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins pairs of finished transforms of half the length into one of length `len`, until the
    // whole array is one transform.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Local maxima of the window's spectrum (Blackman-Harris, whose side lobes lie
// 92 dB down, so that a pure tone shows one) within 30 dB of the strongest.
int spectralPeaks(const std::vector<float>& window) {
    std::vector<std::complex<double>> a(kWindow);
    for (size_t i = 0; i < kWindow; ++i) {
        const double t = 2 * std::numbers::pi * double(i) / double(kWindow - 1);
        const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        a[i] = w * window[i];
    }
    fft(a);
    // The input is real, so the upper half of the spectrum mirrors the lower and would count each
    // peak twice.
    std::vector<double> db(kWindow / 2);
    // The small addend keeps the logarithm finite when a bin is exactly zero, as in silence.
    for (size_t k = 0; k < db.size(); ++k) db[k] = 20 * std::log10(std::abs(a[k]) + 1e-12);
    // The first two bins, below about 11 Hz, are left out so that a constant offset does not set
    // the level the peaks are measured against.
    const double top = *std::max_element(db.begin() + 2, db.end());
    int peaks = 0;
    // Strictly above the left neighbour but only at least equal to the right one, so two equal
    // bins at a top count as one peak.
    for (size_t k = 2; k + 1 < db.size(); ++k)
        if (db[k] > db[k - 1] && db[k] >= db[k + 1] && db[k] >= top - kPeakSpanDb) ++peaks;
    return peaks;
}

// The rate is brought down first, so that the window covers the same length of time for either
// shipped rate.
int peaksOf(const std::vector<float>& x, int rate) { return spectralPeaks(loudestWindow(downsample(x, rate))); }

// Loudness: the mean power of the 50 ms blocks within 20 dB of the loudest block.
double levelDb(const std::vector<float>& mono, int rate) {
    // 2205 samples at 44100 Hz; at 22050 Hz the 1102.5 is rounded.
    const size_t size = size_t(std::lround(0.05 * rate));
    std::vector<double> powers;
    // The first block is measured even when the sound is shorter than 50 ms; after that an
    // incomplete block at the end is dropped.
    for (size_t at = 0; at == 0 || at + size <= mono.size(); at += size) {
        double sum = 0;
        for (size_t i = at; i < std::min(mono.size(), at + size); ++i) sum += double(mono[i]) * mono[i];
        // Divided by the full block size, so the missing part of a short first block counts as
        // silence.
        powers.push_back(sum / double(size));
    }
    const double top = *std::max_element(powers.begin(), powers.end());
    double kept = 0;
    int count = 0;
    // A hundredth of the power is 20 dB down. Pauses and faded tails fall below that and do not
    // pull the mean down.
    for (double p : powers)
        if (p >= top / 100) kept += p, ++count;
    return 10 * std::log10(kept / count);
}

// Looks at each channel separately, because averaging them could hide a peak that is in one of
// them. Full scale, 1.0, gives 0 dB.
double peakDb(const Decoded& d) {
    float top = 0;
    for (const auto& channel : d.samples)
        for (float v : channel) top = std::max(top, std::abs(v));
    return 20 * std::log10(top);
}

// Sines of 0.2 each, faded in and out over `fadeSeconds`.
std::vector<float> tones(std::initializer_list<double> hertz, int rate, double seconds, double fadeSeconds = 0) {
    std::vector<float> out(size_t(rate * seconds));
    // At least one sample, so that the gain below never divides by zero. Without a fade, just the
    // first and last samples are silenced.
    const double fade = std::max(1.0, fadeSeconds * rate);
    for (size_t i = 0; i < out.size(); ++i) {
        // The smallest of full level, the rise from the start and the fall to the end, so a sound
        // shorter than its two fades still has no jump.
        const double gain = std::min({1.0, double(i) / fade, double(out.size() - 1 - i) / fade});
        for (double f : hertz) out[i] += float(gain * 0.2 * std::sin(2 * std::numbers::pi * f * double(i) / rate));
    }
    return out;
}

// The measure itself, on signals whose answer is known: a tone is one peak at
// either shipped rate, a chord is as many as its notes, noise is many.
TEST(SoundAnalysis, CountsSpectralPeaks) {
    struct Case {
        const char* what;
        std::vector<float> signal;
        int rate;
        int least, most;
    };
    // A fixed seed gives the same noise on each run, so the peak count does not vary.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-0.3f, 0.3f);
    std::vector<float> noise(44100);
    for (float& v : noise) v = uniform(random);
    // The 70 ms beep has about 3087 samples, some 772 after the rate is reduced by 4. It is
    // shorter than the window and so tests the zero padding.
    const Case cases[] = {
        {"a sine at 44.1 kHz", tones({880}, 44100, 0.3), 44100, 1, 1},
        {"a sine at 22.05 kHz", tones({1234.5}, 22050, 0.3), 22050, 1, 1},
        {"a 70 ms beep with soft ends, padded", tones({523.25}, 44100, 0.07, 0.01), 44100, 1, 1},
        {"a major triad", tones({523.25, 659.25, 783.99}, 44100, 0.3), 44100, 3, 3},
        {"white noise", noise, 44100, 20, 1024},
    };
    for (const Case& c : cases) {
        const int peaks = peaksOf(c.signal, c.rate);
        EXPECT_GE(peaks, c.least) << c.what;
        EXPECT_LE(peaks, c.most) << c.what;
    }
}

TEST(SoundAnalysis, LevelIgnoresSilenceAroundASound) {
    std::vector<float> tone = tones({440}, 44100, 0.5);
    // One second of silence before the half-second tone and one after it. Averaged over all 50
    // blocks, with 10 of them sounding, the level would read about 7 dB too low.
    std::vector<float> padded(44100, 0.f);
    padded.insert(padded.end(), tone.begin(), tone.end());
    padded.resize(padded.size() + 44100, 0.f);
    // The effective value of a sine is its amplitude divided by the square root of 2, here about
    // -17 dB.
    const double sineDb = 20 * std::log10(0.2 / std::sqrt(2.0));
    EXPECT_NEAR(levelDb(tone, 44100), sineDb, 0.1);
    EXPECT_NEAR(levelDb(padded, 44100), sineDb, 0.3);
}

struct Shipped {
    std::string name;
    fs::path file;
    Decoded sound;
};

// Decoded on the first call and kept until the program ends, so the tests share the work and
// pointers into the list stay valid.
const std::vector<Shipped>& shipped() {
    static const std::vector<Shipped> all = [] {
        std::vector<Shipped> out;
        for (const auto& [name, file] : gametest::art().soundFiles()) {
            auto decoded = decodeVorbis(file);
            // A sound that fails to decode stays in the list with no samples, so that the test can
            // report it by name.
            out.push_back({name, file, decoded ? std::move(*decoded) : Decoded{}});
        }
        return out;
    }();
    return all;
}

TEST(ShippedSounds, DecodeAndAreMoreThanATone) {
    ASSERT_FALSE(shipped().empty());
    uintmax_t bytes = 0;
    // Starting values beyond the expected range, so that the first sound replaces both.
    double quietest = 0, loudest = -200;
    for (const Shipped& s : shipped()) {
        bytes += fs::file_size(s.file);
        // Stops here for an empty sound, because the mix and the level below read the first
        // channel.
        ASSERT_FALSE(s.sound.samples.empty()) << s.name << ": " << s.file << " does not decode as Ogg Vorbis";
        EXPECT_TRUE(s.sound.rate == 44100 || s.sound.rate == 22050) << s.name << " at " << s.sound.rate << " Hz";
        const std::vector<float> mono = s.sound.mono();
        const int peaks = peaksOf(mono, s.sound.rate);
        const double level = levelDb(mono, s.sound.rate), peak = peakDb(s.sound);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        std::cout << std::left << std::setw(20) << s.name << std::right << std::fixed << std::setprecision(2)
                  << std::setw(7) << s.sound.seconds() << " s  " << s.sound.rate << " Hz x" << s.sound.channels
                  << std::setw(4) << peaks << " peaks  level " << std::setprecision(1) << std::setw(5) << level
                  << " dB  peak " << std::setw(5) << peak << " dBFS\n";
        EXPECT_GE(peaks, 3) << s.name << " shows too few spectral peaks: a single tone?";
        EXPECT_LT(peak, -1.0) << s.name << " peaks too high";
    }
    std::cout << shipped().size() << " sounds, " << bytes << " bytes, levels " << quietest << " to " << loudest
              << " dB\n";
    // Compares the extremes, so no two sounds differ by more than 3 dB, whatever the common level
    // is.
    EXPECT_LE(loudest - quietest, 3.0) << "levels are not matched";
    EXPECT_LT(bytes, 5u * 1000 * 1000);
}

// Null for an unknown name; the callers assert before they use it.
const Shipped* shippedSound(std::string_view name) {
    for (const Shipped& s : shipped())
        if (s.name == name) return &s;
    return nullptr;
}

// The sounds the game loops: the title music, and the cream, the shower and the
// wand's sparkles while they are held.
TEST(ShippedSounds, LoopsJoinWithoutAClick) {
    for (const char* name : {"gameSoundMp3", "cremaMp3", "dusMp3", "liliacMp3"}) {
        const Shipped* loop = shippedSound(name);
        ASSERT_TRUE(loop && !loop->sound.samples.empty()) << name;
        // Across the join the wave moves no more than it does within 10 ms either side of it.
        const size_t near = size_t(loop->sound.rate / 100);
        // Checked channel by channel, since a click on one side could be hidden in a mix.
        for (const auto& channel : loop->sound.samples) {
            // Gives both scans enough samples, so the indexes counted back from the end stay
            // inside the channel.
            ASSERT_GT(channel.size(), 2 * near) << name;
            float steepest = 0;
            for (size_t i = 1; i < near; ++i) {
                // The largest step between neighbouring samples near the start, then near the end.
                // At 44100 Hz each scan covers 441 samples.
                steepest = std::max(steepest, std::abs(channel[i] - channel[i - 1]));
                steepest = std::max(steepest, std::abs(channel[channel.size() - i] - channel[channel.size() - i - 1]));
            }
            // When the loop restarts, the last sample is followed by the first, so this difference
            // is the step heard at the join.
            EXPECT_LE(std::abs(channel.front() - channel.back()), steepest) << "a click where " << name << " joins";
        }
    }
}

TEST(ShippedSounds, TitleMusicLastsHalfAMinute) {
    const Shipped* music = shippedSound("gameSoundMp3");
    ASSERT_TRUE(music);
    EXPECT_GE(music->sound.seconds(), 30.0);
}

// The game's own player decodes each sound, and its length agrees with the one
// read from the file's headers (what the silent backend and the players use).
TEST(ShippedSounds, TheMixerPlaysEachForItsHeaderLength) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable is set before the mixer opens, because SDL reads it when audio starts.
    rt::SoundTable table = gametest::art().soundFiles();
    auto mixer = rt::MixerSoundSystem::open(table);
    if (!mixer) {
        ::unsetenv("SDL_AUDIODRIVER");
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    for (const auto& [name, file] : table) {
        const rt::SoundPlayResult played = mixer->play(name);
        ASSERT_TRUE(played.ok()) << name << ": " << played.error;
        const std::optional<int64_t> header = rt::soundFileLengthMs(file);
        ASSERT_TRUE(header) << name;
        // Two lengths obtained in different ways and given in whole milliseconds may differ by
        // rounding, hence the 2 ms.
        EXPECT_NEAR(double(played.channel->lengthMs()), double(*header), 2.0) << name;
        // Frees the channel, so that the number of sounds in the table does not run into the
        // mixer's channel limit.
        played.channel->stop();
    }
    // Closes the mixer before the variable is removed, so the dummy driver setting covers its
    // whole life and does not affect later tests.
    mixer.reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

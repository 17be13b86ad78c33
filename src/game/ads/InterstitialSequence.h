#pragma once
// The interstitial sequence: the order, fixed once per run, in which
// interstitial requests take their source.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdDocument.h"

namespace ads {

struct AdSourceRecord {
    int32_t priority = 0;  // 0 turns the source off
    int32_t cap = 0;       // how many of its ads one run may show
    std::string name;
};

// A larger cap in a downloaded configuration counts as this many: more than a
// run ever shows, and the sequence stays small.
inline constexpr int32_t kMaxSourceCap = 1000;

// Records in ascending order of their priorities compared as decimal text
// (so 10 comes before 2), equal texts keeping their given order; priority 0 left out.
std::vector<AdSourceRecord> orderedSources(std::vector<AdSourceRecord> records);

// "priority": each source cap times in a row; "alternative": one of each source
// per pass while caps last; "random": the alternative list uniformly shuffled
// by the run's random source. Any other mode gives no sequence.
std::vector<std::string> buildInterstitialSequence(const std::vector<AdSourceRecord>& records, const std::string& mode,
                                                   const AdTrace& log);

}  // namespace ads

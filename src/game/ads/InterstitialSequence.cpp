/*
 * Turns the configured sources into a flat list of names, one per interstitial the run may show.
 * Sources are filtered and sorted first, then their caps are limited, and the mode decides how the
 * names are interleaved.
 */
#include "ads/InterstitialSequence.h"

#include <algorithm>

#include "runtime/services/random.h"

namespace ads {

namespace {

// Caps of 2 for A and 1 for B give A, A, B; a cap of 0 or less adds nothing.
std::vector<std::string> byPriority(const std::vector<AdSourceRecord>& records, const AdTrace& log) {
    std::vector<std::string> sequence;
    log("sources left " + std::to_string(records.size()));
    for (const AdSourceRecord& record : records) {
        int added = 0;
        for (int32_t i = 0; i < record.cap; ++i, ++added) sequence.push_back(record.name);
        log(record.name + " cap " + std::to_string(record.cap) + " added " + std::to_string(added));
    }
    return sequence;
}

// Works on its own copy because it counts the caps down. Caps of 2 for A and 1 for B give A, B, A;
// the loop ends after a pass that adds nothing.
std::vector<std::string> alternating(std::vector<AdSourceRecord> records) {
    std::vector<std::string> sequence;
    for (bool added = true; added;) {
        added = false;
        for (AdSourceRecord& record : records) {
            if (record.cap <= 0) continue;
            sequence.push_back(record.name);
            --record.cap;
            added = true;
        }
    }
    return sequence;
}

void shuffle(std::vector<std::string>& names) {
    // Walks down from the end, swapping each name with one at or before its place.
    for (size_t i = names.size(); i > 1; --i)
        std::swap(names[i - 1], names[size_t(rt::random().integer(0, int64_t(i) - 1))]);
}

}  // namespace

std::vector<AdSourceRecord> orderedSources(std::vector<AdSourceRecord> records) {
    // Text order puts priorities 2, 10 and 1 as 1, 10, 2. The stable sort is what keeps equal
    // priorities in their given order.
    std::stable_sort(records.begin(), records.end(), [](const AdSourceRecord& a, const AdSourceRecord& b) {
        return std::to_string(a.priority) < std::to_string(b.priority);
    });
    std::erase_if(records, [](const AdSourceRecord& r) { return r.priority == 0; });
    return records;
}

std::vector<std::string> buildInterstitialSequence(const std::vector<AdSourceRecord>& records, const std::string& mode,
                                                   const AdTrace& log) {
    std::vector<AdSourceRecord> ordered = orderedSources(records);
    for (AdSourceRecord& record : ordered) {
        // Limited before any list is built, since each unit of cap becomes one stored name.
        if (record.cap <= kMaxSourceCap) continue;
        log(record.name + " cap " + std::to_string(record.cap) + " taken as " + std::to_string(kMaxSourceCap));
        record.cap = kMaxSourceCap;
    }
    log("generateInterstitialArray " + mode);
    log("interstitialActive " + mode);
    if (mode == "priority") return byPriority(ordered, log);
    if (mode == "alternative") return alternating(ordered);
    if (mode == "random") {
        std::vector<std::string> sequence = alternating(ordered);
        shuffle(sequence);
        for (const std::string& name : sequence) log("interstitialArrayFinal random " + name);
        return sequence;
    }
    // An empty mode ends here too, and the run gets no interstitials.
    log("unknown interstitial mode \"" + mode + "\": no interstitials");
    return {};
}

}  // namespace ads

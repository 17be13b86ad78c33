#pragma once
// The house ads' rotation: the numbered entries of a house-ad document in a
// random order, every order equally likely, taken from the head one at a
// time.
#include <string>
#include <vector>

#include "ads/AdDocument.h"
#include "runtime/services/xml_reader.h"

namespace ads {

class HouseAdList {
public:
    // `prefix` names the entries ("b" or "i"); `trace` writes a log line.
    HouseAdList(rt::XmlDocumentPtr document, std::string prefix, AdTrace trace)
        : document_(std::move(document)), prefix_(std::move(prefix)), trace_(std::move(trace)) {}

    // Collects and shuffles the entries, logging `countLabel` + their number
    // and, with `logEntries`, each entry's link and image in list order.
    // False when there are none.
    bool build(const std::string& countLabel, bool logEntries);
    // Drops the head; the owner builds anew when the list is then empty.
    void dropHead();

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // The current entry; the list must not be empty.
    const HouseAdEntry& head() const { return entries_.front(); }
    const std::vector<HouseAdEntry>& entries() const { return entries_; }
    const rt::XmlDocumentPtr& document() const { return document_; }

private:
    rt::XmlDocumentPtr document_;
    std::string prefix_;
    AdTrace trace_;
    std::vector<HouseAdEntry> entries_;
};

}  // namespace ads

// Any bytes as the date service's reply: a reply that is taken as a date goes
// through every date operation the roulette and the prize path use, without
// fault or a wait that overflows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dorv/will/DateObject.h"
#include "quen_store/roulette/DateService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!quen_store::roulette::DateService::isDateReply(text)) return 0;
    dorv::will::DateObject now;
    now.getDateFromString(text);
    dorv::will::DateObject stored;
    stored.setDate(0, 0, 0, 4, 5, 2000);
    volatile bool newer = now.isNewerThan(stored) || now.isOlderThan(stored) || now.isEqual(stored);
    (void)newer;
    (void)now.toDate();
    (void)now.getDifference(stored);
    (void)stored.getDifference(now);
    dorv::will::DateObject next = now;
    next.addDay(1);
    next.addSeconds(86400);
    (void)next.toString();
    dorv::will::DateObject back;
    back.fromObject(next.toRecord());
    if (!(back == next)) __builtin_trap();  // the stored form must read back as written
    return 0;
}

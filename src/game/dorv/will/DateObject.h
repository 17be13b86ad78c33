#pragma once
// A calendar date as six unsigned fields, the month counted from 0. Stands in
// for the framework's date until it is built: it only sets its fields and
// gives the stored form, a record of the six fields under their names.
#include <cstdint>

#include "runtime/services/value.h"

namespace dorv::will {

class DateObject {
public:
    uint32_t day = 0;
    uint32_t hour = 0;
    uint32_t month = 0;
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    uint32_t year = 0;

    void setDate(uint32_t hour, uint32_t minutes, uint32_t seconds, uint32_t day, uint32_t month, uint32_t year);
    rt::Value toRecord() const;

    bool operator==(const DateObject&) const = default;
};

}  // namespace dorv::will

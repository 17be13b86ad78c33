#include "dorv/will/DateObject.h"

namespace dorv::will {

void DateObject::setDate(uint32_t h, uint32_t mi, uint32_t s, uint32_t d, uint32_t mo, uint32_t y) {
    hour = h;
    minutes = mi;
    seconds = s;
    day = d;
    month = mo;
    year = y;
}

rt::Value DateObject::toRecord() const {
    return rt::Value::Map{{"day", day},         {"hour", hour},       {"month", month},
                          {"minutes", minutes}, {"seconds", seconds}, {"year", year}};
}

}  // namespace dorv::will

// Stored values come from the device and may be damaged: decoding any bytes
// must either refuse them or give a value that encodes back to itself.
#include <cstdlib>

#include "runtime/services/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = rt::decodeValue(data, size);
    if (!value) return 0;
    auto encoded = rt::encodeValue(*value);
    auto again = rt::decodeValue(encoded.data(), encoded.size());
    if (!again || rt::encodeValue(*again) != encoded) std::abort();
    return 0;
}

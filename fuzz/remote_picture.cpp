// Any bytes as a downloaded picture: the header is read or refused, and a
// picture is decoded only within the caller's limit.
#include <cstddef>
#include <cstdint>

#include "runtime/services/http_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)rt::readPictureHeader(data, size);
    constexpr int kMaxSide = 256;  // small, so that the refusal before decoding is reached often
    const rt::DecodedPicture picture = rt::decodePicture(data, size, kMaxSide);
    if (!picture.bitmap) return 0;
    if (!picture.error.empty()) __builtin_trap();  // a picture and an error at once
    if (picture.bitmap->width() > kMaxSide || picture.bitmap->height() > kMaxSide) __builtin_trap();
    return 0;
}

// Any bytes as a stored snapshot block: decoding gives a picture of the size
// its header states, or a reason; a picture re-encodes and decodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "com/utils/SnapshotBlock.h"

using com::utils::SnapshotBlock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SnapshotBlock::Decoded decoded = SnapshotBlock::decode(std::span<const uint8_t>(data, size));
    if (!decoded.picture) {
        if (decoded.error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    std::vector<uint8_t> again = SnapshotBlock::encode(*decoded.picture);
    SnapshotBlock::Decoded round = SnapshotBlock::decode(again);
    if (!round.picture || SnapshotBlock::layout(*round.picture) != SnapshotBlock::layout(*decoded.picture))
        std::abort();
    return 0;
}

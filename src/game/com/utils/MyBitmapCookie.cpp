/*
 * Moves a bride's picture and record between the live records and the player store. On saving,
 * createMyBitmap draws the clip, scales it to the snapshot width, encodes it and has PlayerData
 * write block and record together. On restoring, copyMyPers brings back the record and
 * copyMyBitmap decodes the block into it. The restored_ entries remember the last decode per bride
 * so that an unchanged picture is not decoded again.
 */
#include "com/utils/MyBitmapCookie.h"

#include "com/data/Repository.h"
#include "com/utils/SnapshotBlock.h"
#include "runtime/core/log.h"
#include "runtime/render/bitmap_draw.h"

namespace com::utils {

namespace {

using com::data::BrideRecord;
using com::data::recordOf;
using com::data::Repository;

// Callers dereference recordOf, bmdOf and persOf and index restored_ by bride - 1 without further
// tests, so this check has to come first.
bool knownBride(int bride, const char* operation) {
    if (recordOf(bride)) return true;
    rt::trace(std::string("ERROR: ") + operation + ": there is no bride " + std::to_string(bride));
    return false;
}

}  // namespace

const std::array<const char*, 8> MyBitmapCookie::PAINT_LAYERS = {
    "lipsAHolder", "eyelashesAHolder", "lipsBHolder", "eyelashesBHolder",
    "lipsCHolder", "eyelashesCHolder", "blushHolder", "eyeshadowHolder"};

MyBitmapCookie::MyBitmapCookie(PlayerData& playerStore) : playerStore_(playerStore) {}

void MyBitmapCookie::createMyBitmap(rt::DisplayObjectContainer& brideClip, int bride) {
    if (!knownBride(bride, "createMyBitmap")) return;
    for (const char* layer : PAINT_LAYERS)
        if (auto child = brideClip.getChildByName(layer)) child->setVisible(false);

    const double w = brideClip.width(), h = brideClip.height();
    const uint32_t height = SnapshotBlock::heightFor(w, h);
    // Tested before anything is stored, so a clip that is too small or too large leaves the record
    // and the saved block as they were.
    if (height == 0 || w < 1 || h < 1 || w > SnapshotBlock::MAX_SIDE || h > SnapshotBlock::MAX_SIDE) {
        rt::trace("ERROR: a bride clip of " + std::to_string(w) + " x " + std::to_string(h) +
                  " cannot be pictured; bride " + std::to_string(bride) + " is not saved");
        return;
    }
    // The clip's origin is the centre of its art.
    rt::BitmapData drawn(int(w), int(h), true, 0);
    // Shifting by half the size brings art centred on the origin into the bitmap: x from -400 to
    // 400 lands on 0 to 800.
    rt::drawInto(drawn, brideClip, rt::Matrix::translation(w / 2, h / 2), true);
    auto picture = std::make_shared<rt::BitmapData>(int(SnapshotBlock::WIDTH), int(height), true, 0);
    // A clip 800 wide is scaled by 2 to fill the 1600 pixels.
    const double scale = SnapshotBlock::WIDTH / w;
    rt::drawInto(*picture, drawn, rt::Matrix::scaling(scale, scale), true);

    BrideRecord& record = *recordOf(bride);
    *playerStore_.bmdOf(bride) = SnapshotBlock::encode(*picture);
    record[com::data::RECORD_PICTURE_KEY] = picture;
    *playerStore_.persOf(bride) = com::data::storedCopyOf(record);
    // The "bmd" key writes the block and the record copy in one call, so both must be assigned
    // before it.
    playerStore_.saveData("bmd" + std::to_string(bride));
}

// The whole record is replaced, including a picture held in it, so copyMyBitmap belongs after this
// call.
void MyBitmapCookie::copyMyPers(int bride) {
    if (!knownBride(bride, "copyMyPers")) return;
    *recordOf(bride) = *playerStore_.persOf(bride);
}

void MyBitmapCookie::copyMyBitmap(int bride) {
    if (!knownBride(bride, "copyMyBitmap")) return;
    const auto& block = *playerStore_.bmdOf(bride);
    if (!block) {
        rt::trace("ERROR: copyMyBitmap: bride " + std::to_string(bride) + " has no stored snapshot");
        return;
    }
    rt::trace("bmd" + std::to_string(bride) + " length: " + std::to_string(block->size()));
    if (stillRestored(bride, *block)) return;
    SnapshotBlock::Decoded decoded = SnapshotBlock::decode(*block);
    if (!decoded.picture) {
        rt::trace("ERROR: " + decoded.error);
        return;
    }
    (*recordOf(bride))[com::data::RECORD_PICTURE_KEY] = decoded.picture;
    restored_[size_t(bride - 1)] = {*block, decoded.picture, decoded.picture->version()};
}

bool MyBitmapCookie::stillRestored(int bride, const std::vector<uint8_t>& block) const {
    const Restored& last = restored_[size_t(bride - 1)];
    const rt::BitmapDataPtr held = com::data::pictureOf(bride);
    // The null test comes first because a released picture locks to null and would otherwise match
    // a record without one. The version catches pixels changed in place, and the byte-by-byte
    // comparison of the blocks runs last.
    return held && held == last.picture.lock() && held->version() == last.version && block == last.block;
}

}  // namespace com::utils

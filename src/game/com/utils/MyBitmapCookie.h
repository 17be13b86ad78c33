#pragma once
// The bride snapshot service: pictures a dressed bride 1600 pixels wide, keeps
// the picture in her record and saves it with a copy of the record; restores
// both at start and the picture again whenever the village shows her.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "com/utils/PlayerData.h"
#include "runtime/core/display_object_container.h"

namespace com::utils {

class MyBitmapCookie {
public:
    explicit MyBitmapCookie(PlayerData& playerStore);

    // The clip is drawn as it is now (scale 1), paint layers hidden for good.
    void createMyBitmap(rt::DisplayObjectContainer& brideClip, int bride);
    // Her record becomes a copy of the stored record copy.
    void copyMyPers(int bride);
    // Decodes her stored block into her record's picture; a bad block is logged and changes nothing.
    void copyMyBitmap(int bride);

    // The painted makeup layers, which the snapshot leaves out.
    static const std::array<const char*, 8> PAINT_LAYERS;

private:
    // What copyMyBitmap last decoded for a bride. While her record still holds that picture,
    // untouched, and her stored block is the same, decoding it again would give the same pixels.
    struct Restored {
        std::vector<uint8_t> block;
        std::weak_ptr<const rt::BitmapData> picture;
        uint64_t version = 0;
    };
    bool stillRestored(int bride, const std::vector<uint8_t>& block) const;

    PlayerData& playerStore_;
    std::array<Restored, 3> restored_;
};

}  // namespace com::utils
